#include "content/fonts/BitmapFonts.h"

#include <array>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Log.h"
#include "engine/scene/Node.h"

namespace content {
namespace {

// One glyph as baked into the "fonts" atlas: its region, its advance in design units and the
// region's size in pixels.
struct GlyphArt {
    const char* region;
    float advance;
    int width;
    int height;
};

constexpr float kRowHeight = 25;  // design units of one text row
constexpr const char* kAtlas = "fonts";

// "font1": 67 pixels to a row, in the order of the character set.
constexpr int kFont1LineHeight = 67;
constexpr std::array<GlyphArt, 41> kFont1Glyphs{{
    {"font1_A", 16.25f, 48, 67},        {"font1_B", 16.29f, 48, 67},     {"font1_C", 16.56f, 49, 67},
    {"font1_D", 18.14f, 52, 67},        {"font1_E", 15.1f, 46, 67},      {"font1_F", 13.85f, 43, 67},
    {"font1_G", 18.25f, 52, 67},        {"font1_H", 17.74f, 51, 67},     {"font1_I", 7.69f, 31, 67},
    {"font1_J", 7.69f, 31, 67},         {"font1_K", 15.63f, 47, 67},     {"font1_L", 13.46f, 43, 67},
    {"font1_M", 20.18f, 56, 67},        {"font1_N", 17.66f, 51, 67},     {"font1_O", 18.52f, 53, 67},
    {"font1_P", 14.47f, 45, 67},        {"font1_Q", 18.52f, 53, 67},     {"font1_R", 16.49f, 49, 67},
    {"font1_S", 15.16f, 46, 67},        {"font1_T", 14.64f, 45, 67},     {"font1_U", 17.3f, 50, 67},
    {"font1_V", 16.25f, 48, 67},        {"font1_W", 22.95f, 62, 67},     {"font1_X", 16.27f, 48, 67},
    {"font1_Y", 14.64f, 45, 67},        {"font1_Z", 16.27f, 48, 67},     {"font1_0", 15.2f, 46, 67},
    {"font1_1", 15.2f, 46, 67},         {"font1_2", 15.2f, 46, 67},      {"font1_3", 15.2f, 46, 67},
    {"font1_4", 15.2f, 46, 67},         {"font1_5", 15.2f, 46, 67},      {"font1_6", 15.2f, 46, 67},
    {"font1_7", 15.2f, 46, 67},         {"font1_8", 15.2f, 46, 67},      {"font1_9", 15.2f, 46, 67},
    {"font1_comma", 8.19f, 32, 67},     {"font1_period", 8.19f, 32, 67}, {"font1_exclam", 10.02f, 36, 67},
    {"font1_question", 12.88f, 41, 67}, {"font1_space", 8.19f, 32, 67},
}};

// "font2": 77 pixels to a row, in the order of the character set.
constexpr int kFont2LineHeight = 77;
constexpr std::array<GlyphArt, 41> kFont2Glyphs{{
    {"font2_A", 20.97f, 63, 77},        {"font2_B", 20.69f, 63, 77},      {"font2_C", 20.01f, 61, 77},
    {"font2_D", 22.32f, 66, 77},        {"font2_E", 18.79f, 59, 77},      {"font2_F", 18.79f, 59, 77},
    {"font2_G", 22.1f, 65, 77},         {"font2_H", 22.49f, 66, 77},      {"font2_I", 11.33f, 44, 77},
    {"font2_J", 11.33f, 44, 77},        {"font2_K", 21.0f, 63, 77},       {"font2_L", 17.69f, 57, 77},
    {"font2_M", 26.28f, 74, 77},        {"font2_N", 22.49f, 66, 77},      {"font2_O", 22.8f, 67, 77},
    {"font2_P", 19.99f, 61, 77},        {"font2_Q", 22.8f, 67, 77},       {"font2_R", 20.88f, 63, 77},
    {"font2_S", 19.69f, 61, 77},        {"font2_T", 18.77f, 59, 77},      {"font2_U", 21.89f, 65, 77},
    {"font2_V", 20.97f, 63, 77},        {"font2_W", 28.87f, 79, 77},      {"font2_X", 20.9f, 63, 77},
    {"font2_Y", 19.78f, 61, 77},        {"font2_Z", 19.8f, 61, 77},       {"font2_0", 19.1f, 59, 77},
    {"font2_1", 19.1f, 59, 77},         {"font2_2", 19.1f, 59, 77},       {"font2_3", 19.1f, 59, 77},
    {"font2_4", 19.1f, 59, 77},         {"font2_5", 19.1f, 59, 77},       {"font2_6", 19.1f, 59, 77},
    {"font2_7", 19.1f, 59, 77},         {"font2_8", 19.1f, 59, 77},       {"font2_9", 19.1f, 59, 77},
    {"font2_comma", 11.52f, 44, 77},    {"font2_period", 11.52f, 44, 77}, {"font2_exclam", 13.35f, 48, 77},
    {"font2_question", 16.32f, 54, 77}, {"font2_space", 10.76f, 43, 77},
}};

BitmapFonts::Font Build(const std::array<GlyphArt, 41>& art, int lineHeight) {
    BitmapFonts::Font font;
    // Glyph pictures are scaled so that a row of pixels fills a row of text.
    const float worldPerPixel = kRowHeight / static_cast<float>(lineHeight) / 100;
    for (const GlyphArt& glyph : art) {
        const engine::Vec2 size{static_cast<float>(glyph.width) * worldPerPixel,
                                static_cast<float>(glyph.height) * worldPerPixel};
        const std::string region = glyph.region;
        font.glyphs.emplace_back(region, [region, size](engine::Node& root) -> engine::Node& {
            root.AddComponent<engine::SpriteRenderer>(kAtlas, region, size);
            return root;
        });
        font.widths.push_back(glyph.advance);
    }
    return font;
}

}  // namespace

const BitmapFonts::Font& BitmapFonts::Get(std::string_view name) {
    static const Font font1 = Build(kFont1Glyphs, kFont1LineHeight);
    static const Font font2 = Build(kFont2Glyphs, kFont2LineHeight);
    return name == "font2" ? font2 : font1;
}

void BitmapFonts::Wire(Norvane::Core::Fonts::ImageText& text) {
    const Font& font1 = Get("font1");
    const Font& font2 = Get("font2");
    text.fontList = font1.glyphs;
    text.widthList = font1.widths;
    text.font2List = font2.glyphs;
    text.width2List = font2.widths;
}

}  // namespace content
