// The scale pulse: its extremes, one cycle or a loop, the start delay and restarting.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/display/anim/AnimScale.h"
#include "tests/support/DisplayWorld.h"

namespace {

using Norvane::Core::Display::Anim::AnimScale;

// Steps a scale animation frame by frame and checks the sampled x scale against the expected
// swell, shrink and rest. Run() advances the shared world and returns one sample per frame, so a
// second call carries on where the first ended. Tests set the animation up with Init() and start
// it with RunAnim(), autoStart or a bare RunAnim().
class AnimScaleTest : public ::testing::Test {
  protected:
    // The local x scale after each of n frames.
    std::vector<float> Run(int n) {
        std::vector<float> scales;
        for (int i = 0; i < n; ++i) {
            display.world.Frames(1);
            scales.push_back(anim.node().localScale().x);
        }
        return scales;
    }

    // Steps of 1/64 s are exact in binary, so frame times add up without rounding. It must be
    // declared before anim, which is made from it.
    coretest::DisplayWorld display{1.0 / 64.0};
    AnimScale& anim = display.Make<AnimScale>("anim");
};

TEST_F(AnimScaleTest, OneCycleSwellsShrinksAndStops) {
    anim.Init(engine::ParamMap::Make());
    anim.RunAnim();
    // 110 frames are about 1.72 s, enough for the whole cycle to end.
    const std::vector<float> scales = Run(110);  // 1.4 s of phases and the stalls between them
    const auto [low, high] = std::minmax_element(scales.begin(), scales.end());
    EXPECT_NEAR(*high, 1.05f, 0.004f);
    EXPECT_NEAR(*low, 0.78f, 0.01f);
    EXPECT_LT(high - scales.begin(), low - scales.begin());  // swells before it shrinks
    EXPECT_FALSE(anim.isRunAnim());
    EXPECT_EQ(anim.node().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(AnimScaleTest, LoopRepeatsTheCycle) {
    anim.Init(engine::ParamMap::Make({{"isLoop", true}, {"autoStart", true}}));
    EXPECT_TRUE(anim.isRunAnim());
    // Skips past the point where a single cycle would have stopped, so the next window can only
    // move if the cycle repeats.
    Run(110);
    const std::vector<float> second = Run(100);
    EXPECT_TRUE(anim.isRunAnim());
    EXPECT_NEAR(*std::max_element(second.begin(), second.end()), 1.05f, 0.004f);
    EXPECT_NEAR(*std::min_element(second.begin(), second.end()), 0.78f, 0.01f);
}

TEST_F(AnimScaleTest, StartDelayKeepsItStill) {
    anim.Init(engine::ParamMap::Make({{"AnimDelay", 1.0f}, {"ScaleBig", 0.5f}}));
    anim.RunAnim();
    // 62 / 64 s is about 0.97 s, just short of the 1 s delay. The next 20 frames reach 1.28 s.
    const std::vector<float> waiting = Run(62);
    EXPECT_TRUE(std::all_of(waiting.begin(), waiting.end(), [](float s) { return s == 1; }));
    const std::vector<float> moving = Run(20);
    EXPECT_GT(*std::max_element(moving.begin(), moving.end()), 1.2f);
}

TEST_F(AnimScaleTest, RunAnimWithoutRestartCarriesOn) {
    anim.node().setLocalScale({2, 2, 1});
    anim.RunAnim();  // initialises itself, source scale 2
    Run(6);
    const float during = anim.node().localScale().x;
    EXPECT_GT(during, 2);
    // Without a restart the phase goes on, so the scale keeps growing from its present value.
    anim.RunAnim(false);
    Run(1);
    EXPECT_GT(anim.node().localScale().x, during);
    anim.RunAnim(true);
    // A restart puts the source scale back at once, before any frame has run.
    EXPECT_EQ(anim.node().localScale(), (engine::Vec3{2, 2, 1}));
    Run(2);
    EXPECT_LT(anim.node().localScale().x, during);  // from phase 0 again
}

TEST_F(AnimScaleTest, DisposalGivesUpTheTickBeforeReportingRemoval) {
    coretest::EventLog removal;
    // Starts as true so that the test also fails if the removal handler is never called.
    bool tickingWhenRemoved = true;
    removal.react = [&](Norvane::Core::Events::Event&) { tickingWhenRemoved = anim.isFrameRunning(); };
    anim.addEventListener(Norvane::Core::Events::Event::REMOVED, removal.handler());
    anim.RunAnim();
    ASSERT_TRUE(anim.isFrameRunning());
    anim.Dispose();
    EXPECT_EQ(removal.lines.size(), 1u);
    EXPECT_FALSE(tickingWhenRemoved);
}

}  // namespace
