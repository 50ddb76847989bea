/*
 * Counts down the play time and shows it as a shrinking fill with a heart at its end. Two loops
 * share _timer: the step timer lowers it in UpdateTimeHandler and reports when it has run out,
 * while updateBar eases the fill towards _timer / allTime each frame. Bonuses and penalties change
 * just _timer, and the fill follows. init must come before start, since it makes the step timer.
 */
#include "game/GameTimer.h"

#include <algorithm>

#include "core/display/IPage.h"
#include "core/events/Event.h"
#include "core/events/EventHandlerFunction.h"
#include "core/utils/TimerEvent.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Utils::Timer;
using Norvane::Core::Utils::TimerEvent;

namespace {

constexpr const char* kHeartLayer = engine::DesignSpace::kGroundLayer;

// Adding and removing both build the handler here, so a removal names the same method and object
// as the addition.
EventHandlerFunction StepHandler(GameTimer& bar) {
    return EventHandlerFunction::Of<&GameTimer::UpdateTimeHandler>(bar);
}

EventHandlerFunction FrameHandler(GameTimer& bar) {
    return EventHandlerFunction::Of<&GameTimer::updateBar>(bar);
}

}  // namespace

void GameTimer::init() {
    if (MaskObject) {
        addChild(MaskObject.get());
    } else {
        engine::Log::Warning("GameTimer: no fill");
    }
    if (!UpdateTimer) {
        Timer& timer = node().scene().CreateNode("UpdateTimer", &node()).AddComponent<Timer>();
        addChild(&timer);
        UpdateTimer = &timer;
    }
    if (Norvane::Core::Display::MovieClip* heart = Heart.get()) {
        addChildSort(heart, kHeartLayer, kHeartOrder);
        heart->setX(time_width);
        heart->init(1, kHeartFrames, false, true,
                    engine::ParamMap::Make({{"start", true}, {"speed", kHeartSpeed}}));
    } else {
        engine::Log::Warning("GameTimer: no heart");
    }
}

void GameTimer::start(float startTime, float timeSpeed, float _allTime) {
    // Has to precede the assignments below, because stopTime sets _timer to 0. It also empties the
    // fill, which then grows to the starting level by easing.
    stopTime();
    _isPause = false;
    _timer = startTime;
    // timeSpeed is in milliseconds and the timer takes seconds: 50 becomes 0.05.
    timerStep = timeSpeed / 1000;
    allTime = _allTime;
    removeEventListener(Event::ENTER_FRAME, FrameHandler(*this));
    addEventListener(Event::ENTER_FRAME, FrameHandler(*this));
    Timer* timer = UpdateTimer.get();
    if (timer == nullptr) {
        engine::Log::Warning("GameTimer: started before init");
        return;
    }
    timer->ClearTimerEventPara();
    timer->init(Timer::TIMER_LOOP_TIMES, timerStep, Timer::TIMER_ENDLESS);
    timer->removeEventListener(TimerEvent::TIMER, StepHandler(*this));
    timer->addEventListener(TimerEvent::TIMER, StepHandler(*this));
    timer->start();
}

// Takes the step listener off but leaves the timer itself as it is.
void GameTimer::StopStepping() {
    if (Timer* timer = UpdateTimer.get()) {
        timer->removeEventListener(TimerEvent::TIMER, StepHandler(*this));
    }
}

void GameTimer::stopTime() {
    _timer = 0;
    if (MaskObject) {
        MaskObject->setScaleX(kEmptyScale);
    }
    PlaceHeart(kEmptyScale);
    removeEventListener(Event::ENTER_FRAME, FrameHandler(*this));
    // An ended bar takes no more steps: a step on the emptied bar would report a time-out.
    StopStepping();
    if (Timer* timer = UpdateTimer.get()) {
        timer->ClearTimerEventPara();
    }
}

void GameTimer::pause() {
    if (Timer* timer = UpdateTimer.get()) {
        // The flag also halts the easing in updateBar, so the fill stands still along with the
        // countdown.
        _isPause = true;
        timer->stop();
    }
}

void GameTimer::unPause() {
    if (Timer* timer = UpdateTimer.get()) {
        _isPause = false;
        timer->start();
    }
}

// The bonus is capped at kMaxBonus first and the sum at allTime second: with 58 left of 60, a
// bonus of 5 within the cap ends at 60.
void GameTimer::addTime(float ary) {
    _timer = std::min(allTime, _timer + std::min(ary, kMaxBonus));
}

// Stops at 0 without reporting; the next step finds the time used up and sends the time-out.
void GameTimer::subTime(float ary) {
    _timer = std::max(_timer - ary, 0.0f);
}

void GameTimer::UpdateTimeHandler() {
    // The test comes before the subtraction, so the time-out is sent one step after _timer reaches
    // 0 or falls below it. A bonus that lifts it above 0 in between keeps the game going.
    if (_timer > 0) {
        _timer -= Sceond_cha;
        return;
    }
    // Unhooked before the message goes out, so one run reports its end once, and a start made in
    // response keeps its new listener.
    StopStepping();
    Norvane::Core::Display::IPage* page = root();
    if (page == nullptr) {
        engine::Log::Warning("GameTimer: time is up but the bar is on no page");
        return;
    }
    page->node().SendMessage(kTimeOutMessage);
}

void GameTimer::updateBar() {
    if (_isPause || !MaskObject) {
        return;
    }
    const float shown = MaskObject->scaleX();
    // Covers a fixed share of the remaining gap per frame: a share of 0.1 would take a fill of 1
    // to 0.95 when the target is 0.5. allTime is the divisor, so start needs a total above 0.
    const float eased = shown + (_timer / allTime - shown) * kEaseShare;
    MaskObject->setScaleX(eased);
    PlaceHeart(eased);
}

void GameTimer::PlaceHeart(float fraction) {
    if (Heart && MaskObject) {
        // The heart sits on the fill's moving end: with the fill at x = 10, a time_width of 200
        // and a fraction of 0.5, it stands at 110.
        Heart->setX(MaskObject->x() + time_width * fraction);
    }
}

void GameTimer::Dispose() {
    if (deleted()) {
        return;
    }
    StopStepping();
    if (Timer* timer = UpdateTimer.get()) {
        timer->Dispose();
    }
    UpdateTimer = nullptr;
    clearEvents();
    DisplayObjectContainer::Dispose();
}
