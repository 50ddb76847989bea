// The flight curve: values and Catmull-Rom tangents at the keys, the Hermite segments between them,
// the ends of the range, closed curves and indexes outside the keys.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/base/Log.h"
#include "game/Spline.h"
#include "tests/support/CaseName.h"

namespace {

// p1 to p3 are the keys and m1 to m3 the tangents expected at them.
struct ThreeKeys {
    const char* name;
    float p1, p2, p3;
    float m1, m2, m3;

    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const ThreeKeys& k, std::ostream* os) { *os << k.name; }
};

class SplineKeysTest : public ::testing::TestWithParam<ThreeKeys> {};

TEST_P(SplineKeysTest, PassesThroughItsKeysWithCatmullRomTangents) {
    const ThreeKeys k = GetParam();
    const Spline spline(k.p1, k.p2, k.p3);
    EXPECT_EQ(spline.getSectors(), 2);
    EXPECT_FLOAT_EQ(spline.getPoint(0), k.p1);
    EXPECT_FLOAT_EQ(spline.getPoint(0.5f), k.p2);
    EXPECT_FLOAT_EQ(spline.getPoint(1), k.p3);
    // Element 1 of a key is its tangent. The ends use the difference to their one neighbour, the
    // middle key half the difference of its two: keys 3, 7, -2 give 7 - 3 = 4, (-2 - 3) / 2 = -2.5
    // and -2 - 7 = -9.
    EXPECT_FLOAT_EQ(spline.Get2Keys(0, 1), k.m1);
    EXPECT_FLOAT_EQ(spline.Get2Keys(1, 1), k.m2);
    EXPECT_FLOAT_EQ(spline.Get2Keys(2, 1), k.m3);
    // The slope at a key is its tangent, per unit of a segment.
    EXPECT_FLOAT_EQ(spline.getGlobalGradient(0), k.m1);
    EXPECT_FLOAT_EQ(spline.getGlobalGradient(0.5f), k.m2);
}

INSTANTIATE_TEST_SUITE_P(Curves, SplineKeysTest,
                         ::testing::Values(ThreeKeys{"EvenPeak", 0, 10, 0, 10, 0, -10},
                                           ThreeKeys{"PeakEndingBelowTheStart", 3, 7, -2, 4, -2.5f, -9},
                                           ThreeKeys{"LargeKeysEndingFarBelowTheStart", 100, 130, 40, 30, -30,
                                                     -90}),
                         CaseName());

TEST(SplineTest, SegmentsFollowTheHermiteBasis) {
    const Spline spline(0, 10, 0);
    // Halfway along the first segment the value is the mean of its keys plus an eighth of the
    // tangents' difference: 5 + (10 - 0) / 8 = 6.25.
    EXPECT_FLOAT_EQ(spline.getPoint(0.25f), 6.25f);
    EXPECT_FLOAT_EQ(spline.getPoint(0.75f), 6.25f);
    EXPECT_FLOAT_EQ(spline.getFrame(0, 0.5f), 6.25f);
    EXPECT_FLOAT_EQ(Spline::SplineInterpolation(2, 8, 1, -3, 0), 2);
    EXPECT_FLOAT_EQ(Spline::SplineInterpolation(2, 8, 1, -3, 1), 8);
    EXPECT_FLOAT_EQ(Spline::GetGradient(2, 8, 1, -3, 0), 1);
    EXPECT_FLOAT_EQ(Spline::GetGradient(2, 8, 1, -3, 1), -3);
}

TEST(SplineTest, GradientIsTheSlopeOfThePoints) {
    const Spline spline(-40, 250, 120);
    const float h = 1e-3f;
    // The samples keep away from the middle key at 0.5, so t - h and t + h lie on the same
    // segment.
    for (const float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
        const float slope = (spline.getPoint(t + h) - spline.getPoint(t - h)) / (2 * h);
        // The gradient is taken per unit of a segment, which spans half of t.
        EXPECT_NEAR(spline.getGlobalGradient(t), slope / spline.getSectors(), 0.5f) << t;
    }
}

TEST(SplineTest, OutsideTheRangeTheEndKeysHold) {
    const Spline spline(5, 9, 1);
    EXPECT_FLOAT_EQ(spline.getPoint(1), 1);
    EXPECT_FLOAT_EQ(spline.getPoint(1.5f), 1);
    EXPECT_FLOAT_EQ(spline.getPoint(-0.25f), 5);
    // The slope there is the end key's tangent, not its value.
    EXPECT_FLOAT_EQ(spline.getGlobalGradient(1), -8);
    // Keys 5, 9, 1 have the end tangents 9 - 5 = 4 and 1 - 9 = -8.
    EXPECT_FLOAT_EQ(spline.getGlobalGradient(-0.25f), 4);
}

TEST(SplineTest, ClosedCurveSharesItsFirstKeyAsItsLast) {
    Spline spline;
    for (const float key : {1.0f, 5.0f, 3.0f}) {
        spline.addKey(key);
    }
    // Closing adds a third segment, from the last key back to the first. Each tangent then has two
    // neighbours: (5 - 3) / 2 = 1, (3 - 1) / 2 = 1 and (1 - 5) / 2 = -2.
    spline.Calculate(true);
    ASSERT_EQ(spline.getSectors(), 3);
    EXPECT_FLOAT_EQ(spline.Get2Keys(0, 1), 1);
    EXPECT_FLOAT_EQ(spline.Get2Keys(1, 1), 1);
    EXPECT_FLOAT_EQ(spline.Get2Keys(2, 1), -2);
    EXPECT_FLOAT_EQ(spline.Get2Keys(3, 1), 1);
    EXPECT_FLOAT_EQ(spline.getPoint(1), 1);
    // Index 3 is key 0 again, so a change to one must show in the other.
    spline.Set2Keys(0, 0, 9);
    EXPECT_FLOAT_EQ(spline.Get2Keys(3, 0), 9);
}

TEST(SplineTest, IndexesOutsideTheKeysAreLoggedAndGiveZero) {
    engine::CaptureLog log;
    Spline spline(1, 2, 3);
    EXPECT_EQ(spline.Get2Keys(3, 0), 0);
    EXPECT_EQ(spline.Get2Keys(0, 2), 0);
    spline.Set2Keys(-1, 0, 7);
    EXPECT_EQ(spline.getFrame(2, 0.5f), 0);
    EXPECT_EQ(spline.getGradient(-1, 0.5f), 0);
    EXPECT_EQ(log.Count("Spline has no key element 3, 0"), 1);
    EXPECT_EQ(log.Count("Spline has no segment 2"), 1);
    EXPECT_EQ(Spline().getPoint(0.5f), 0);
    EXPECT_TRUE(log.Contains("Spline has no keys"));
    // Six calls were out of range, counting the point of the empty spline, and each logs one line.
    EXPECT_EQ(log.Lines().size(), 6u);
}

}  // namespace
