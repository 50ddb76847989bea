#pragma once

#include "numbers/NumEffect.h"

// Shows the display's new number at once and gives the display a scale pulse: it grows to 1.5 times
// its size in one half and shrinks back in the other.
class SaleTweenNum : public NumEffect {
  public:
    static constexpr float kPeriod = 0.01f;
    // The scale added at the top of the pulse.
    static constexpr float kGrowth = 0.5f;

    // Length of each half of the pulse, seconds.
    float SaledoTime = 0.3f;
    // Engine time at which the running half began; 0 until its first frame.
    float SaleCurTime = 0;
    // The shrinking half is running.
    bool DoBack = false;

    SaleTweenNum();

    // Options: "Score" (the new number).
    void Change(const engine::ParamMap& Value) override;
    // One frame of the pulse: the frame handler.
    void UpdateTween();
    // `start` to `end` at `value`, clamped to 0..1.
    static float linear(float start, float end, float value);
};
