/*
 * Flies a number along two splines, one for x and one for y, under the control of a child timer.
 * init picks the curve and packs the end point and the look options into one parameter map, which
 * the timer hands back with its events. OnMoveFonting places and styles the number from the map's
 * "Percent", and OnMoveFontComplete puts it on the end point and calls Land. Land sends the points
 * and then disposes the object.
 */
#include "game/FlyScore_style.h"

#include <algorithm>
#include <string>

#include "core/display/CoordinateSystem.h"
#include "core/events/EventData.h"
#include "core/events/EventHandlerFunction.h"
#include "core/utils/TimerEvent.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Events::DataEventHandlerFunction;
using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventData;
using Norvane::Core::Utils::Point;
using Norvane::Core::Utils::Timer;
using Norvane::Core::Utils::TimerEvent;

namespace {

// The swing key lies 1.02 (x) and 1.04 (y) times the span back from the target, give or take 0.2.
constexpr float kSwingX = 1.02f;
constexpr float kSwingY = 1.04f;
constexpr float kSwingSpread = 0.2f;
// A number in flight keeps this far inside the visible design area (design units): the swing would
// carry the numbers of the board's edge tiles off the screen.
constexpr float kEdgeMargin = 16;

// For an extent of 480 the result lies between 16 and 464. The extent must be at least twice the
// margin, or the bounds given to std::clamp would cross.
float InView(float value, float extent) {
    return std::clamp(value, kEdgeMargin, extent - kEdgeMargin);
}

// The clip height counts once it is above 0; until then the design height stands in for it.
float VisibleHeight() {
    return CoordinateSystem::Flash_Clip_height > 0 ? CoordinateSystem::Flash_Clip_height
                                                   : CoordinateSystem::Flash_DesignHeight;
}

// An option that holds no number yields the fallback, so callers may leave out whatever they don't
// need.
float Number(const engine::ParamMap& para, const std::string& key, float fallback) {
    return para.Get(key).AsNumber().value_or(fallback);
}

// Just a stored bool of true turns a look on; a value of another type reads as false.
bool Flag(const engine::ParamMap& para, const std::string& key) {
    const bool* value = para.Get(key).TryGet<bool>();
    return value != nullptr && *value;
}

}  // namespace

void FlyScore_style::init(int score, const Point& b_pos, const Point& e_pos,
                          const std::shared_ptr<engine::ParamMap>& Para2) {
    Score = score;
    if (GameScoreScript* shown = Txt.get()) {
        shown->init();
        shown->setNumber(score);
    } else {
        engine::Log::Warning("flying score has no number display");
    }
    const engine::ParamMap none;
    // `options` is a reference, so `none` has to be a named local that lives as long as it does.
    const engine::ParamMap& options = Para2 ? *Para2 : none;
    const float a = Number(options, "maxTime", kDefaultMaxTime);
    const float b = Number(options, "delay", 0);

    // The turn and the swing only change the look; the flight's time depends on neither.
    engine::Random& look = engine::Random::Cosmetic();
    const float angle = look.Range(0.0f, 2.0f);
    const float d = Point::distance(b_pos, e_pos);
    const float r2 = look.Range(-kSwingSpread, kSwingSpread);
    const float r3 = look.Range(-kSwingSpread, kSwingSpread);
    const float visibleHeight = CoordinateSystem::Flash_Clip_height > 0
                                    ? CoordinateSystem::Flash_Clip_height
                                    : CoordinateSystem::Flash_DesignHeight;
    // The middle point lies near the start, often behind it, which makes the number swing back
    // first. From x = 100 to 400 with r2 = 0 it is 400 - 300 * 1.02 = 94; r2 = 0.2 moves it to 34
    // and r2 = -0.2 to 154.
    spX = Spline(
        b_pos.x(),
        InView(e_pos.x() + (b_pos.x() - e_pos.x()) * (kSwingX + r2), CoordinateSystem::Flash_DesignWidth),
        e_pos.x());
    spY = Spline(b_pos.y(), InView(e_pos.y() + (b_pos.y() - e_pos.y()) * (kSwingY + r3), visibleHeight),
                 e_pos.y());

    const auto para = engine::ParamMap::Make({{"endX", e_pos.x()},
                                              {"endY", e_pos.y()},
                                              {"angle", angle},
                                              {"c_size", Flag(options, "c_size")},
                                              {"c_alpha", Flag(options, "c_alpha")},
                                              {"c_rotation", Flag(options, "c_rotation")}});
    // Both kinds of event carry the same map, so the end point and the look flags reach the two
    // handlers without being kept as members.
    const auto timerOptions = engine::ParamMap::Make({{"updatePara", para}, {"completePara", para}});
    if (b > 0) {
        timerOptions->Set("delay", b);
    }
    // With "maxTime" 1, a distance of 1 gives 0.25 and is raised to 0.4, 3 gives 0.75, and 4 or
    // more gives the full 1. The outer min comes last, so a "maxTime" below 0.4 wins over the
    // shortest flight.
    const float duration = std::min(std::max(a * d * kSecondsPerDesignUnit, kShortestFlight), a);

    if (!moving2) {
        engine::Node& holder = scene().CreateNode("moving2", &node());
        Timer& timer = holder.AddComponent<Timer>();
        addChild(&timer);
        moving2 = &timer;
    }
    moving2->init(Timer::TIMER_ONELOOP_UPDATE, duration, 1, timerOptions);
    SetFlashPostion(b_pos.x(), b_pos.y());
    moving2->addEventListener(TimerEvent::TIMER,
                              DataEventHandlerFunction::Of<&FlyScore_style::OnMoveFonting>(*this));
    moving2->addEventListener(TimerEvent::TIMER_COMPLETE,
                              DataEventHandlerFunction::Of<&FlyScore_style::OnMoveFontComplete>(*this));
    moving2->start();
}

void FlyScore_style::OnMoveFonting(Event& e) {
    const auto para = TimerEvent::ParaOf(e);
    if (para == nullptr) {
        return;
    }
    const float P = Number(*para, "Percent", 0);
    // The splines hold the start and end points unclamped, so the place is clamped again on each
    // tick.
    SetFlashPostion(InView(spX.getPoint(P), CoordinateSystem::Flash_DesignWidth),
                    InView(spY.getPoint(P), VisibleHeight()));
    if (Flag(*para, "c_size")) {
        // At P = 0.5 with MaxScale 0.8 this is 0.9. The alpha takes the same value, so the number
        // fades no further than MaxScale.
        const float shrunk = 1 - P * (1 - MaxScale);
        setScale(shrunk);
        if (Flag(*para, "c_alpha")) {
            setAlpha(shrunk);
        }
    }
    if (Flag(*para, "c_rotation")) {
        // The factor 1 - 2 * angle runs from 1 down towards -3 as the angle goes from 0 to 2, so
        // the full turn lies between 90 and -270 degrees; an angle of 0.5 gives none.
        setRotation(P * (1 - 2 * Number(*para, "angle", 0)) * 90);
    }
}

void FlyScore_style::OnMoveFontComplete(Event& e) {
    const auto para = TimerEvent::ParaOf(e);
    if (Timer* timer = moving2.get()) {
        timer->ClearTimerEventPara();
        timer->Dispose();
    }
    moving2 = nullptr;
    if (para != nullptr) {
        // The end point is set without the margin of the flight, so a target near the screen's
        // edge is still met exactly. A coordinate absent from the map leaves the number where it
        // is on that axis.
        SetFlashPostion(Number(*para, "endX", x()), Number(*para, "endY", y()));
    }
    setScale(MaxScale);
    Land();
}

void FlyScore_style::Land() {
    if (deleted()) {
        return;
    }
    // The event has to go out before Dispose, which clears the listeners that receive it.
    dispatchEvent(Event::FLY_SCORE_END, engine::Variant(std::make_shared<EventData>(engine::Variant(Score))));
    Dispose();
}

void FlyScore_style::Dispose() {
    if (deleted()) {
        return;
    }
    clearEvents();
    if (Timer* timer = moving2.get()) {
        timer->Dispose();
    }
    moving2 = nullptr;
    DisplayObjectContainer::Dispose();
}
