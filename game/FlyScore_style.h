#pragma once

#include <memory>

#include "core/display/DisplayObjectContainer.h"
#include "core/events/Event.h"
#include "core/utils/Point.h"
#include "core/utils/Timer.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Ref.h"
#include "game/Spline.h"
#include "numbers/GameScoreScript.h"

// The points of a removed tile, flying along a curve to the score display. The points are only
// reported on landing, once, by Event::FLY_SCORE_END with an EventData whose `data` holds them (an
// int); a flying score disposed before it lands reports nothing.
class FlyScore_style : public Norvane::Core::Display::DisplayObjectContainer {
  public:
    static constexpr float kDefaultMaxTime = 1;
    // A flight takes "maxTime" times a quarter second per design unit, within 0.4 s and "maxTime".
    static constexpr float kSecondsPerDesignUnit = 0.25f;
    static constexpr float kShortestFlight = 0.4f;

    FlyScore_style() = default;

    // Editor data: the number shown.
    engine::Ref<GameScoreScript> Txt;
    engine::Ref<Norvane::Core::Utils::Timer> moving2;
    Spline spX;
    Spline spY;
    // Scale on landing, and the scale the number shrinks to in flight with "c_size".
    float MaxScale = 0.8f;
    int Score = 0;

    // Flies `score` points from b_pos to e_pos (design units). Options: "maxTime" (seconds, 1),
    // "delay" (start delay, seconds, 0), and the looks of the flight, all false: "c_size" (the number
    // shrinks to MaxScale), "c_alpha" (with "c_size": it fades as it shrinks), "c_rotation" (it turns).
    void init(int score, const Norvane::Core::Utils::Point& b_pos, const Norvane::Core::Utils::Point& e_pos,
              const std::shared_ptr<engine::ParamMap>& Para2);
    void OnMoveFonting(Norvane::Core::Events::Event& e);
    // Lands exactly on the end point at MaxScale, reports the points and disposes the flying score.
    void OnMoveFontComplete(Norvane::Core::Events::Event& e);
    // Reports the points at once, wherever the flight is, and disposes the flying score: points that
    // were earned are credited even when their flight is cut short.
    void Land();
    void Dispose() override;
};
