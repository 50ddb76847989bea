#pragma once

namespace engine {

class Scene;

// What runs the scene's frames: it feeds the scene its screen size, pointer and application events,
// then shows (or records) what the frame drew and plays its sounds.
class Backend {
  public:
    virtual ~Backend() = default;

    // Before a frame: hand the scene its events. False when the user asked to quit.
    virtual bool BeginFrame(Scene& scene) = 0;
    // After a frame: present the draw list and play the frame's audio commands.
    virtual void EndFrame(Scene& scene) = 0;
};

}  // namespace engine
