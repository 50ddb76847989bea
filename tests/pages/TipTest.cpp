/*
 * Opens toasts on a page and checks their timed life and the fit of their three-piece background
 * to the text.
 */
#include <gtest/gtest.h>

#include "content/WindowTemplates.h"
#include "tests/pages/WindowWorld.h"
#include "tests/support/TestFont.h"

namespace pagestest {
namespace {

using Norvane::Core::Fonts::ImageText;
using Norvane::Core::Window::Tip;

class TipTest : public ::testing::Test {
  protected:
    Tip& Show(const std::string& text) {
        Tip& tip = content::WindowTemplates::Tip_link().Instantiate(w.world.scene);
        w.page.addChild(&tip);
        // The font template has to be replaced before Init, which lays out the text, so that the
        // glyph widths are the known ones of the test font.
        tip.Font_link = engine::Prefab<ImageText>("Font", [](engine::Node& root) -> ImageText& {
            auto& text = root.AddComponent<ImageText>();
            coretest::WireTestFont(text);
            return text;
        });
        tip.Init("font2", text, nullptr);
        return tip;
    }

    WindowWorld w;
};

TEST_F(TipTest, LivesScaleInStayWaitAndShrink) {
    // The toast removes itself, so it is held by a reference that turns false when it is gone.
    const engine::Ref<Tip> tip(&Show("WELL DONE"));
    EXPECT_TRUE(WindowsBase::ContainWindow(Tip::WindowId));
    w.Run(0.45f);
    EXPECT_FLOAT_EQ(tip->node().localScale().x, 1);
    // Shown at 0.4 s, it stays 1.3 s and waits 0.1 s before it shrinks.
    w.Run(1.35f);
    EXPECT_FLOAT_EQ(tip->node().localScale().x, 1);
    // This reaches 2.0 s, inside the shrink from 1.8 to 2.2 s; the next step ends at 2.3 s, past
    // it.
    w.Run(0.2f);
    ASSERT_TRUE(tip);
    EXPECT_NE(tip->node().localScale().x, 1);
    EXPECT_TRUE(WindowsBase::ContainWindow(Tip::WindowId));
    w.Run(0.3f);
    EXPECT_FALSE(tip);
    EXPECT_FALSE(WindowsBase::ContainWindow(Tip::WindowId));
}

TEST_F(TipTest, BackgroundFitsTheText) {
    Tip& tip = Show("HELLO");
    // Five glyphs of the test font, 16 units each.
    const float textWidth = 80;
    EXPECT_FLOAT_EQ(tip.centerObj->scaleX(), textWidth / tip.center_width);
    // The side pieces sit outside the text: half of 80 is 40, plus half the piece's own width.
    EXPECT_FLOAT_EQ(tip.leftObj->x(), -(textWidth / 2 + tip.left_width / 2));
    EXPECT_FLOAT_EQ(tip.rightObj->x(), textWidth / 2 + tip.right_width / 2);
    EXPECT_FLOAT_EQ(tip.leftObj->alpha(), Tip::kPieceAlpha);
    tip.Dispose();
    EXPECT_FALSE(WindowsBase::ContainWindow(Tip::WindowId));
}

}  // namespace
}  // namespace pagestest
