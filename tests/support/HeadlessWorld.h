#pragma once

#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Scene.h"

namespace engine {
class Camera;
}

// A scene on the headless backend with a manual clock, a fixed calendar and a captured log: tests
// advance exact frames, press the screen and read the log.
class HeadlessWorld {
  public:
    explicit HeadlessWorld(int screenWidth = 480, int screenHeight = 800, double frameDelta = 1.0 / 60.0);

    engine::ManualClock clock;
    engine::FixedCalendar calendar;
    engine::CaptureLog log;
    engine::Scene scene;
    engine::HeadlessBackend backend;

    // Runs n whole frames through the backend.
    void Frames(int n = 1);

    // Pointer events at screen pixels, delivered in the next frame.
    void Press(float x, float y) { backend.QueuePointer({engine::PointerEvent::Type::Down, x, y}); }
    void Move(float x, float y) { backend.QueuePointer({engine::PointerEvent::Type::Move, x, y}); }
    void Release(float x, float y) { backend.QueuePointer({engine::PointerEvent::Type::Up, x, y}); }
    // Press in one frame and release in the next, at the screen point over a world point.
    void TapWorld(float x, float y);

    // A camera at the origin showing 8 world units vertically (4.8 across at the default screen).
    engine::Camera& AddCamera(float orthographicSize = 4);
};
