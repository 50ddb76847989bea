#pragma once

#include <vector>

#include "core/display/DisplayObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class AtlasCatalog;
class HeadlessBackend;
class Scene;
}  // namespace engine

// The scene `--showcase` shows: every drawing feature the game needs, built from the framework's display
// objects on the baked assets. The tile set in a grid (a tap selects a tile and plays a sound), both
// fonts with a line of text, the three digit sets, the playing heart and burst clips, a button that
// shows its pressed frame, and a crackling line drawn after render through the screen adaptation. What
// happens is written to the log, so two runs with one seed log the same lines.
class ShowcaseScene {
  public:
    ShowcaseScene(engine::Scene& scene, const engine::AtlasCatalog& catalog);

    // Headless runs tap a random tile now and then, and the button, as a player would.
    void ScriptPointer(engine::Scene& scene, engine::HeadlessBackend& backend) const;

  private:
    // What a scripted tap may hit: the tiles by kind, then the button.
    std::vector<engine::Ref<Norvane::Core::Display::DisplayObject>> tapTargets_;
};
