// The scrolling strip: one row, its wrap point and its restart at the right edge.

#include <gtest/gtest.h>

#include "core/display/DisplayObjectContainer.h"
#include "core/fonts/MoveImageTxt.h"
#include "tests/support/DisplayWorld.h"
#include "tests/support/TestFont.h"

namespace {

using Norvane::Core::Fonts::MoveImageTxt;

TEST(MoveImageTxtTest, ScrollsLeftAndWrapsToTheRightEdge) {
    coretest::DisplayWorld display;
    auto& holder = display.Make<Norvane::Core::Display::DisplayObjectContainer>("holder");
    auto& strip = display.Make<MoveImageTxt>("strip");
    holder.addChild(&strip);
    coretest::WireTestFont(strip, 20);
    strip.Init("font1", "ABCDEFGHIJKLMNO", engine::ParamMap::Make({{"textshowwidth", 100.0f}}));  // 300 wide
    EXPECT_FLOAT_EQ(strip.min_x, -350);
    EXPECT_FLOAT_EQ(strip.FontWidth(), 300);
    // One row at the strip's own y, not aligned: the first glyph is centred at x 10.
    EXPECT_NEAR(strip.node().child(0)->localPosition().x, 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(strip.node().child(14)->localPosition().y, 0);

    display.world.Frames(351);  // the first frame starts the tick: 350 steps
    EXPECT_FLOAT_EQ(strip.x(), -350);
    display.world.Frames(1);
    EXPECT_FLOAT_EQ(strip.x(), 50);
    display.world.Frames(1);
    EXPECT_FLOAT_EQ(strip.x(), 49);
}

TEST(MoveImageTxtTest, AnAtSignIsAMissingCharacter) {
    coretest::DisplayWorld display;
    auto& strip = display.Make<MoveImageTxt>("strip");
    coretest::WireTestFont(strip);
    strip.Init("font1", "a@b", nullptr);
    EXPECT_EQ(strip.node().childCount(), 3u);
    EXPECT_EQ(display.world.log.Count("ERROR========== CHAR NO FIND!!!"), 1);
    EXPECT_FLOAT_EQ(strip.FontWidth(), 48);
}

}  // namespace
