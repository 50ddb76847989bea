// Point arithmetic: the Flash-style constructors, in-place operations and the static helpers.

#include <gtest/gtest.h>

#include <memory>

#include "core/utils/Point.h"
#include "engine/scene/Variant.h"

namespace {

using Norvane::Core::Utils::Point;

TEST(PointTest, StaticHelpers) {
    const Point a(4, 8);
    const Point b(0, 0);
    const Point q = Point::interpolate(a, b, 0.25f);  // a quarter of the way from b to a
    EXPECT_FLOAT_EQ(q.x(), 1);
    EXPECT_FLOAT_EQ(q.y(), 2);
    EXPECT_TRUE(Point::interpolate(a, b, 1).equals(a));
    EXPECT_TRUE(Point::interpolate(a, b, 0).equals(b));

    // The angle is in degrees and the length comes first, so (2, 90) points along positive y. The
    // checks allow a small error because the cosine of 90 degrees is not exactly zero in floats.
    const Point up = Point::polar(2, 90);
    EXPECT_NEAR(up.x(), 0, 1e-6);
    EXPECT_NEAR(up.y(), 2, 1e-6);

    // y decides first and x breaks ties: (5, 1) sorts before (0, 2) despite its larger x.
    EXPECT_EQ(Point::cmpPoints(Point(5, 1), Point(0, 2)), -1);
    EXPECT_EQ(Point::cmpPoints(Point(1, 2), Point(0, 2)), 1);
    EXPECT_EQ(Point::cmpPoints(Point(1, 2), Point(1, 2)), 0);
    EXPECT_TRUE(Point::middle(Point(0, 0), Point(2, 4)).equals(Point(1, 2)));
    EXPECT_FLOAT_EQ(Point::distance(Point(0, 0), Point(3, 4)), 5);
    EXPECT_TRUE((Point(1, 2) + Point(3, 4)).equals(Point(4, 6)));
    EXPECT_TRUE(Point(1, 2).subtract(Point(3, 5)).equals(Point(-2, -3)));
}

TEST(PointTest, InPlaceOperations) {
    Point p(3, 4);
    // The return value is the length before scaling, 5 for (3, 4), while the point itself becomes
    // (0.6, 0.8).
    EXPECT_FLOAT_EQ(p.normalize(), 5);
    EXPECT_FLOAT_EQ(p.x(), 0.6f);
    p.normalize(10);
    EXPECT_FLOAT_EQ(p.length(), 10);
    // Step by step: (1, 2), offset to (2, 3), doubled to (4, 6), negated to (-4, -6).
    p.set(1, 2);
    p.offset(1, 1);
    p.mul(2);
    p.neg();
    EXPECT_TRUE(p.equals(Point(-4, -6)));
    Point copy = p.clone();
    copy.set_zero();
    EXPECT_TRUE(p.equals(Point(-4, -6)));
    EXPECT_TRUE(copy.equals(Point()));
}

TEST(PointTest, TravelsInAVariantByIdentity) {
    auto shared = std::make_shared<Point>(1, 2);
    const engine::Variant held(shared);
    // The variant holds the shared pointer, so the change reaches the original. Equality compares
    // the object, not its coordinates.
    held.AsObject<Point>()->setX(7);
    EXPECT_FLOAT_EQ(shared->x(), 7);
    EXPECT_FALSE(held == engine::Variant(std::make_shared<Point>(7, 2)));
}

}  // namespace
