/*
 * Ties a behaviour to its scene: attaching registers it and runs Awake, changes of the flag call
 * OnEnable or OnDisable, and waits go to the scene's routine scheduler with this behaviour as
 * owner, so that StopAllRoutines can cancel them together.
 */
#include "engine/scene/Behaviour.h"

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace engine {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // On an inactive node just the flag changes; OnEnable then waits until Node::PropagateActivity
    // finds the node active.
    if (!destroying() && node().activeInHierarchy()) {
        enabled ? OnEnable() : OnDisable();
    }
}

bool Behaviour::Receive(std::string_view /*name*/, const Variant& /*param*/) {
    return false;
}

RoutineId Behaviour::WaitSeconds(float seconds, std::function<void()> then) {
    const Clock& clock = scene().clock();
    // Fixed once, in game time: 2 seconds asked for at time 10 are over at the first check at 12
    // or later.
    const float due = clock.time() + seconds;
    return scene().routines().Add(
        *this, [&clock, due] { return clock.time() >= due; }, std::move(then));
}

RoutineId Behaviour::WaitUntil(std::function<bool()> condition, std::function<void()> then) {
    return scene().routines().Add(*this, std::move(condition), std::move(then));
}

void Behaviour::StopRoutine(RoutineId id) {
    scene().routines().Cancel(id);
}

void Behaviour::StopAllRoutines() {
    scene().routines().CancelAll(*this);
}

void Behaviour::OnAttached() {
    scene().Register(*this);
    Awake();
    if (isActiveAndEnabled()) {
        OnEnable();
    }
}

void Behaviour::OnDetaching() {
    StopAllRoutines();
}

void Behaviour::RunDestroyOnce() {
    if (destroyNotified_) {
        return;
    }
    destroyNotified_ = true;
    if (enabled_ && node().activeInHierarchy()) {
        OnDisable();
    }
    OnDestroy();
}

}  // namespace engine
