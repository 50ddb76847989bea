/*
 * Shows the new number at once, then scales the display's node up and back down by the engine
 * clock, not by a count of frames. Change resets the pulse and registers UpdateTween, which runs
 * the growing half, then the shrinking half, and then removes itself. A change during a pulse
 * starts again with the growing half.
 */
#include "numbers/SaleTweenNum.h"

#include <algorithm>

#include "core/events/Event.h"
#include "core/events/EventHandlerFunction.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "numbers/GameScoreScript.h"

using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventHandlerFunction;

namespace {

void ScaleDisplay(GameScoreScript* display, float scale) {
    if (display != nullptr) {
        display->node().setLocalScale({scale, scale, scale});
    }
}

}  // namespace

SaleTweenNum::SaleTweenNum() {
    Name = "SaleTweenNum";
    setFramespeed(kPeriod);
}

float SaleTweenNum::linear(float start, float end, float value) {
    return start + (end - start) * std::clamp(value, 0.0f, 1.0f);
}

void SaleTweenNum::Change(const engine::ParamMap& Value) {
    score = static_cast<int>(Value.Get("Score").AsNumber().value_or(0));
    // A change in the middle of a pulse lays the digits out at the display's own size: laid out while
    // enlarged, they would stay crowded once the pulse is over.
    ScaleDisplay(Target.get(), 1);
    ShowScore();
    SaleCurTime = 0;
    DoBack = false;
    addEventListener(Event::ENTER_FRAME, EventHandlerFunction::Of<&SaleTweenNum::UpdateTween>(*this));
}

void SaleTweenNum::UpdateTween() {
    const float now = scene().time();
    // The first frame of each half sets its start time, so `elapsed` begins at 0 there.
    if (SaleCurTime == 0) {
        SaleCurTime = now;
    }
    const float elapsed = now - SaleCurTime;
    if (elapsed < SaledoTime) {
        // At 0.15 s of 0.3 the fraction is 0.5 and the scale is 1.25 in either half.
        const float fraction = elapsed / SaledoTime;
        ScaleDisplay(Target.get(),
                     1 + (DoBack ? linear(kGrowth, 0, fraction) : linear(0, kGrowth, fraction)));
        return;
    }
    if (!DoBack) {
        DoBack = true;
        SaleCurTime = 0;
        return;
    }
    // The last shrinking frame stops short of the end, at about 1.017 for 0.29 s, so size 1 is set
    // here.
    ScaleDisplay(Target.get(), 1);
    removeEventListener(Event::ENTER_FRAME, EventHandlerFunction::Of<&SaleTweenNum::UpdateTween>(*this));
}
