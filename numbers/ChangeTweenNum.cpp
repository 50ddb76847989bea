/*
 * Counts a gain up over several frames. A change adds to the amount still pending, picks the step
 * and the frame period from it, and registers the frame handler at once or after a delay. Each
 * step moves part of that amount into `score` and shows it; the step that empties it removes the
 * handler and sends the callback message.
 */
#include "numbers/ChangeTweenNum.h"

#include <algorithm>

#include "core/events/Event.h"
#include "core/events/EventHandlerFunction.h"

using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventHandlerFunction;

namespace {

constexpr int kQuickFrom = 30;
constexpr int kFastFrom = 100;
constexpr int kQuickStep = 15;
constexpr int kFastStep = 30;
// A fast count raises its step only above this amount.
constexpr int kFastStepAbove = 150;

}  // namespace

void ChangeTweenNum::init(GameScoreScript& Target, int tScore, const engine::ParamMap& Value) {
    NumEffect::init(Target, tScore, Value);
    Callback = Value.Get("Callback").AsString().value_or("");
    CallbackTarget = Value.Get("CallbackTarget").AsNode();
    AddScore = 0;
    ShowScore();
}

// A handler still registered finds nothing pending at its next step, removes itself and sends the
// callback.
void ChangeTweenNum::reInit(int initScore) {
    score = initScore;
    AddScore = 0;
    tmp_add = kDefaultStep;
    ShowScore();
}

void ChangeTweenNum::Change(const engine::ParamMap& Value) {
    AddScore += static_cast<int>(Value.Get("Score").AsNumber().value_or(0));
    tmp_add = static_cast<int>(Value.Get("add").AsNumber().value_or(0));
    if (tmp_add == 0) {
        tmp_add = kDefaultStep;
    }
    // With the default step, 20 pending counts by 5 every 0.2 s, and 50 goes 15, 15, 15, 5. An
    // amount of 120 keeps the step of 5 at the fastest period; 151 or more steps by at least 30.
    const int pending = AddScore;
    if (pending < kQuickFrom) {
        setFramespeed(kSlowPeriod);
    } else if (pending < kFastFrom) {
        tmp_add = std::max(tmp_add, kQuickStep);
        setFramespeed(kQuickPeriod);
    } else {
        if (pending > kFastStepAbove) {
            tmp_add = std::max(tmp_add, kFastStep);
        }
        setFramespeed(kFastPeriod);
    }
    // Pauses a running count for the length of the delay; its remainder is already in AddScore.
    StopCounting();
    if (const auto wait = Value.Get("delay").AsNumber()) {
        delay = *wait;
    }
    if (delay > 0) {
        DelayDoHandle();
    } else {
        StartCounting();
    }
}

void ChangeTweenNum::DelayDoHandle() {
    StopRoutine(delayRoutine_);
    delayRoutine_ = WaitSeconds(delay, [this] {
        delayRoutine_ = 0;
        StartCounting();
    });
}

void ChangeTweenNum::ScoreAddScore() {
    if (AddScore > 0) {
        const int step = std::min(tmp_add, AddScore);
        score += step;
        AddScore -= step;
        ShowScore();
    }
    if (AddScore != 0) {
        return;
    }
    // Removed before the message goes out, so a change the receiver starts in reply is not stopped
    // again here.
    StopCounting();
    if (engine::Node* target = CallbackTarget.get(); target != nullptr && !Callback.empty()) {
        target->SendMessage(Callback);
    }
}

void ChangeTweenNum::StartCounting() {
    addEventListener(Event::ENTER_FRAME, EventHandlerFunction::Of<&ChangeTweenNum::ScoreAddScore>(*this));
}

void ChangeTweenNum::StopCounting() {
    removeEventListener(Event::ENTER_FRAME, EventHandlerFunction::Of<&ChangeTweenNum::ScoreAddScore>(*this));
}

void ChangeTweenNum::Dispose() {
    StopRoutine(delayRoutine_);
    delayRoutine_ = 0;
    NumEffect::Dispose();
}
