#pragma once

#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Scene;

// Writes down everything a run receives, as an input script that replays it: the scene's pointer and
// key queues and its lifecycle report each event as it arrives, and the scene reports the length of
// every frame it runs (a step line only when it changes). Pointer events are kept in design units,
// through the main camera, so the recording replays at any screen size.
class InputRecorder {
  public:
    explicit InputRecorder(const Scene& scene) : scene_(scene) {}

    void Pointer(const PointerEvent& event);
    void KeyPressed(Key key);
    // A change of the window: focus lost or gained, minimise, restore or quit.
    void Window(InputAction::Kind kind);
    // The frame that just started has its length from the clock.
    void FrameStarted();

    // The recording so far: up to its quit, or with an end line at the frame about to run.
    std::string Text() const;

  private:
    InputAction At(InputAction::Kind kind) const;

    const Scene& scene_;
    InputScript recording_;
};

}  // namespace engine
