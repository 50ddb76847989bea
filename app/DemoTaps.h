#pragma once

namespace engine {
class HeadlessBackend;
class Scene;
}  // namespace engine

// The taps a headless `--demo` run makes on its own, as a player would, at fixed frames: the next
// arrow, the previous arrow, then the current level's thumbnail, which starts that level. Their frames
// and points depend on nothing but the layout, so two runs with one seed log the same lines.
class DemoTaps {
  public:
    // Queues the press and release of a tap due in the next frame.
    static void ScriptPointer(engine::Scene& scene, engine::HeadlessBackend& backend);
};
