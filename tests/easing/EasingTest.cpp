/*
 * Checks the easing curves as plain functions of start, end and progress, and the enumeration that
 * selects them. Tests that cover the whole set go from a number to an EaseType and on to its
 * function, while the others call the curves directly. The general properties come first: constant
 * output for equal ends, the end values, and the symmetry between in, out and in-out forms. After
 * them come behaviour outside 0 to 1, overshoot and bounce, and finally the names and numbers of
 * the enumeration.
 */
#include <gtest/gtest.h>

#include <string>

#include "tween/easing/Easing.h"

namespace {

using easing::EaseType;

std::string Name(EaseType type) {
    return std::string(easing::EaseTypeName(type));
}

// Does no range check; callers keep i below kEaseTypeCount.
EaseType TypeAt(int i) {
    return static_cast<EaseType>(i);
}

TEST(EasingTest, EveryCurveStaysPutWhenStartEqualsEnd) {
    // Stopping one short of the count leaves out punch, which has no function to call.
    for (int i = 0; i < easing::kEaseTypeCount - 1; ++i) {
        const easing::EasingFunction curve = easing::GetEasingFunction(TypeAt(i));
        // An ASSERT, because going on with a null function would crash in the calls below.
        ASSERT_NE(curve, nullptr) << Name(TypeAt(i));
        for (float v : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f}) {
            EXPECT_FLOAT_EQ(curve(3.5f, 3.5f, v), 3.5f) << Name(TypeAt(i)) << " at " << v;
        }
    }
}

TEST(EasingTest, CurvesStartAndEndWhereTheyShould) {
    // Every curve but the exponential ones meets start at 0 and end at 1.
    for (int i = 0; i < easing::kEaseTypeCount - 1; ++i) {
        const EaseType type = TypeAt(i);
        if (type == EaseType::easeInExpo || type == EaseType::easeOutExpo ||
            type == EaseType::easeInOutExpo) {
            continue;
        }
        const easing::EasingFunction curve = easing::GetEasingFunction(type);
        EXPECT_NEAR(curve(2, 7, 0), 2, 1e-5f) << Name(type);
        EXPECT_NEAR(curve(2, 7, 1), 7, 1e-5f) << Name(type);
    }
    // The exponential curves miss their ends by 2^-10 of the distance. Out stops at 1 - 1/1024 =
    // 0.9990234375 of the way to 8, in starts 2/1024 above 1, and in-out, with half that gap,
    // starts at 1/1024 over a distance of 2.
    EXPECT_FLOAT_EQ(easing::easeOutExpo(0, 8, 1), 8 * 0.9990234375f);
    EXPECT_FLOAT_EQ(easing::easeInExpo(1, 3, 0), 1 + 2.0f / 1024);
    EXPECT_FLOAT_EQ(easing::easeInOutExpo(0, 2, 0), 1.0f / 1024);
}

TEST(EasingTest, InAndOutFormsMirrorEachOther) {
    const std::pair<easing::EasingFunction, easing::EasingFunction> pairs[] = {
        {&easing::easeInQuad, &easing::easeOutQuad},       {&easing::easeInCubic, &easing::easeOutCubic},
        {&easing::easeInQuart, &easing::easeOutQuart},     {&easing::easeInQuint, &easing::easeOutQuint},
        {&easing::easeInSine, &easing::easeOutSine},       {&easing::easeInCirc, &easing::easeOutCirc},
        {&easing::easeInBack, &easing::easeOutBack},       {&easing::easeInBounce, &easing::easeOutBounce},
        {&easing::easeInElastic, &easing::easeOutElastic},
    };
    for (const auto& [in, out] : pairs) {
        // Steps of 1/16 are exact in floats, so the loop really reaches 1. For the quadratic pair
        // at v = 0.25, out gives 0.4375 and in at 0.75 gives 0.5625, which add up to 1.
        for (float v = 0; v <= 1.0f; v += 0.0625f) {
            EXPECT_NEAR(out(0, 1, v), 1 - in(0, 1, 1 - v), 2e-5f) << "v = " << v;
        }
    }
}

TEST(EasingTest, InOutFormsArePointSymmetricAboutTheMiddle) {
    const easing::EasingFunction curves[] = {
        &easing::easeInOutQuad,    &easing::easeInOutCubic, &easing::easeInOutQuart, &easing::easeInOutQuint,
        &easing::easeInOutSine,    &easing::easeInOutCirc,  &easing::easeInOutBack,  &easing::easeInOutBounce,
        &easing::easeInOutElastic, &easing::easeInOutExpo};
    for (easing::EasingFunction curve : curves) {
        EXPECT_NEAR(curve(0, 1, 0.5f), 0.5f, 1e-5f);
        // Going through the lower half is enough, since each check also evaluates the curve at 1 -
        // v.
        for (float v = 0.0625f; v < 0.5f; v += 0.0625f) {
            EXPECT_NEAR(curve(0, 1, v), 1 - curve(0, 1, 1 - v), 2e-5f) << "v = " << v;
        }
    }
}

TEST(EasingTest, OnlyLinearAndSpringClampTheProgress) {
    EXPECT_FLOAT_EQ(easing::linear(1, 3, 1.3f), 3);
    EXPECT_FLOAT_EQ(easing::linear(1, 3, -0.5f), 1);
    // Progress past 1 goes straight into the formula: 1.3 squared is 1.69 times the distance of 2.
    // The out form turns back instead, 1 - 0.5 * 0.5 = 0.75 at 1.5.
    EXPECT_FLOAT_EQ(easing::easeInQuad(1, 3, 1.3f), 1 + 1.69f * 2);
    EXPECT_FLOAT_EQ(easing::spring(0, 1, 1.5f), 1);
    EXPECT_NEAR(easing::easeOutQuad(0, 1, 1.5f), 0.75f, 1e-6f);
}

TEST(EasingTest, OvershootingCurvesOvershoot) {
    // The curve passes its end value between 0.36 and 0.38 and stays above it until it comes back
    // to exactly 1 at the end.
    for (float v = 0.38f; v < 1.0f; v += 0.05f) {
        EXPECT_GT(easing::easeOutBack(0, 1, v), 1) << v;
    }
    EXPECT_LT(easing::easeOutBack(0, 1, 0.36f), 1);
    EXPECT_FLOAT_EQ(easing::easeOutBack(0, 1, 1), 1);
    float highest = 0;
    for (float v = 0; v <= 1; v += 0.01f) {
        highest = std::max(highest, easing::spring(0, 1, v));
    }
    EXPECT_GT(highest, 1);
    EXPECT_LT(easing::easeInBack(0, 1, 0.3f), 0);
}

TEST(EasingTest, BounceArcsMeetAtTheirBreakpoints) {
    // Compares a point just before each breakpoint with the breakpoint itself. A gap between two
    // arcs would exceed the tolerance, which leaves room for the curve's own slope over that small
    // step.
    for (float breakpoint : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
        EXPECT_NEAR(easing::easeOutBounce(0, 1, breakpoint - 1e-4f), easing::easeOutBounce(0, 1, breakpoint),
                    2e-3f);
    }
    EXPECT_FLOAT_EQ(easing::easeOutBounce(0, 1, 1 / 2.75f), 1);
}

TEST(EaseTypeTest, NamesMatchWithoutRegardToCase) {
    // Runs over the full count, because punch has a name that must parse back even though it has
    // no curve.
    for (int i = 0; i < easing::kEaseTypeCount; ++i) {
        EXPECT_EQ(easing::ParseEaseType(Name(TypeAt(i))), TypeAt(i));
    }
    EXPECT_EQ(easing::ParseEaseType("EASEOUTBACK"), EaseType::easeOutBack);
    EXPECT_EQ(easing::ParseEaseType("easeoutexpo"), EaseType::easeOutExpo);
    EXPECT_FALSE(easing::ParseEaseType("none"));
    EXPECT_FALSE(easing::ParseEaseType(""));
    // The whole text must match: a trailing blank is not trimmed away.
    EXPECT_FALSE(easing::ParseEaseType("easeOutExpo "));
}

// Inserting or reordering members shifts these numbers and changes which curve an integer selects.
TEST(EaseTypeTest, NumbersAreFixedAndPunchHasNoCurve) {
    EXPECT_EQ(static_cast<int>(EaseType::easeInQuad), 0);
    EXPECT_EQ(static_cast<int>(EaseType::easeOutExpo), 16);
    EXPECT_EQ(static_cast<int>(EaseType::linear), 21);
    EXPECT_EQ(static_cast<int>(EaseType::easeInOutElastic), 31);
    EXPECT_EQ(static_cast<int>(EaseType::punch), 32);
    EXPECT_EQ(easing::kDefaultEaseType, EaseType::easeOutExpo);
    EXPECT_EQ(easing::GetEasingFunction(EaseType::punch), nullptr);
    EXPECT_EQ(easing::GetEasingFunction(EaseType::spring), &easing::spring);
}

}  // namespace
