// The spin: one step per frame, the full-turn stop, the direction switch.

#include <gtest/gtest.h>

#include "core/display/anim/AnimRotation.h"
#include "tests/support/DisplayWorld.h"

namespace {

using Norvane::Core::Display::Anim::AnimRotation;

TEST(AnimRotationTest, AFullTurnOfEvenStepsStopsAtTheSourceAngle) {
    coretest::DisplayWorld display;
    auto& anim = display.Make<AnimRotation>("light");
    anim.node().setRotation(10);
    anim.Init(engine::ParamMap::Make({{"Add_Rotation_z", 2}, {"ReverseRotation", true}}));
    anim.RunAnim();
    // The tick starts with the next frame, whose tick only takes the start time.
    display.world.Frames(2);
    EXPECT_FLOAT_EQ(anim.node().rotation(), 10);
    display.world.Frames(45);
    EXPECT_FLOAT_EQ(anim.node().rotation(), 90);  // one step of 2 degrees per frame
    display.world.Frames(134);
    EXPECT_TRUE(anim.isRunAnim());
    display.world.Frames(1);
    EXPECT_FALSE(anim.isRunAnim());
    EXPECT_FLOAT_EQ(anim.node().rotation(), 10);
}

TEST(AnimRotationTest, StepsThatMissThreeSixtyNeverStop) {
    coretest::DisplayWorld display;
    auto& anim = display.Make<AnimRotation>("light");
    anim.Init(engine::ParamMap::Make({{"Add_Rotation_z", 7}}));
    anim.RunAnim();
    display.world.Frames(400);
    EXPECT_TRUE(anim.isRunAnim());
}

TEST(AnimRotationTest, ReverseFalseTurnsTheOtherWay) {
    coretest::DisplayWorld display;
    auto& forward = display.Make<AnimRotation>("forward");
    auto& backward = display.Make<AnimRotation>("backward");
    backward.node().setRotation(30);
    forward.Init(engine::ParamMap::Make({{"ReverseRotation", true}}));
    backward.Init(engine::ParamMap::Make({{"ReverseRotation", false}}));
    forward.RunAnim();
    backward.RunAnim();
    display.world.Frames(7);  // five steps after the two starting frames
    EXPECT_FLOAT_EQ(forward.node().rotation(), 5);
    EXPECT_FLOAT_EQ(backward.node().rotation(), -5);
    backward.StopAnim();
    EXPECT_FLOAT_EQ(backward.node().rotation(), -30);
}

}  // namespace
