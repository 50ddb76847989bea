/*
 * Scales a node through four timed phases, computing each value from the recorded source scale and
 * the time since the phase began, so rounding errors do not add up from tick to tick. BaseAnim
 * keeps the clock and the phase number.
 */
#include "core/display/anim/AnimScale.h"

#include <utility>

#include "engine/scene/Node.h"

namespace Norvane::Core::Display::Anim {

void AnimScale::RecordSource() {
    Source_Loc_Scale = node().localScale().x;
}

void AnimScale::ReadKeys(const engine::ParamMap& Para) {
    for (auto [key, field] : {std::pair{"ScaleBig", &ScaleBig}, std::pair{"ScaleSmall", &ScaleSmall},
                              std::pair{"ToBigTime", &ToBigTime}, std::pair{"ToSmallTime", &ToSmallTime}}) {
        if (const auto value = Para.Get(key).AsNumber()) {
            *field = *value;
        }
    }
}

void AnimScale::UpdateAnim() {
    float t = 0;
    if (!BeginTick(t)) {
        return;
    }
    const float s0 = Source_Loc_Scale;
    const float phaseTimes[4] = {ToBigTime, ToBigTime, ToSmallTime, ToSmallTime};
    // Copied before WithinPhase, which may advance AnimDirect.
    const int phase = AnimDirect;
    if (!WithinPhase(t, phaseTimes[phase])) {
        // Phase 0 right after an advance means phase 3 has just ended, so one whole cycle is done.
        if (AnimDirect == 0 && !isLoop()) {
            StopAnim();
        }
        return;
    }
    float v = s0;
    switch (phase) {
        case 0:
            v = s0 + (t / ToBigTime) * ScaleBig;
            break;
        case 1:
            // Starts from the peak: with s0 1, ScaleBig 0.05 and half the time gone, v is 1 + 0.05
            // - 0.025 = 1.025.
            v = s0 + ScaleBig - (t / ToBigTime) * ScaleBig;
            break;
        case 2:
            v = s0 - (t / ToSmallTime) * ScaleSmall;
            break;
        default:
            v = s0 - ScaleSmall + (t / ToSmallTime) * ScaleSmall;
            break;
    }
    node().setLocalScale({v, v, 0});
}

void AnimScale::StopAnim() {
    // Before Init no source scale is recorded, and writing the initial 0 would shrink the node to
    // nothing.
    if (!isInit()) {
        return;
    }
    StopRunning();
    node().setLocalScale({Source_Loc_Scale, Source_Loc_Scale, 1});
}

}  // namespace Norvane::Core::Display::Anim
