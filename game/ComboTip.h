#pragma once

#include "core/display/Sprite.h"
#include "core/utils/Timer.h"
#include "engine/scene/Ref.h"
#include "numbers/GameScoreScript.h"

// The combo count popping up near the top of the screen: it drops in from five times its size with
// an overshoot, holds a moment, shrinks and fades out, and then removes itself. Each tip runs alone:
// a second tip opened meanwhile runs its own course beside the first.
class ComboTip : public Norvane::Core::Display::Sprite {
  public:
    // The tip's ticks come every frame.
    static constexpr float kFramePeriod = 0.01f;
    static constexpr float kHoldTime = 0.1f;
    // Where the tip shows, design units.
    static constexpr float kX = 240;
    static constexpr float kY = 130;

    ComboTip() = default;

    // Editor data: the count shown.
    engine::Ref<GameScoreScript> ComboTxt;
    // Engine time at which the current phase began; 0 = not begun.
    float tmp_time = 0;
    float InTimes = 0.4f;
    float In_scale = 5;
    float OutTimes = 0.2f;
    float Out_scale = 0.2f;
    // The hold between the pop-in and the fade-out.
    engine::Ref<Norvane::Core::Utils::Timer> DimissTime;

    // Shows the count `txtType` and runs the whole tip.
    void init(int txtType);
    // The pop-in: from In_scale down to 1 and from clear to opaque in InTimes, eased with an
    // overshoot.
    void UpdateInAnimhandle();
    void StopInAnim();
    void WaitDissComplete();
    void HideOut();
    // The fade-out: from 1 down to Out_scale and from opaque to clear in OutTimes.
    void UpdateOutAnimhandle();
    void StopOutAnim();
    void Dispose() override;

  private:
    // The time since the current phase began; its first tick begins it and reads 0.
    float PhaseElapsed();
};
