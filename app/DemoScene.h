#pragma once

namespace engine {
class Node;
class Scene;
class HeadlessBackend;
}  // namespace engine

// A small scene that exercises the engine until the game itself runs in this executable: paws that
// can be pressed, tweens, waiting routines, destruction and respawn, all drawn from the seeded random
// source and written to the log, so that two runs with one seed log the same lines.
class DemoScene {
  public:
    explicit DemoScene(engine::Scene& scene);

    // Headless runs press a random paw now and then, as a player would.
    void ScriptPointer(engine::Scene& scene, engine::HeadlessBackend& backend) const;
};
