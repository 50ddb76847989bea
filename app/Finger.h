#pragma once

#include <deque>

#include "engine/base/Vec3.h"
#include "engine/input/PointerEvent.h"

namespace engine {
class Scene;
}

// A scripted finger on the scene's real pointer path: gestures at world points are queued and handed to
// the scene one pointer event a frame (through FingerTouch), placed on the screen through the main
// camera, as a finger's touches would arrive.
class Finger {
  public:
    // A drag moves the finger in this many steps, a frame each, between its press and its release.
    static constexpr int kDragSteps = 6;

    void Tap(engine::Vec3 world);
    void Drag(engine::Vec3 from, engine::Vec3 to);
    // The parts of a drag, for a gesture held between its moves and its release.
    void Press(engine::Vec3 world);
    void MoveAcross(engine::Vec3 from, engine::Vec3 to);
    void Release(engine::Vec3 world);

    bool idle() const { return touches_.empty(); }
    // Hands the next queued event to the scene; false when none was queued.
    bool Step(engine::Scene& scene);

  private:
    struct Touch {
        engine::PointerEvent::Type type;
        engine::Vec3 world;
    };

    std::deque<Touch> touches_;
};
