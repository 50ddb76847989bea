/*
 * Computes eased values with stateless functions and maps an ease type to one of them.
 * GetEasingFunction uses the type's number as an index into a table of function pointers. The
 * curves scale a shape that runs from about 0 to about 1 by end - start and then add start. The
 * in-out curves join two half-height pieces at progress 0.5, and the in and in-out bounces are
 * built from easeOutBounce. Worked numbers in these comments use start 0 and end 1.
 */
#include "engine/base/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace easing {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kBackOvershoot = 1.70158f;
// About 2.595. easeInOutBack draws each half at half height, so it needs the larger factor to dip
// by the same 10% or so of the distance that kBackOvershoot gives easeInBack.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = kElasticPeriod / 4;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Pow2(float exponent) {
    return std::pow(2.0f, exponent);
}

// The quarter-period shift makes the wave exactly a trough, -1, at u = 0. The elastic curves rely
// on this to meet their start, end or midpoint there.
float ElasticWave(float u) {
    return std::sin((u - kElasticShift) * (2 * kPi) / kElasticPeriod);
}

}  // namespace

float easeInQuad(float start, float end, float value) {
    return (end - start) * value * value + start;
}

float easeOutQuad(float start, float end, float value) {
    return -(end - start) * value * (value - 2) + start;
}

float easeInOutQuad(float start, float end, float value) {
    const float c = end - start;
    value *= 2;
    if (value < 1) {
        return c * 0.5f * value * value + start;
    }
    // The second half runs from 0 to 1 here, not from -1 to 0 as in the higher powers: 0 gives
    // -0.5 * (0 - 1) = 0.5 and 1 gives -0.5 * (-1 - 1) = 1.
    value -= 1;
    return -c * 0.5f * (value * (value - 2) - 1) + start;
}

float easeInCubic(float start, float end, float value) {
    return (end - start) * value * value * value + start;
}

float easeOutCubic(float start, float end, float value) {
    // Moves progress to -1..0, where the cube climbs from -1 to 0 and the + 1 lifts it to 0..1:
    // progress 0.5 gives -0.125 + 1 = 0.875.
    value -= 1;
    return (end - start) * (value * value * value + 1) + start;
}

float easeInOutCubic(float start, float end, float value) {
    const float c = end - start;
    value *= 2;
    if (value < 1) {
        return c * 0.5f * value * value * value + start;
    }
    value -= 2;
    return c * 0.5f * (value * value * value + 2) + start;
}

float easeInQuart(float start, float end, float value) {
    return (end - start) * value * value * value * value + start;
}

float easeOutQuart(float start, float end, float value) {
    value -= 1;
    // An even power loses the sign of the shifted progress, so the shape is negated instead:
    // progress 0.5 gives -(0.0625 - 1) = 0.9375.
    return -(end - start) * (value * value * value * value - 1) + start;
}

float easeInOutQuart(float start, float end, float value) {
    const float c = end - start;
    value *= 2;
    if (value < 1) {
        return c * 0.5f * value * value * value * value + start;
    }
    value -= 2;
    return -c * 0.5f * (value * value * value * value - 2) + start;
}

float easeInQuint(float start, float end, float value) {
    return (end - start) * value * value * value * value * value + start;
}

float easeOutQuint(float start, float end, float value) {
    value -= 1;
    return (end - start) * (value * value * value * value * value + 1) + start;
}

float easeInOutQuint(float start, float end, float value) {
    const float c = end - start;
    value *= 2;
    if (value < 1) {
        return c * 0.5f * value * value * value * value * value + start;
    }
    value -= 2;
    return c * 0.5f * (value * value * value * value * value + 2) + start;
}

float easeInSine(float start, float end, float value) {
    const float c = end - start;
    return -c * std::cos(value * kHalfPi) + c + start;
}

float easeOutSine(float start, float end, float value) {
    return (end - start) * std::sin(value * kHalfPi) + start;
}

float easeInOutSine(float start, float end, float value) {
    return -(end - start) * 0.5f * (std::cos(kPi * value) - 1) + start;
}

float easeInExpo(float start, float end, float value) {
    return (end - start) * Pow2(10 * (value - 1)) + start;
}

float easeOutExpo(float start, float end, float value) {
    return (end - start) * (1 - Pow2(-10 * value)) + start;
}

float easeInOutExpo(float start, float end, float value) {
    const float c = end - start;
    // u runs from -1 to 1 and is 0 at the midpoint, where both pieces give 0.5. At the ends the
    // curve stays 1/2048 of the distance short of start and end.
    const float u = 2 * value - 1;
    if (2 * value < 1) {
        return c * 0.5f * Pow2(10 * u) + start;
    }
    return c * 0.5f * (2 - Pow2(-10 * u)) + start;
}

float easeInCirc(float start, float end, float value) {
    return -(end - start) * (std::sqrt(1 - value * value) - 1) + start;
}

float easeOutCirc(float start, float end, float value) {
    value -= 1;
    return (end - start) * std::sqrt(1 - value * value) + start;
}

float easeInOutCirc(float start, float end, float value) {
    const float c = end - start;
    value *= 2;
    if (value < 1) {
        return -c * 0.5f * (std::sqrt(1 - value * value) - 1) + start;
    }
    value -= 2;
    return c * 0.5f * (std::sqrt(1 - value * value) + 1) + start;
}

float linear(float start, float end, float value) {
    return start + (end - start) * Clamp01(value);
}

float spring(float start, float end, float value) {
    // The clamp also keeps pow defined: above 1, 1 - v would be a negative base with a fractional
    // exponent, which gives NaN.
    const float v = Clamp01(value);
    const float w =
        (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) * (1 + 1.2f * (1 - v));
    return start + (end - start) * w;
}

float easeOutBounce(float start, float end, float value) {
    const float c = end - start;
    constexpr float k = 7.5625f;
    // Four parabolas of the same steepness, each touching 1 where it meets the next. Since k is
    // 2.75 squared, the first reaches 1 at 1 / 2.75. The later ones are centred on their own span
    // and raised to their low point: progress 0.6 becomes about 0.0545, giving 0.0225 + 0.75 =
    // 0.7725.
    if (value < 1 / 2.75f) {
        return c * (k * value * value) + start;
    }
    if (value < 2 / 2.75f) {
        value -= 1.5f / 2.75f;
        return c * (k * value * value + 0.75f) + start;
    }
    if (value < 2.5f / 2.75f) {
        value -= 2.25f / 2.75f;
        return c * (k * value * value + 0.9375f) + start;
    }
    value -= 2.625f / 2.75f;
    return c * (k * value * value + 0.984375f) + start;
}

float easeInBounce(float start, float end, float value) {
    const float c = end - start;
    // Plays the out bounce backwards and upside down: progress 0.4 gives 1 - 0.7725 = 0.2275. The
    // inner call starts at 0 so that start is added only once.
    return c - easeOutBounce(0, c, 1 - value) + start;
}

float easeInOutBounce(float start, float end, float value) {
    const float c = end - start;
    if (value < 0.5f) {
        return (c - easeOutBounce(0, c, 1 - 2 * value)) * 0.5f + start;
    }
    return easeOutBounce(0, c, 2 * value - 1) * 0.5f + c * 0.5f + start;
}

float easeInBack(float start, float end, float value) {
    const float s = kBackOvershoot;
    return (end - start) * value * value * ((s + 1) * value - s) + start;
}

float easeOutBack(float start, float end, float value) {
    const float s = kBackOvershoot;
    value -= 1;
    // The shifted progress is negative, so s is added here where easeInBack subtracts it. Progress
    // 0.5 gives about 1.088, already past end, and the curve then settles back.
    return (end - start) * (value * value * ((s + 1) * value + s) + 1) + start;
}

float easeInOutBack(float start, float end, float value) {
    const float c = end - start;
    const float s = kBackInOutOvershoot;
    value *= 2;
    if (value < 1) {
        return c * 0.5f * (value * value * ((s + 1) * value - s)) + start;
    }
    value -= 2;
    return c * 0.5f * (value * value * ((s + 1) * value + s) + 2) + start;
}

float easeInElastic(float start, float end, float value) {
    // Without this case the curve would begin about 0.0005 of the distance off start, because the
    // wave has not died out at progress 0.
    if (value == 0) {
        return start;
    }
    if (value == 1) {
        return end;
    }
    const float c = end - start;
    const float u = value - 1;
    return -(c * Pow2(10 * u) * ElasticWave(u)) + start;
}

float easeOutElastic(float start, float end, float value) {
    if (value == 0) {
        return start;
    }
    if (value == 1) {
        return end;
    }
    const float c = end - start;
    return c * Pow2(-10 * value) * ElasticWave(value) + c + start;
}

float easeInOutElastic(float start, float end, float value) {
    if (value == 0) {
        return start;
    }
    // The same test as value == 1, since doubling is exact here.
    if (2 * value == 2) {
        return end;
    }
    const float c = end - start;
    const float u = 2 * value - 1;
    if (2 * value < 1) {
        return -0.5f * (c * Pow2(10 * u) * ElasticWave(u)) + start;
    }
    // At u = 0 the wave is -1, so this piece gives -0.5 + 1 = 0.5, which is where the first piece
    // ends.
    return c * Pow2(-10 * u) * ElasticWave(u) * 0.5f + c + start;
}

EasingFunction GetEasingFunction(EaseType type) {
    // The order must match the numbers of EaseType, because nothing but the position ties a type
    // to its curve. The array is one shorter than the enum, as punch, the last member, has no
    // curve.
    static constexpr std::array<EasingFunction, kEaseTypeCount - 1> kCurves = {
        &easeInQuad,     &easeOutQuad,      &easeInOutQuad,  &easeInCubic, &easeOutCubic,  &easeInOutCubic,
        &easeInQuart,    &easeOutQuart,     &easeInOutQuart, &easeInQuint, &easeOutQuint,  &easeInOutQuint,
        &easeInSine,     &easeOutSine,      &easeInOutSine,  &easeInExpo,  &easeOutExpo,   &easeInOutExpo,
        &easeInCirc,     &easeOutCirc,      &easeInOutCirc,  &linear,      &spring,        &easeInBounce,
        &easeOutBounce,  &easeInOutBounce,  &easeInBack,     &easeOutBack, &easeInOutBack, &easeInElastic,
        &easeOutElastic, &easeInOutElastic,
    };
    // The unsigned cast turns a negative number into a huge one, so a single bound check catches
    // it along with punch and anything above.
    const auto index = static_cast<std::size_t>(type);
    return index < kCurves.size() ? kCurves[index] : nullptr;
}

}  // namespace easing
