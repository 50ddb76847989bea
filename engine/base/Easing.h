#pragma once

#include "engine/base/EaseType.h"

namespace easing {

// Every curve maps (start, end, progress) to the eased value, in 32-bit floats.
using EasingFunction = float (*)(float start, float end, float value);

// The curve an ease type selects; nullptr for punch.
EasingFunction GetEasingFunction(EaseType type);

// The 32 curves: Penner's equations in 32-bit floats, c = end - start, v = value:
// - only linear and spring clamp v to 0..1; the others extrapolate (easeInQuad(0, 1, 1.3) = 1.69), and
//   the circular curves give NaN where Penner's square root has a negative argument;
// - the exponential curves have no end cases: easeInExpo(v = 0) = start + c / 1024 and
//   easeOutExpo(v = 1) = start + 0.9990234375 c;
// - the elastic curves return exactly start at v = 0 and exactly end at v = 1;
// - with start == end every curve returns start for v in 0..1 (outside it, wherever the curve is finite).
float easeInQuad(float start, float end, float value);
float easeOutQuad(float start, float end, float value);
float easeInOutQuad(float start, float end, float value);
float easeInCubic(float start, float end, float value);
float easeOutCubic(float start, float end, float value);
float easeInOutCubic(float start, float end, float value);
float easeInQuart(float start, float end, float value);
float easeOutQuart(float start, float end, float value);
float easeInOutQuart(float start, float end, float value);
float easeInQuint(float start, float end, float value);
float easeOutQuint(float start, float end, float value);
float easeInOutQuint(float start, float end, float value);
float easeInSine(float start, float end, float value);
float easeOutSine(float start, float end, float value);
float easeInOutSine(float start, float end, float value);
float easeInExpo(float start, float end, float value);
float easeOutExpo(float start, float end, float value);
float easeInOutExpo(float start, float end, float value);
float easeInCirc(float start, float end, float value);
float easeOutCirc(float start, float end, float value);
float easeInOutCirc(float start, float end, float value);
float linear(float start, float end, float value);
float spring(float start, float end, float value);
float easeInBounce(float start, float end, float value);
float easeOutBounce(float start, float end, float value);
float easeInOutBounce(float start, float end, float value);
float easeInBack(float start, float end, float value);
float easeOutBack(float start, float end, float value);
float easeInOutBack(float start, float end, float value);
float easeInElastic(float start, float end, float value);
float easeOutElastic(float start, float end, float value);
float easeInOutElastic(float start, float end, float value);

}  // namespace easing
