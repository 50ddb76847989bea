/*
 * Runs the tip as a chain of phases, each wiring up the next. init hooks the pop-in to
 * ENTER_FRAME, its end starts the hold timer, the timer's completion hooks the fade-out, and the
 * end of that disposes the tip. Both animations measure their progress through PhaseElapsed, which
 * shares tmp_time between them, so it has to be back at 0 at each handover.
 */
#include "game/ComboTip.h"

#include "core/events/Event.h"
#include "core/events/EventHandlerFunction.h"
#include "core/utils/TimerEvent.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Utils::Timer;
using Norvane::Core::Utils::TimerEvent;

void ComboTip::init(int txtType) {
    setFramespeed(kFramePeriod);
    if (!DimissTime) {
        engine::Node& holder = scene().CreateNode("DimissTime", &node());
        Timer& timer = holder.AddComponent<Timer>();
        addChild(&timer);
        timer.init(Timer::TIMER_ONELOOP_UPDATE, kHoldTime, 1);
        DimissTime = &timer;
    }
    if (GameScoreScript* count = ComboTxt.get()) {
        count->init();
        count->setNumber(txtType);
    } else {
        engine::Log::Warning("combo tip has no count display");
    }
    SetFlashPostion(kX, kY);
    setEasetype(EaseType::easeOutBack);
    // The pop-in's first look: the first tick comes a frame or two later, and until then the tip
    // would stand at full size.
    setAlpha(0);
    setScale(In_scale);
    addEventListener(Event::ENTER_FRAME, EventHandlerFunction::Of<&ComboTip::UpdateInAnimhandle>(*this));
}

// Starts the clock lazily: 0 in tmp_time marks a phase without a tick so far, so the first call
// stores the current scene time and the later ones return the distance from it.
float ComboTip::PhaseElapsed() {
    const float now = scene().time();
    if (tmp_time == 0) {
        tmp_time = now;
    }
    return now - tmp_time;
}

void ComboTip::UpdateInAnimhandle() {
    const float e = PhaseElapsed();
    if (e > InTimes) {
        setAlpha(1);
        setScale(1);
        tmp_time = 0;
        StopInAnim();
        return;
    }
    // The overshoot takes v past 1 and the scale below 1 for a moment: with In_scale 5, v = 1.1
    // gives 5 - 1.1 * 4 = 0.6 before it settles at 1.
    const float v = ApplyEasing(0, 1, e / InTimes);
    setAlpha(v);
    setScale(In_scale + v * (1 - In_scale));
}

void ComboTip::StopInAnim() {
    engine::Log::Info("StopInAnim");
    tmp_time = 0;
    removeEventListener(Event::ENTER_FRAME, EventHandlerFunction::Of<&ComboTip::UpdateInAnimhandle>(*this));
    if (Timer* hold = DimissTime.get()) {
        hold->addEventListener(TimerEvent::TIMER_COMPLETE,
                               EventHandlerFunction::Of<&ComboTip::WaitDissComplete>(*this));
        hold->start();
    } else {
        // Without a timer nothing would ever call WaitDissComplete, so the tip skips the hold and
        // fades at once.
        HideOut();
    }
}

void ComboTip::WaitDissComplete() {
    if (Timer* hold = DimissTime.get()) {
        hold->stop();
        hold->removeEventListener(TimerEvent::TIMER_COMPLETE,
                                  EventHandlerFunction::Of<&ComboTip::WaitDissComplete>(*this));
    }
    HideOut();
}

void ComboTip::HideOut() {
    tmp_time = 0;
    addEventListener(Event::ENTER_FRAME, EventHandlerFunction::Of<&ComboTip::UpdateOutAnimhandle>(*this));
}

void ComboTip::UpdateOutAnimhandle() {
    const float elapsed = PhaseElapsed();
    if (elapsed > OutTimes) {
        setAlpha(0);
        setScale(1);
        tmp_time = 0;
        StopOutAnim();
        return;
    }
    const float f = elapsed / OutTimes;
    setAlpha(1 - f);
    // Halfway through, f = 0.5 gives alpha 0.5 and, with Out_scale 0.2, scale 1 - 0.5 * 0.8 = 0.6.
    setScale(1 - f * (1 - Out_scale));
}

void ComboTip::StopOutAnim() {
    tmp_time = 0;
    removeEventListener(Event::ENTER_FRAME, EventHandlerFunction::Of<&ComboTip::UpdateOutAnimhandle>(*this));
    Dispose();
}

void ComboTip::Dispose() {
    if (deleted()) {
        return;
    }
    if (Timer* hold = DimissTime.get()) {
        hold->Dispose();
    }
    DimissTime = nullptr;
    clearEvents();
    Sprite::Dispose();
}
