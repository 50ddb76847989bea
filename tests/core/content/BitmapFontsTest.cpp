// The two baked fonts as templates: the character set's glyphs and widths, wired into a caption.

#include <gtest/gtest.h>

#include "content/SharedTemplates.h"
#include "content/fonts/BitmapFonts.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/core/support/DisplayWorld.h"

namespace {

TEST(BitmapFontsTest, BothFontsCoverTheCharacterSet) {
    for (const char* name : {"font1", "font2"}) {
        const auto& font = content::BitmapFonts::Get(name);
        ASSERT_EQ(font.glyphs.size(), 41u) << name;
        ASSERT_EQ(font.widths.size(), 41u) << name;
        for (float width : font.widths) {
            EXPECT_GT(width, 0) << name;
        }
        EXPECT_EQ(font.glyphs[0].name(), std::string(name) + "_A");
    }
    EXPECT_NE(content::BitmapFonts::Get("font1").widths[0], content::BitmapFonts::Get("font2").widths[0]);
}

TEST(BitmapFontsTest, TheSharedCaptionTemplateWritesText) {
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
