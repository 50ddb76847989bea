/*
 * Runs a timer from the scene clock, either as repeating ticks or as progress over a single span.
 * LateUpdate drives it: it first waits out an optional start delay, then passes to StepRepeating
 * or StepProgress, and both end in Complete. timer_lasttime is the base for elapsed time
 * throughout, and 0 in it means that the next running frame sets the base.
 */
#include "core/utils/Timer.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core::Utils {

void Timer::init(int type, float delay, int repeatCount, std::shared_ptr<engine::ParamMap> Para) {
    timer_type = type;
    timer_delay = delay;
    timer_repeatCount = repeatCount;
    timer_currentCount = 0;
    timer_beginDelayTime = 0;
    timer_lasttime = 0;
    timer_pauseTimes = 0;
    timer_running = false;
    if (!Para) {
        return;
    }
    if (const auto startDelay = Para->Get("delay").AsNumber()) {
        timer_beginDelayTime = *startDelay;
        if (timer_beginDelayTime > 0) {
            timer_isDelay = true;
        }
    }
    if (auto map = Para->Get("updatePara").AsObject<engine::ParamMap>()) {
        updatePara = map;
    }
    if (auto map = Para->Get("completePara").AsObject<engine::ParamMap>()) {
        completePara = map;
    }
    if (Para->Contains("timer_ease")) {
        const engine::Variant& ease = Para->Get("timer_ease");
        const std::optional<float> member = ease.AsNumber();
        // The range is checked before the cast, as converting a float outside the range of int is
        // undefined; 1.5 fails the floor test and is ignored.
        if (member && *member >= 0 && *member < static_cast<float>(kEaseTypeCount) &&
            *member == std::floor(*member)) {
            setEasetype(static_cast<EaseType>(static_cast<int>(*member)));
        } else {
            engine::Log::Warning("Timer: unusable timer_ease " + ease.ToString() + ", ignored");
        }
    }
}

void Timer::start() {
    if (timer_running) {
        return;
    }
    timer_running = true;
    // Shifts the base by the length of the pause: base 10, stopped at 12 and started at 20 gives
    // 18, so 2 has still elapsed. On a fresh timer it gives the current time.
    timer_lasttime += scene().time() - timer_pauseTimes;
}

void Timer::stop() {
    // The test keeps a second stop from overwriting the pause time that start needs.
    if (timer_running) {
        timer_pauseTimes = scene().time();
        timer_running = false;
    }
}

void Timer::reset() {
    // Comes first because stop writes timer_pauseTimes, which has to end at 0.
    stop();
    timer_lasttime = 0;
    timer_pauseTimes = 0;
    timer_currentCount = 0;
    if (timer_beginDelayTime > 0) {
        timer_isDelay = true;
    }
}

float Timer::GetTimerLeftTimes() const {
    if (!timer_running) {
        return 0;
    }
    if (timer_lasttime == 0) {
        return timer_delay;
    }
    const float left = timer_delay - (scene().time() - timer_lasttime);
    return left < 0 ? 0 : left;
}

void Timer::ClearTimerEventPara() {
    udateEventData = nullptr;
    completedEventData = nullptr;
    updatePara = nullptr;
    completePara = nullptr;
}

void Timer::Dispose() {
    stop();
    ClearTimerEventPara();
    clearEvents();
    Sprite::Dispose();
}

void Timer::LateUpdate() {
    if (!timer_running) {
        return;
    }
    const float now = scene().time();
    if (timer_lasttime == 0) {
        timer_lasttime = now;
    }
    if (timer_isDelay) {
        // The first step is measured from the frame after the delay ended.
        if (now - timer_lasttime >= timer_beginDelayTime) {
            timer_lasttime = 0;
            timer_isDelay = false;
        }
        return;
    }
    if (timer_type == TIMER_LOOP_TIMES) {
        StepRepeating(now);
    } else if (timer_type == TIMER_ONELOOP_UPDATE) {
        StepProgress(now);
    }
}

void Timer::StepRepeating(float now) {
    if (now - timer_lasttime < timer_delay) {
        return;
    }
    // The base moves to now, so a late frame gives one tick and its lateness is not made up. Both
    // fields change before the dispatch, so a reset made by a handler stands.
    timer_lasttime = now;
    ++timer_currentCount;
    // With a repeat count of 3, two TIMER events are sent and the third tick sends only
    // TIMER_COMPLETE.
    if (timer_repeatCount != TIMER_ENDLESS && timer_currentCount >= timer_repeatCount) {
        Complete();
        return;
    }
    if (updatePara) {
        if (!udateEventData) {
            udateEventData = std::make_shared<TimerEvent>(updatePara);
        }
        dispatch(TimerEvent::TIMER, engine::Variant(udateEventData));
    } else {
        dispatch(TimerEvent::TIMER);
    }
}

void Timer::StepProgress(float now) {
    const float elapsed = now - timer_lasttime;
    // Tested before dividing, so a delay of 0 completes at once and raw stays below 1. No final
    // TIMER with full progress is sent; handlers finish on TIMER_COMPLETE.
    if (elapsed >= timer_delay) {
        Complete();
        return;
    }
    const float raw = elapsed / timer_delay;
    const float fraction = _easetype == EaseType::linear ? raw : ApplyEasing(0, 1, raw);
    if (!updatePara) {
        updatePara = std::make_shared<engine::ParamMap>();
    }
    if (!udateEventData) {
        udateEventData = std::make_shared<TimerEvent>(updatePara);
    }
    // Writes into the caller's own map when one was given as updatePara.
    updatePara->Set("Percent", fraction);
    dispatch(TimerEvent::TIMER, engine::Variant(udateEventData));
}

void Timer::Complete() {
    // Stopped before the dispatch, so that a handler may start the timer again.
    stop();
    if (completePara) {
        if (!completedEventData) {
            completedEventData = std::make_shared<TimerEvent>(completePara);
        }
        dispatch(TimerEvent::TIMER_COMPLETE, engine::Variant(completedEventData));
    } else {
        dispatch(TimerEvent::TIMER_COMPLETE);
    }
}

}  // namespace Norvane::Core::Utils
