#include "content/fonts/BitmapFonts.h"

#include <optional>
#include <string>

#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace content {
namespace {

using Norvane::Core::Fonts::ImageText;

constexpr float kRowHeight = 25;  // design units of one text row

BitmapFonts::Font& Font1() {
    static BitmapFonts::Font font;
    return font;
}

BitmapFonts::Font& Font2() {
    static BitmapFonts::Font font;
    return font;
}

std::optional<BitmapFonts::Font> Build(const engine::AtlasCatalog& catalog, const std::string& name) {
    const engine::BitmapFontInfo* info = catalog.Font(name);
    if (info == nullptr || info->lineHeight <= 0) {
        engine::Log::Error("BitmapFonts: the assets have no font " + name + "; its captions stay empty");
        return std::nullopt;
    }
    // Glyph pictures are scaled so that a row of pixels fills a row of text.
    const float worldPerPixel =
        kRowHeight / static_cast<float>(info->lineHeight) / engine::DesignSpace::kUnitsPerWorldUnit;
    BitmapFonts::Font font;
    for (const char c : ImageText::kCharacterSet) {
        const auto glyph = info->glyphs.find(std::string(1, c));
        const engine::AtlasRegion* region =
            glyph == info->glyphs.end() ? nullptr : catalog.Find(info->atlas, glyph->second.region);
        if (region == nullptr) {
            engine::Log::Error("BitmapFonts: font " + name + " has no picture for '" + std::string(1, c) +
                               "'; its captions stay empty");
            return std::nullopt;
        }
        const engine::Vec2 size{static_cast<float>(region->width) * worldPerPixel,
                                static_cast<float>(region->height) * worldPerPixel};
        font.glyphs.emplace_back(
            glyph->second.region,
            [atlas = info->atlas, region = glyph->second.region, size](engine::Node& root) -> engine::Node& {
                root.AddComponent<engine::SpriteRenderer>(atlas, region, size);
                return root;
            });
        // Advances are in the baked font's own units, in which the picture's row is the line height
        // in pixels divided by the atlas's pixels per design unit; they shrink with the pictures.
        font.widths.push_back(glyph->second.advance * worldPerPixel *
                              static_cast<float>(catalog.pixelsPerUnit()));
    }
    return font;
}

}  // namespace

void BitmapFonts::Load(const engine::AtlasCatalog& catalog) {
    Font1() = Build(catalog, "font1").value_or(Font{});
    Font2() = Build(catalog, "font2").value_or(Font{});
}

const BitmapFonts::Font& BitmapFonts::Get(std::string_view name) {
    return name == "font2" ? Font2() : Font1();
}

void BitmapFonts::Wire(ImageText& text) {
    const Font& font1 = Get("font1");
    const Font& font2 = Get("font2");
    text.fontList = font1.glyphs;
    text.widthList = font1.widths;
    text.font2List = font2.glyphs;
    text.width2List = font2.widths;
}

}  // namespace content
