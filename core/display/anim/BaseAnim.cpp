/*
 * Drives the timed animations: initialisation records the source value and reads the keys, running
 * takes an enter-frame listener, and each tick measures time from isTime. An isTime of 0 marks a
 * clock that has not started, and both the delay and the phase changes use it to restart the clock
 * on the next tick.
 */
#include "core/display/anim/BaseAnim.h"

#include "core/events/Event.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core::Display::Anim {

void BaseAnim::Init(std::shared_ptr<engine::ParamMap> Para) {
    AnimDelay = 0;
    _isRunAnim = false;
    _isPause = false;
    _isLoop = false;
    AnimDirect = 0;
    isTime = 0;
    _isInit = true;
    if (!Para) {
        return;
    }
    if (const bool* loop = Para->Get("isLoop").TryGet<bool>()) {
        _isLoop = *loop;
    }
    if (const auto delay = Para->Get("AnimDelay").AsNumber()) {
        AnimDelay = *delay;
    }
    if (const bool* start = Para->Get("autoStart").TryGet<bool>()) {
        // Without this key _autoStart keeps the value given by setAutoStart, as the resets above
        // leave it alone.
        _autoStart = *start;
    }
}

void BaseAnim::InitAnimation(const std::shared_ptr<engine::ParamMap>& Para) {
    constexpr float kTickSeconds = 0.008f;
    if (_isInit) {
        return;
    }
    // The qualified name avoids the virtual call, which would lead back here through the derived
    // Init without end.
    BaseAnim::Init(Para);
    SetFrameTime(kTickSeconds);
    // Must come before the automatic start, because the ticks change the very value recorded here.
    RecordSource();
    if (Para) {
        ReadKeys(*Para);
    }
    if (_autoStart) {
        RunAnim(true);
    }
}

void BaseAnim::RunAnimation(bool restart) {
    if (!_isInit) {
        Init(engine::ParamMap::Make());
    }
    if (_isRunAnim) {
        if (!restart) {
            return;
        }
        // Puts the source value back and gives up the listener before StartRunning adds it again.
        StopAnim();
    }
    StartRunning();
}

Events::EventHandlerFunction BaseAnim::UpdateHandler() {
    return Events::EventHandlerFunction::Of<&BaseAnim::UpdateAnim>(*this);
}

bool BaseAnim::BeginTick(float& t) {
    const float now = scene().time();
    if (isTime == 0) {
        isTime = now;
        return false;
    }
    t = now - isTime;
    if (AnimDelay > 0) {
        if (t > AnimDelay) {
            // Clearing both makes the next tick start phase 0 from zero, and the delay is waited
            // out once per Init, not per cycle.
            isTime = 0;
            AnimDelay = 0;
        }
        return false;
    }
    return true;
}

bool BaseAnim::WithinPhase(float t, float phaseTime) {
    if (t <= phaseTime) {
        return true;
    }
    AnimDirect = (AnimDirect + 1) % 4;
    // Time past the end is dropped: a 0.2 second phase noticed at 0.21 does not pass 0.01 on to
    // the next.
    isTime = 0;
    return false;
}

void BaseAnim::Dispose() {
    if (deleted()) {
        return;
    }
    removeEventListener(Events::Event::ENTER_FRAME, UpdateHandler());
    DisplayObjectContainer::Dispose();
}

void BaseAnim::StartRunning() {
    _isRunAnim = true;
    isTime = scene().time();
    addEventListener(Events::Event::ENTER_FRAME, UpdateHandler());
}

void BaseAnim::StopRunning() {
    removeEventListener(Events::Event::ENTER_FRAME, UpdateHandler());
    _isRunAnim = false;
    AnimDirect = 0;
    isTime = 0;
}

}  // namespace Norvane::Core::Display::Anim
