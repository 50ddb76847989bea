/*
 * Moves a node up and down around the local y recorded at Init, through the four phases that
 * BaseAnim times. Each height is computed from that recorded y, not from the last position, so the
 * motion does not drift. With RanPos 1 new distances are drawn between cycles, when the node is
 * back at rest.
 */
#include "core/display/anim/AnimUpDown.h"

#include <utility>

#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace Norvane::Core::Display::Anim {

void AnimUpDown::RecordSource() {
    Source_Loc_Y = node().localPosition().y;
}

void AnimUpDown::ReadKeys(const engine::ParamMap& Para) {
    if (const int* random = Para.Get("RanPos").TryGet<int>()) {
        RanPos = *random;
    }
    for (auto [key, field] : {std::pair{"UpDis", &UpDis}, std::pair{"DownDis", &DownDis},
                              std::pair{"UpTime", &UpTime}, std::pair{"DownTime", &DownTime}}) {
        if (const auto value = Para.Get(key).AsNumber()) {
            *field = *value;
        }
    }
    // Keeps the configured distances apart, since UpDis and DownDis are overwritten after each
    // looped cycle. This must follow the loop above, which reads them.
    if (RanPos == 1) {
        S_UpDis = UpDis;
        S_DownDis = DownDis;
    }
}

void AnimUpDown::SetLocalY(float y) {
    const engine::Vec3 p = node().localPosition();
    node().setLocalPosition({p.x, y, 0});
}

void AnimUpDown::UpdateAnim() {
    float t = 0;
    if (!BeginTick(t)) {
        return;
    }
    const float y0 = Source_Loc_Y;
    const float phaseTimes[4] = {UpTime, UpTime, DownTime, DownTime};
    const int phase = AnimDirect;
    if (!WithinPhase(t, phaseTimes[phase])) {
        // Still zero only when phase 3 has wrapped round; the other phase changes just wait for
        // the next tick.
        if (AnimDirect != 0) {
            return;
        }
        if (!isLoop()) {
            StopAnim();
            return;
        }
        SetLocalY(y0);
        if (RanPos == 1) {
            engine::Random& random = engine::Random::Cosmetic();
            // Drawn around the configured distance, not the last drawn one, so the values stay in
            // bounds: 0.08 gives 0.08 plus or minus 0.04, from 0.04 to 0.12.
            UpDis = S_UpDis + random.Range(-S_UpDis / 2, S_UpDis / 2);
            DownDis = S_DownDis + random.Range(-S_DownDis / 2, S_DownDis / 2);
        }
        return;
    }
    switch (phase) {
        case 0:
            SetLocalY(y0 + (t / UpTime) * UpDis);
            break;
        case 1:
            SetLocalY(y0 + UpDis - (t / UpTime) * UpDis);
            break;
        case 2:
            SetLocalY(y0 - (t / DownTime) * DownDis);
            break;
        default:
            SetLocalY(y0 - DownDis + (t / DownTime) * DownDis);
            break;
    }
}

void AnimUpDown::StopAnim() {
    StopRunning();
    SetLocalY(Source_Loc_Y);
}

}  // namespace Norvane::Core::Display::Anim
