/*
 * Turns a node by a fixed step on each tick that BeginTick lets through, so the speed follows the
 * number of ticks and not the elapsed time. The angle builds up in Current_Rotation_z, and
 * ReverseValue supplies the sign when it is written to the node.
 */
#include "core/display/anim/AnimRotation.h"

#include <utility>

#include "engine/scene/Node.h"

namespace Norvane::Core::Display::Anim {

void AnimRotation::RecordSource() {
    Source_Rotation_z = node().rotation();
}

void AnimRotation::ReadKeys(const engine::ParamMap& Para) {
    if (const int* step = Para.Get("Add_Rotation_z").TryGet<int>()) {
        Add_Rotation_z = static_cast<float>(*step);
    }
    if (const bool* reverse = Para.Get("ReverseRotation").TryGet<bool>()) {
        ReverseRotation = *reverse;
        ReverseValue = ReverseRotation ? 1 : -1;
    }
}

void AnimRotation::UpdateAnim() {
    float t = 0;
    if (!BeginTick(t)) {
        return;
    }
    Current_Rotation_z += Add_Rotation_z;
    // The sign is applied only here: with ReverseValue -1 a count of 90 is written as -90, while
    // the test for 360 reads the count itself.
    node().setRotation(Current_Rotation_z * static_cast<float>(ReverseValue));
    if (Current_Rotation_z == 360) {
        if (isLoop()) {
            Current_Rotation_z = 0;
        } else {
            StopAnim();
        }
    }
}

void AnimRotation::StopAnim() {
    StopRunning();
    node().setRotation(Source_Rotation_z * static_cast<float>(ReverseValue));
}

}  // namespace Norvane::Core::Display::Anim
