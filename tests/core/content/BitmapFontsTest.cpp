// The two baked fonts as templates, read from the asset catalog: the character set's glyphs and
// widths, wired into a caption.

#include <gtest/gtest.h>

#include <fstream>

#include "content/SharedTemplates.h"
#include "content/fonts/BitmapFonts.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/DisplayWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using Norvane::Core::Fonts::ImageText;

engine::AtlasCatalog BakedAssets() {
    engine::AtlasCatalog catalog;
    EXPECT_TRUE(catalog.Load(TWINPAWS_ASSETS_DIR));
    return catalog;
}

TEST(BitmapFontsTest, BothFontsFollowTheBakedTablesInCharacterSetOrder) {
    const engine::AtlasCatalog catalog = BakedAssets();
    content::BitmapFonts::Load(catalog);
    coretest::DisplayWorld display;
    for (const char* name : {"font1", "font2"}) {
        const auto& font = content::BitmapFonts::Get(name);
        const engine::BitmapFontInfo& table = *catalog.Font(name);
        ASSERT_EQ(font.glyphs.size(), ImageText::kCharacterSet.size()) << name;
        ASSERT_EQ(font.widths.size(), ImageText::kCharacterSet.size()) << name;
        for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
            const engine::FontGlyph& baked = table.glyphs.at(std::string(1, ImageText::kCharacterSet[i]));
            EXPECT_EQ(font.glyphs[i].name(), baked.region) << name << " " << i;
            // The baked advance is in the font's own units, whose row is the line height in atlas pixels
            // over the atlas's pixels per design unit; on a 25-unit row it shrinks with the picture.
            const float fontRow =
                static_cast<float>(table.lineHeight) * 100 / static_cast<float>(catalog.pixelsPerUnit());
            EXPECT_FLOAT_EQ(font.widths[i], baked.advance * 25 / fontRow) << name << " " << i;
            // The picture holds the glyph with its outline and a margin: the advance is narrower, so
            // neighbouring letters touch without gaps.
            const engine::AtlasRegion& picture = *catalog.Find(table.atlas, baked.region);
            EXPECT_LT(font.widths[i],
                      25 * static_cast<float>(picture.width) / static_cast<float>(table.lineHeight))
                << name << " " << i;
        }
        // A glyph's picture is as tall as a text row (25 design units), its width in proportion.
        const auto& sprite =
            *font.glyphs[0].Instantiate(display.world.scene).GetComponent<engine::SpriteRenderer>();
        const engine::AtlasRegion& region = *catalog.Find(table.atlas, sprite.region());
        EXPECT_EQ(sprite.atlas(), table.atlas);
        EXPECT_FLOAT_EQ(sprite.size().y, 0.25f) << name;
        EXPECT_FLOAT_EQ(sprite.size().x,
                        0.25f * static_cast<float>(region.width) / static_cast<float>(table.lineHeight))
            << name;
    }
    EXPECT_NE(content::BitmapFonts::Get("font1").widths[0], content::BitmapFonts::Get("font2").widths[0]);
}

TEST(BitmapFontsTest, AFontMissingACharacterIsLeftEmptyWithOneLogLine) {
    TempFolder assets;
    std::filesystem::create_directories(assets.path() / "atlases");
    std::filesystem::create_directories(assets.path() / "fonts");
    std::ofstream(assets.path() / "manifest.json") << R"({"atlases": ["fonts"], "fonts": ["font1"]})";
    std::ofstream(assets.path() / "atlases/fonts.json")
        << R"({"name": "fonts", "image": "fonts.png", "regions": {"font1_A": {"x": 0, "y": 0, "w": 8, "h": 8}}})";
    std::ofstream(assets.path() / "fonts/font1.json")
        << R"({"name": "font1", "atlas": "fonts", "lineHeight": 8,
               "glyphs": {"A": {"region": "font1_A", "advance": 6}}})";
    engine::AtlasCatalog catalog;
    ASSERT_TRUE(catalog.Load(assets.path().string()));
    engine::CaptureLog log;
    content::BitmapFonts::Load(catalog);
    EXPECT_TRUE(content::BitmapFonts::Get("font1").glyphs.empty());
    EXPECT_TRUE(content::BitmapFonts::Get("font2").glyphs.empty());
    EXPECT_TRUE(log.Contains("BitmapFonts: font font1 has no picture for 'B'; its captions stay empty"));
    EXPECT_TRUE(log.Contains("BitmapFonts: the assets have no font font2; its captions stay empty"));
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(BitmapFontsTest, TheSharedCaptionTemplateWritesText) {
    content::BitmapFonts::Load(BakedAssets());
    coretest::DisplayWorld display;
    auto& holder = display.Make<Norvane::Core::Display::DisplayObjectContainer>("holder");
    auto& text = content::SharedTemplates::imageText().Instantiate(display.world.scene);
    holder.addChild(&text);
    text.Init("font2", "Score", nullptr);
    ASSERT_EQ(text.node().childCount(), 5u);
    const auto* renderer = text.node().child(0)->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(renderer->atlas(), "fonts");
    EXPECT_EQ(renderer->region(), "font2_S");
    EXPECT_GT(text.FontWidth(), 0);
    EXPECT_TRUE(display.world.log.Texts().empty());
    EXPECT_EQ(content::SharedTemplates::emptyObject().Instantiate(display.world.scene).childCount(), 0u);
}

}  // namespace
