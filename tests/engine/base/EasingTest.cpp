// Tests of the easing curves and ease-type names, and of the seven curves the display framework shares.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Easing.h"

namespace {

using easing::EaseType;
using easing::EasingFunction;

// ---------------------------------------------------------------------------------------------------
// Reference curves over 0 to 1 (start 0, end 1), each written out in double precision.
// They check constants and forms (the periods, overshoots, breakpoints, halves), not the last bit.

constexpr double kPi = 3.14159265358979323846;
// Overshoot s of the In and Out back curves. The In form stays below 0 until v = s / (s + 1) =
// 1.70158 / 2.70158 ≈ 0.63, so its mirror, the Out form, lies above 1 from v ≈ 0.37 on.
constexpr double kBackS = 1.70158;
// The product 1.70158 × 1.525, written out. Nothing here derives it from kBackS, so a change to
// one needs a change to the other.
constexpr double kBackInOutS = 2.5949095;
constexpr double kElasticP = 0.3;
// A quarter of the period, p / 4. It shifts the sine so that ElasticSin(0) = sin(−π/2) = −1, which
// brings the Out form to 1 − 1 = 0 at v = 0.
constexpr double kElasticS = 0.075;

// Used by the references of linear and spring. The other references take the progress as it comes,
// so values outside 0 to 1 compare how the curves extrapolate.
double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Four parabolas that reach 1 where they meet. As k = 2.75², k · v² is the squared distance from
// an arc's low point in units of 1/2.75: the second arc starts at 0.5² + 0.75 = 1, the third at
// 0.25² + 0.9375 = 1, the fourth at 0.125² + 0.984375 = 1.
double RefOutBounce(double v) {
    constexpr double k = 7.5625;
    if (v < 1 / 2.75) {
        return k * v * v;
    }
    if (v < 2 / 2.75) {
        v -= 1.5 / 2.75;
        return k * v * v + 0.75;
    }
    if (v < 2.5 / 2.75) {
        v -= 2.25 / 2.75;
        return k * v * v + 0.9375;
    }
    v -= 2.625 / 2.75;
    return k * v * v + 0.984375;
}

// The wave the three elastic references share. Each multiplies it by a power of two that shrinks
// towards the end where the curve comes to rest.
double ElasticSin(double u) {
    return std::sin((u - kElasticS) * 2 * kPi / kElasticP);
}

using Reference = double (*)(double v);

// Which value a curve has at an end of its range, over any start and end.
enum class Meets {
    kExactly,  // bit for bit, whatever start and end are
    kClosely,  // within rounding
    kNot,      // the exponential curves: see ExpoCurvesMissTheirEnds
};

// One row per curve. mirror: the curve g with f(0, 1, v) == 1 − g(0, 1, 1 − v) (an Out form for its In
// form and back; an InOut form for itself), or null. halfIn / halfOut: for an InOut form made of its In
// and Out forms, f(0, 1, v) == In(0, 1, 2v) / 2 below the middle and 1/2 + Out(0, 1, 2v − 1) / 2 above it.
struct Row {
    EaseType type;
    EasingFunction curve;
    // Gives the value for start 0 and end 1; the test scales it to another range as start + c ·
    // reference(v).
    Reference reference;
    // Applies to the curve's value at progress 0, and atEnd to its value at progress 1.
    Meets atStart;
    Meets atEnd;
    EasingFunction mirror;
    EasingFunction halfIn;
    // Must be set whenever halfIn is: the halves test looks for null in halfIn alone and then
    // calls both.
    EasingFunction halfOut;
    bool definedOutside;  // false for the circular curves: sqrt of a negative number outside their domain
};

using namespace easing;  // the curve functions by their names in the table below

constexpr Meets kExact = Meets::kExactly;
constexpr Meets kClose = Meets::kClosely;
constexpr Meets kNot = Meets::kNot;

// clang-format off
const std::array<Row, kEaseTypeCount - 1> kRows = {{
    {EaseType::easeInQuad, &easeInQuad, [](double v) { return v * v; },
        kExact, kClose, &easeOutQuad, nullptr, nullptr, true},
    {EaseType::easeOutQuad, &easeOutQuad, [](double v) { return -v * (v - 2); },
        kExact, kClose, &easeInQuad, nullptr, nullptr, true},
    {EaseType::easeInOutQuad, &easeInOutQuad,
        [](double v) { v *= 2; return v < 1 ? 0.5 * v * v : -0.5 * ((v - 1) * (v - 3) - 1); },
        kExact, kClose, &easeInOutQuad, &easeInQuad, &easeOutQuad, true},
    {EaseType::easeInCubic, &easeInCubic, [](double v) { return v * v * v; },
        kExact, kClose, &easeOutCubic, nullptr, nullptr, true},
    {EaseType::easeOutCubic, &easeOutCubic, [](double v) { return std::pow(v - 1, 3) + 1; },
        kExact, kClose, &easeInCubic, nullptr, nullptr, true},
    {EaseType::easeInOutCubic, &easeInOutCubic,
        [](double v) { v *= 2; return v < 1 ? 0.5 * std::pow(v, 3) : 0.5 * (std::pow(v - 2, 3) + 2); },
        kExact, kClose, &easeInOutCubic, &easeInCubic, &easeOutCubic, true},
    {EaseType::easeInQuart, &easeInQuart, [](double v) { return std::pow(v, 4); },
        kExact, kClose, &easeOutQuart, nullptr, nullptr, true},
    {EaseType::easeOutQuart, &easeOutQuart, [](double v) { return -(std::pow(v - 1, 4) - 1); },
        kExact, kClose, &easeInQuart, nullptr, nullptr, true},
    {EaseType::easeInOutQuart, &easeInOutQuart,
        [](double v) { v *= 2; return v < 1 ? 0.5 * std::pow(v, 4) : -0.5 * (std::pow(v - 2, 4) - 2); },
        kExact, kClose, &easeInOutQuart, &easeInQuart, &easeOutQuart, true},
    {EaseType::easeInQuint, &easeInQuint, [](double v) { return std::pow(v, 5); },
        kExact, kClose, &easeOutQuint, nullptr, nullptr, true},
    {EaseType::easeOutQuint, &easeOutQuint, [](double v) { return std::pow(v - 1, 5) + 1; },
        kExact, kClose, &easeInQuint, nullptr, nullptr, true},
    {EaseType::easeInOutQuint, &easeInOutQuint,
        [](double v) { v *= 2; return v < 1 ? 0.5 * std::pow(v, 5) : 0.5 * (std::pow(v - 2, 5) + 2); },
        kExact, kClose, &easeInOutQuint, &easeInQuint, &easeOutQuint, true},
    {EaseType::easeInSine, &easeInSine, [](double v) { return 1 - std::cos(v * kPi / 2); },
        kExact, kClose, &easeOutSine, nullptr, nullptr, true},
    {EaseType::easeOutSine, &easeOutSine, [](double v) { return std::sin(v * kPi / 2); },
        kExact, kClose, &easeInSine, nullptr, nullptr, true},
    {EaseType::easeInOutSine, &easeInOutSine, [](double v) { return -0.5 * (std::cos(kPi * v) - 1); },
        kExact, kClose, &easeInOutSine, &easeInSine, &easeOutSine, true},
    {EaseType::easeInExpo, &easeInExpo, [](double v) { return std::pow(2, 10 * (v - 1)); },
        kNot, kClose, &easeOutExpo, nullptr, nullptr, true},
    {EaseType::easeOutExpo, &easeOutExpo, [](double v) { return 1 - std::pow(2, -10 * v); },
        kExact, kNot, &easeInExpo, nullptr, nullptr, true},
    {EaseType::easeInOutExpo, &easeInOutExpo,
        [](double v) {
            // u runs from −1 to 1 and is 0 in the middle, where the second branch gives 0.5 · (2 −
            // 1) = 0.5. At v = 0 the first gives 0.5 · 2^(−10) = 1/2048 rather than 0, hence kNot
            // at both ends.
            const double u = 2 * v - 1;
            return 2 * v < 1 ? 0.5 * std::pow(2, 10 * u) : 0.5 * (2 - std::pow(2, -10 * u));
        },
        kNot, kNot, &easeInOutExpo, &easeInExpo, &easeOutExpo, true},
    {EaseType::easeInCirc, &easeInCirc, [](double v) { return 1 - std::sqrt(1 - v * v); },
        kExact, kClose, &easeOutCirc, nullptr, nullptr, false},
    {EaseType::easeOutCirc, &easeOutCirc, [](double v) { return std::sqrt(1 - (v - 1) * (v - 1)); },
        kExact, kClose, &easeInCirc, nullptr, nullptr, false},
    {EaseType::easeInOutCirc, &easeInOutCirc,
        [](double v) {
            // Doubled, each half spans a length of 1. The middle falls to the second branch: v
            // becomes 1, sqrt(1 − 1) = 0, and the result is 0.5 · (0 + 1) = 0.5.
            v *= 2;
            return v < 1 ? -0.5 * (std::sqrt(1 - v * v) - 1) : 0.5 * (std::sqrt(1 - (v - 2) * (v - 2)) + 1);
        },
        kExact, kClose, &easeInOutCirc, &easeInCirc, &easeOutCirc, false},
    {EaseType::linear, &linear, [](double v) { return Clamp01(v); },
        kExact, kClose, &linear, nullptr, nullptr, true},
    {EaseType::spring, &spring,
        [](double v) {
            // Needed before the power below: for v above 1 the base 1 − v is negative, and a
            // negative number to the power 2.2 is NaN.
            v = Clamp01(v);
            // A sine that quickens as v grows, damped by the power of 1 − v and laid over the
            // straight line v. At v = 1 the damping is 0, which leaves exactly the line.
            const double w = std::sin(v * kPi * (0.2 + 2.5 * v * v * v)) * std::pow(1 - v, 2.2) + v;
            // The gain falls from 2.2 at v = 0 to 1 at v = 1, so it lifts the middle of the curve
            // without moving its ends.
            return w * (1 + 1.2 * (1 - v));
        },
        kExact, kClose, nullptr, nullptr, nullptr, true},
    {EaseType::easeInBounce, &easeInBounce, [](double v) { return 1 - RefOutBounce(1 - v); },
        kClose, kClose, &easeOutBounce, nullptr, nullptr, true},
    {EaseType::easeOutBounce, &easeOutBounce, &RefOutBounce,
        kExact, kClose, &easeInBounce, nullptr, nullptr, true},
    {EaseType::easeInOutBounce, &easeInOutBounce,
        [](double v) {
            // The first half is the bounce turned round and halved. For v = 0.25,
            // RefOutBounce(0.5) = 0.125² + 0.75 = 0.765625, so the result is (1 − 0.765625) · 0.5
            // = 0.1171875.
            return v < 0.5 ? (1 - RefOutBounce(1 - 2 * v)) * 0.5 : 0.5 + RefOutBounce(2 * v - 1) * 0.5;
        },
        kClose, kClose, &easeInOutBounce, &easeInBounce, &easeOutBounce, true},
    {EaseType::easeInBack, &easeInBack, [](double v) { return v * v * ((kBackS + 1) * v - kBackS); },
        kExact, kClose, &easeOutBack, nullptr, nullptr, true},
    {EaseType::easeOutBack, &easeOutBack,
        [](double v) { const double u = v - 1; return u * u * ((kBackS + 1) * u + kBackS) + 1; },
        kClose, kClose, &easeInBack, nullptr, nullptr, true},
    // Its halves use the overshoot s × 1.525, so it is not made of easeInBack and easeOutBack.
    {EaseType::easeInOutBack, &easeInOutBack,
        [](double v) {
            const double s = kBackInOutS;
            v *= 2;
            if (v < 1) {
                return 0.5 * (v * v * ((s + 1) * v - s));
            }
            // Now v runs from −1 to 0 over the second half. At the middle, v = −1 gives 0.5 · (−(s
            // + 1) + s + 2) = 0.5, where the first half also arrives.
            v -= 2;
            return 0.5 * (v * v * ((s + 1) * v + s) + 2);
        },
        kExact, kClose, &easeInOutBack, nullptr, nullptr, true},
    {EaseType::easeInElastic, &easeInElastic,
        [](double v) {
            // Without this, v = 0 would give −2^(−10) · sin(−210°) = −0.5 / 1024, just below the
            // start.
            if (v == 0 || v == 1) {
                return v;
            }
            const double u = v - 1;
            return -std::pow(2, 10 * u) * ElasticSin(u);
        },
        kExact, kExact, &easeOutElastic, nullptr, nullptr, true},
    {EaseType::easeOutElastic, &easeOutElastic,
        [](double v) {
            // At v = 1 the wave has not died out: the sine is 0.5 there, so the formula would give
            // 1 + 0.5 / 1024 instead of 1.
            if (v == 0 || v == 1) {
                return v;
            }
            return 1 + std::pow(2, -10 * v) * ElasticSin(v);
        },
        kExact, kExact, &easeInElastic, nullptr, nullptr, true},
    // The same period 0.3 as the In and Out forms, so it is made of them.
    {EaseType::easeInOutElastic, &easeInOutElastic,
        [](double v) {
            // The formula misses both ends here, by half as much as the In and Out forms do: about
            // −0.00024 at v = 0 and 1.00024 at v = 1.
            if (v == 0 || v == 1) {
                return v;
            }
            // u is the progress of the half being drawn, from −1 to 0 and then from 0 to 1. At u =
            // 0 the sine is −1, and both branches give 0.5.
            const double u = 2 * v - 1;
            return 2 * v < 1 ? -0.5 * std::pow(2, 10 * u) * ElasticSin(u)
                             : 1 + 0.5 * std::pow(2, -10 * u) * ElasticSin(u);
        },
        kExact, kExact, &easeInOutElastic, &easeInElastic, &easeOutElastic, true},
}};
// clang-format on

std::string NameOf(const Row& row) {
    return std::string(EaseTypeName(row.type));
}

// The progress values on a grid of 1/64 (exact in float, and so is 1 − v), over 0 to 1 or wider.
std::vector<float> Grid(float from, float to) {
    std::vector<float> values;
    // Both bounds are included, so 0 to 1 gives 65 values and −0.25 to 1.25 gives 97. A bound that
    // is not a multiple of 1/64 would be cut towards zero by the cast.
    for (int i = static_cast<int>(from * 64); i <= static_cast<int>(to * 64); ++i) {
        values.push_back(static_cast<float>(i) / 64);
    }
    return values;
}

// The circular curves keep to 0 to 1, since their square roots turn NaN beyond it and would fail
// every comparison. The extra values lie off the 1/64 grid, and 0.4999 and 0.5001 stand on either
// side of the middle, where the InOut forms change branch. They must stay inside 0 to 1, as each
// row gets them.
std::vector<float> ProgressValues(const Row& row) {
    std::vector<float> values = row.definedOutside ? Grid(-0.25f, 1.25f) : Grid(0, 1);
    for (float v : {0.013f, 0.37f, 0.4999f, 0.5001f, 0.77f, 0.999f}) {
        values.push_back(v);
    }
    return values;
}

// The unit range, a shifted one, a falling one, one whose ends float cannot hold exactly, and a
// wide one that crosses zero.
const std::pair<float, float> kStartEnd[] = {{0, 1}, {2, 7}, {5, -3}, {0.1f, 0.7f}, {-100.25f, 340.5f}};

// ---------------------------------------------------------------------------------------------------

TEST(EasingTableTest, CoversEveryCurveInEnumerationOrder) {
    // Stops one short of the count, because punch has the last number and no curve.
    for (int i = 0; i < kEaseTypeCount - 1; ++i) {
        const Row& row = kRows[static_cast<std::size_t>(i)];
        // The position in kRows must equal the enumerator's number; a row out of order would fail
        // here.
        EXPECT_EQ(static_cast<int>(row.type), i) << NameOf(row);
        EXPECT_EQ(GetEasingFunction(row.type), row.curve) << NameOf(row);
    }
}

TEST(EasingTableTest, CurvesFollowTheirReferenceFormulas) {
    for (const Row& row : kRows) {
        for (const auto& [start, end] : kStartEnd) {
            // Widened before subtracting, so the expected value does not carry the float rounding
            // that the curve under test may have.
            const double c = static_cast<double>(end) - start;
            // Grows with the values involved, as float rounding does: 1e-5 for 0 to 1, but 1e-5 ·
            // (100.25 + 440.75) ≈ 0.0054 for −100.25 to 340.5.
            const double tolerance = 1e-5 * (std::abs(start) + std::abs(c));
            for (float v : ProgressValues(row)) {
                EXPECT_NEAR(row.curve(start, end, v), start + c * row.reference(v), tolerance)
                    << NameOf(row) << "(" << start << ", " << end << ", " << v << ")";
            }
        }
    }
}

// Each row says whether its curve meets start and end bit for bit or within rounding; the exponential
// curves miss them (ExpoCurvesMissTheirEnds).
TEST(EasingTableTest, CurvesMeetTheirStartAndEndValues) {
    for (const Row& row : kRows) {
        for (const auto& [start, end] : kStartEnd) {
            const float tolerance = 2e-6f * (std::abs(start) + std::abs(end));
            // The bracket is left open; each check below closes it with the progress it used.
            const std::string where = NameOf(row) + "(" + std::to_string(start) + ", " + std::to_string(end);
            // A kNot row passes through both chains unchecked, so its ends need a test of their
            // own.
            if (row.atStart == Meets::kExactly) {
                EXPECT_EQ(row.curve(start, end, 0), start) << where << ", 0)";
            } else if (row.atStart == Meets::kClosely) {
                EXPECT_NEAR(row.curve(start, end, 0), start, tolerance) << where << ", 0)";
            }
            if (row.atEnd == Meets::kExactly) {
                EXPECT_EQ(row.curve(start, end, 1), end) << where << ", 1)";
            } else if (row.atEnd == Meets::kClosely) {
                EXPECT_NEAR(row.curve(start, end, 1), end, tolerance) << where << ", 1)";
            }
        }
    }
}

TEST(EasingTableTest, EveryCurveStaysAtStartWhenStartEqualsEnd) {
    for (const Row& row : kRows) {
        for (float start : {0.0f, 3.5f, -120.25f, 0.1f, 1e6f}) {
            for (float v : ProgressValues(row)) {
                // Exact equality holds when a curve adds a multiple of end − start to start, as
                // the multiple is then 0. A blend such as start · (1 − f) + end · f could differ
                // in the last bit for a value like 0.1f.
                EXPECT_EQ(row.curve(start, start, v), start)
                    << NameOf(row) << " from " << start << " at " << v;
            }
        }
    }
}

TEST(EasingTableTest, InAndOutFormsMirrorEachOther) {
    for (const Row& row : kRows) {
        // Spring is the one row without a mirror.
        if (row.mirror == nullptr) {
            continue;
        }
        for (float v : Grid(0, 1)) {
            // For v = 0.25, easeInQuad gives 0.0625, and easeOutQuad at 0.75 gives 0.9375 = 1 −
            // 0.0625. The grid keeps 1 − v exact, so the tolerance covers the curves' own rounding
            // alone.
            EXPECT_NEAR(row.curve(0, 1, v), 1 - row.mirror(0, 1, 1 - v), 4e-6f) << NameOf(row) << " at " << v;
        }
    }
}

TEST(EasingTableTest, InOutFormsAreTheirInAndOutFormsOnHalves) {
    for (const Row& row : kRows) {
        // Skips the curves that are not InOut forms, and easeInOutBack, whose overshoot differs
        // from that of its In and Out forms.
        if (row.halfIn == nullptr) {
            continue;
        }
        EXPECT_NEAR(row.curve(0, 1, 0.5f), 0.5f, 1e-6f) << NameOf(row);
        for (float v : Grid(0, 1)) {
            // For easeInOutQuad, v = 0.25 gives easeInQuad(0.5) / 2 = 0.125, and v = 0.75 gives
            // 0.5 + easeOutQuad(0.5) / 2 = 0.5 + 0.375 = 0.875. The middle itself belongs to the
            // Out half.
            const float halves =
                v < 0.5f ? row.halfIn(0, 1, 2 * v) / 2 : 0.5f + row.halfOut(0, 1, 2 * v - 1) / 2;
            EXPECT_NEAR(row.curve(0, 1, v), halves, 4e-6f) << NameOf(row) << " at " << v;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The edge cases callers rely on.

TEST(EasingTest, ExpoCurvesMissTheirEnds) {
    // 0.9990234375 is 1 − 2^(−10), so the curve from 10 to 30 stops at 29.98046875. A caller that
    // needs the end value has to set it itself.
    EXPECT_EQ(easeOutExpo(10, 30, 1), 10 + 0.9990234375f * 20);
    EXPECT_EQ(easeOutExpo(0, 1, 1), 0.9990234375f);
    EXPECT_EQ(easeOutExpo(0, 1, 0), 0);
    EXPECT_EQ(easeInExpo(1, 3, 0), 1 + 2.0f / 1024);
    EXPECT_EQ(easeInExpo(0, 1, 1), 1);
    // Each half spans half the change, so the gap is 2^(−10) / 2 = 1/2048 of it, at the start as
    // well as at the end.
    EXPECT_EQ(easeInOutExpo(0, 2, 0), 2.0f / 2048);
    EXPECT_EQ(easeInOutExpo(0, 2, 1), 2 * (1 - 1.0f / 2048));
    EXPECT_EQ(easeInOutExpo(0, 2, 0.5f), 1);
}

TEST(EasingTest, OnlyLinearAndSpringClampTheProgress) {
    EXPECT_EQ(linear(1, 3, 1.3f), 3);
    EXPECT_EQ(linear(1, 3, -0.5f), 1);
    EXPECT_EQ(spring(1, 3, 1.5f), 3);
    EXPECT_EQ(spring(1, 3, -0.5f), 1);
    EXPECT_FLOAT_EQ(easeInQuad(1, 3, 1.3f), 1 + 1.69f * 2);
    // The square loses the sign, so progress before the start also moves towards the end.
    EXPECT_FLOAT_EQ(easeInQuad(0, 1, -0.5f), 0.25f);
    // Past v = 1 the parabola comes back down: −1.5 · (1.5 − 2) = 0.75.
    EXPECT_FLOAT_EQ(easeOutQuad(0, 1, 1.5f), 0.75f);
    EXPECT_FLOAT_EQ(easeInCubic(0, 1, 1.5f), 3.375f);
    // 1 − 2^(−20): past v = 1 this curve keeps closing in on the end.
    EXPECT_GT(easeOutExpo(0, 1, 2), 0.9999f);
}

TEST(EasingTest, ElasticCurvesHitTheirEndsExactly) {
    // start + (end − start) is not end here in float: the special cases must return end itself.
    const float start = 0.1f;
    const float end = 0.7f;
    for (EasingFunction curve : {&easeInElastic, &easeOutElastic, &easeInOutElastic}) {
        EXPECT_EQ(curve(start, end, 0), start);
        EXPECT_EQ(curve(start, end, 1), end);
        EXPECT_EQ(curve(-3, 1e4f, 0), -3);
        EXPECT_EQ(curve(-3, 1e4f, 1), 1e4f);
    }
    // Amplitude c, period 0.3: the Out form overshoots by about 2^(−10 v) at v = s + p/4 = 0.15.
    EXPECT_NEAR(easeOutElastic(0, 1, 0.15f), 1 + std::pow(2.0f, -1.5f), 1e-5f);
    // v = 0.575 is 0.15 into the second half (2v − 1), so this is the same crest at half the
    // height: about 1.177 against 1.354.
    EXPECT_NEAR(easeInOutElastic(0, 1, 0.575f), 1 + 0.5f * std::pow(2.0f, -1.5f), 1e-5f);
}

TEST(EasingTest, EaseOutBackOvershootsEndBetweenAbout037AndOne) {
    // The crossing is at 1 − 1.70158 / 2.70158 ≈ 0.3702. The two loops stop just short of it on
    // either side, which leaves room for the rounding that adds 0.001f repeatedly builds up.
    for (float v = 0.371f; v < 0.99f; v += 0.001f) {
        EXPECT_GT(easeOutBack(0, 1, v), 1) << v;
        EXPECT_GT(easeOutBack(2, 7, v), 7) << v;
        // On a falling range an overshoot goes below the end.
        EXPECT_LT(easeOutBack(7, 2, v), 2) << v;
    }
    for (float v = 0.01f; v < 0.369f; v += 0.001f) {
        EXPECT_LT(easeOutBack(0, 1, v), 1) << v;
    }
    EXPECT_EQ(easeOutBack(0, 1, 1), 1);
    EXPECT_EQ(easeOutBack(2, 7, 1), 7);
    EXPECT_LT(easeInBack(0, 1, 0.3f), 0);
    EXPECT_LT(easeInOutBack(0, 1, 0.2f), 0);
    EXPECT_GT(easeInOutBack(0, 1, 0.8f), 1);
}

TEST(EasingTest, InOutBackUsesTheLargerOvershoot) {
    // v = 0.25: 2v = 0.5, so 0.5 · 0.25 · (3.5949095 · 0.5 − 2.5949095).
    EXPECT_NEAR(easeInOutBack(0, 1, 0.25f), 0.125 * (3.5949095 * 0.5 - 2.5949095), 1e-6);
    // The number written out, apart from the formula. With the smaller overshoot 1.70158 the value
    // would be about −0.0438.
    EXPECT_NEAR(easeInOutBack(0, 1, 0.25f), -0.0996818, 1e-6);
}

TEST(EasingTest, SpringOvershootsBeforeItSettles) {
    float highest = 0;
    // 1/256 is exact in float, so the loop variable gathers no error and the last sample is v = 1
    // itself.
    for (float v = 0; v <= 1; v += 1.0f / 256) {
        highest = std::max(highest, spring(0, 1, v));
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(spring(0, 1, 0), 0);
    EXPECT_EQ(spring(0, 1, 1), 1);
    EXPECT_EQ(spring(2, 7, 1), 7);
}

TEST(EasingTest, BounceArcsMeetAtTheirBreakpoints) {
    for (float breakpoint : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
        // nextafter gives the largest float below the breakpoint, which still falls to the earlier
        // arc, while the breakpoint belongs to the later one. Both must come out near 1, or the
        // bounce would jump.
        EXPECT_NEAR(easeOutBounce(0, 1, std::nextafter(breakpoint, 0.0f)), easeOutBounce(0, 1, breakpoint),
                    1e-5f)
            << breakpoint;
    }
    EXPECT_FLOAT_EQ(easeOutBounce(0, 1, 1 / 2.75f), 1);
    // This and the next two are the low points of the second, third and fourth arcs.
    EXPECT_FLOAT_EQ(easeOutBounce(0, 1, 1.5f / 2.75f), 0.75f);
    EXPECT_FLOAT_EQ(easeOutBounce(0, 1, 2.25f / 2.75f), 0.9375f);
    EXPECT_FLOAT_EQ(easeOutBounce(0, 1, 2.625f / 2.75f), 0.984375f);
    // The In form is 1 − Out(1 − v), so the low point 0.75 becomes a crest of 0.25.
    EXPECT_FLOAT_EQ(easeInBounce(0, 1, 1 - 1.5f / 2.75f), 0.25f);
    EXPECT_FLOAT_EQ(easeInOutBounce(0, 1, 0.5f), 0.5f);
}

// The display framework writes the seven curves of its sprites in its own terms; they are these curves.
TEST(EasingTest, TheDisplayFrameworksSpriteCurvesAreTheseCurves) {
    // A second writing of the bounce, in float and with start and end inside each arc, so that
    // both its steps and its rounding stay close to those of the curve under test.
    const auto spriteOutBounce = [](float start, float end, float v) {
        const float c = end - start;
        const float k = 7.5625f;
        if (v < 1 / 2.75f) {
            return c * k * v * v + start;
        }
        float u = 0;
        if (v < 2 / 2.75f) {
            u = v - 1.5f / 2.75f;
            return c * (k * u * u + 0.75f) + start;
        }
        if (v < 2.5f / 2.75f) {
            u = v - 2.25f / 2.75f;
            return c * (k * u * u + 0.9375f) + start;
        }
        u = v - 2.625f / 2.75f;
        return c * (k * u * u + 0.984375f) + start;
    };
    for (const auto& [start, end] : kStartEnd) {
        const float c = end - start;
        for (float v : Grid(0, 1)) {
            EXPECT_EQ(linear(start, end, v), start + (end - start) * std::clamp(v, 0.0f, 1.0f));
            // Compared bit for bit, so the order of the operations counts: c · v · v and c · (v ·
            // v) can round differently. Reordering a curve's arithmetic may fail here although the
            // formula stays the same.
            EXPECT_EQ(easeInQuad(start, end, v), c * v * v + start);
            EXPECT_EQ(easeOutQuad(start, end, v), start - c * v * (v - 2));
            EXPECT_EQ(easeInBack(start, end, v), c * v * v * (2.70158f * v - 1.70158f) + start);
            const float u = v - 1;
            EXPECT_EQ(easeOutBack(start, end, v), c * (u * u * (2.70158f * u + 1.70158f) + 1) + start);
            // The bounces may differ by a few units in the last place, which EXPECT_FLOAT_EQ
            // accepts; the five curves above may not.
            EXPECT_FLOAT_EQ(easeOutBounce(start, end, v), spriteOutBounce(start, end, v));
            // The Out form is run over 0 to c and taken from c; start is added last.
            EXPECT_FLOAT_EQ(easeInBounce(start, end, v), c - spriteOutBounce(0, c, 1 - v) + start);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Names and numbers.

TEST(EaseTypeTest, EveryNameRoundTrips) {
    // Runs over the full count, punch included: it has a name though it has no curve.
    for (int i = 0; i < kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        const std::string name(EaseTypeName(type));
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(ParseEaseType(name), type) << name;
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char ch) { return std::toupper(ch); });
        EXPECT_EQ(ParseEaseType(upper), type) << upper;
    }
    EXPECT_EQ(EaseTypeName(EaseType::easeInOutElastic), "easeInOutElastic");
    EXPECT_EQ(EaseTypeName(EaseType::punch), "punch");
}

TEST(EaseTypeTest, NamesMatchWithoutRegardToCase) {
    EXPECT_EQ(ParseEaseType("EASEOUTBACK"), EaseType::easeOutBack);
    EXPECT_EQ(ParseEaseType("easeoutexpo"), EaseType::easeOutExpo);
    EXPECT_EQ(ParseEaseType("EaSeInOuTsInE"), EaseType::easeInOutSine);
    EXPECT_EQ(ParseEaseType("Linear"), EaseType::linear);
    EXPECT_EQ(ParseEaseType("PUNCH"), EaseType::punch);
}

TEST(EaseTypeTest, OtherTextNamesNoEaseType) {
    // Blanks are not trimmed, a prefix or a longer word does not match, and a number is no name,
    // even 16, the number of easeOutExpo.
    for (const char* text : {"none", "None", "", "foo", "easeOutExpo ", " easeOutExpo", "easeOut",
                             "easeInQuadx", "ease_out_expo", "16"}) {
        EXPECT_EQ(ParseEaseType(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(EaseTypeTest, NumbersAreFixedAndPunchHasNoCurve) {
    // A type inserted in the middle would shift the numbers after it and fail here, as would a
    // change of order at these points.
    EXPECT_EQ(static_cast<int>(EaseType::easeInQuad), 0);
    EXPECT_EQ(static_cast<int>(EaseType::easeOutExpo), 16);
    EXPECT_EQ(static_cast<int>(EaseType::linear), 21);
    EXPECT_EQ(static_cast<int>(EaseType::spring), 22);
    EXPECT_EQ(static_cast<int>(EaseType::easeInOutElastic), 31);
    EXPECT_EQ(static_cast<int>(EaseType::punch), 32);
    EXPECT_EQ(kEaseTypeCount, 33);
    EXPECT_EQ(kDefaultEaseType, EaseType::easeOutExpo);
    // Code that looks up a curve by type has to be ready for null.
    EXPECT_EQ(GetEasingFunction(EaseType::punch), nullptr);
    EXPECT_EQ(GetEasingFunction(EaseType::spring), &spring);
    EXPECT_EQ(GetEasingFunction(kDefaultEaseType), &easeOutExpo);
}

}  // namespace
