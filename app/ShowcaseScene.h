#pragma once

namespace engine {
class AtlasCatalog;
class HeadlessBackend;
class Scene;
}  // namespace engine

// The scene this executable shows until the game's own pages run in it: every drawing feature the
// game needs, on the engine's own primitives and the baked assets. The tile set in a grid (a tap
// selects a tile and plays a sound), both fonts with a line of text, the three digit sets, the playing
// heart and burst strips, a button that shows its pressed frame, and a crackling line drawn after
// render. What happens is written to the log, so two runs with one seed log the same lines.
class ShowcaseScene {
  public:
    ShowcaseScene(engine::Scene& scene, const engine::AtlasCatalog& catalog);

    // Headless runs tap a random tile now and then, and the button, as a player would.
    void ScriptPointer(engine::Scene& scene, engine::HeadlessBackend& backend) const;
};
