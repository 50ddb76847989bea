/*
 * Declares the easing curves and the lookup from an ease type to its curve. A caller fetches the
 * function pointer with GetEasingFunction and calls it once per coordinate and frame. The nullptr
 * for punch has to be ruled out before that.
 */
#pragma once

#include "tween/easing/EaseType.h"

namespace easing {

// Every curve maps (start, end, progress) to the eased value, in 32-bit floats.
using EasingFunction = float (*)(float start, float end, float value);

// The curve an ease type selects; nullptr for punch.
EasingFunction GetEasingFunction(EaseType type);

// In each family the "In" curve starts slowly, the "Out" curve ends slowly and "InOut" does both.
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
// Not exact at progress 1: from 0 to 1024 it ends at 1023, so a caller that needs the end must
// write it itself.
float easeOutExpo(float start, float end, float value);
float easeInOutExpo(float start, float end, float value);
float easeInCirc(float start, float end, float value);
float easeOutCirc(float start, float end, float value);
float easeInOutCirc(float start, float end, float value);
// Constant speed: from 10 to 20 at 0.25 gives 12.5.
float linear(float start, float end, float value);
float spring(float start, float end, float value);
float easeInBounce(float start, float end, float value);
float easeOutBounce(float start, float end, float value);
float easeInOutBounce(float start, float end, float value);
// The back and elastic curves pass outside the range from start to end on their way.
float easeInBack(float start, float end, float value);
float easeOutBack(float start, float end, float value);
float easeInOutBack(float start, float end, float value);
float easeInElastic(float start, float end, float value);
float easeOutElastic(float start, float end, float value);
float easeInOutElastic(float start, float end, float value);

}  // namespace easing
