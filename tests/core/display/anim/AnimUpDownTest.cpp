// The bob: its range on the local y, the end of a cycle and the random distances.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/display/anim/AnimUpDown.h"
#include "tests/support/DisplayWorld.h"

namespace {

using Norvane::Core::Display::Anim::AnimUpDown;

// Bobs a node on its local y and checks the extremes, the resting place and the spread of random
// distances. The first test samples y until the cycle ends by itself, with 60 frames as a cap
// against an endless loop; around a source of 1 the default distance of 0.08 gives 1.08 and 0.92,
// and z ends at 0.
TEST(AnimUpDownTest, BobsAroundTheSourceAndReturns) {
    coretest::DisplayWorld display{1.0 / 16.0};
    auto& anim = display.Make<AnimUpDown>("lock");
    anim.node().setLocalPosition({0.5f, 1, 0.3f});
    anim.Init(engine::ParamMap::Make({{"UpTime", 0.5f}, {"DownTime", 0.5f}}));
    anim.RunAnim();
    std::vector<float> ys;
    for (int i = 0; i < 60 && anim.isRunAnim(); ++i) {
        display.world.Frames(1);
        ys.push_back(anim.node().localPosition().y);
        EXPECT_FLOAT_EQ(anim.node().localPosition().x, 0.5f);
    }
    EXPECT_FALSE(anim.isRunAnim());
    EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 1.08f, 1e-5);
    EXPECT_NEAR(*std::min_element(ys.begin(), ys.end()), 0.92f, 1e-5);
    EXPECT_EQ(anim.node().localPosition(), (engine::Vec3{0.5f, 1, 0}));
}

TEST(AnimUpDownTest, RandomDistancesStayWithinHalfOfTheBase) {
    coretest::DisplayWorld display{1.0 / 16.0};
    auto& anim = display.Make<AnimUpDown>("lock");
    // isLoop keeps new cycles coming, as the distances are drawn again from one cycle to the next.
    anim.Init(
        engine::ParamMap::Make({{"RanPos", 1}, {"isLoop", true}, {"UpTime", 0.25f}, {"DownTime", 0.25f}}));
    anim.RunAnim();
    std::set<float> seen;
    for (int i = 0; i < 400; ++i) {
        display.world.Frames(1);
        // Half of the base either way: 0.08 x 0.5 = 0.04 and 0.08 x 1.5 = 0.12.
        EXPECT_GE(anim.UpDis, 0.04f);
        EXPECT_LE(anim.UpDis, 0.12f);
        EXPECT_GE(anim.DownDis, 0.04f);
        EXPECT_LE(anim.DownDis, 0.12f);
        seen.insert(anim.UpDis);
    }
    EXPECT_GT(seen.size(), 3u);  // varied after each cycle
    // The base itself stays unchanged, so the random distances cannot drift over many cycles.
    EXPECT_FLOAT_EQ(anim.S_UpDis, 0.08f);
}

}  // namespace
