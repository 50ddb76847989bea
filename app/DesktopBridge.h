#pragma once

class AndroidChannel;

namespace engine {
class Backend;
class Scene;
}  // namespace engine

// The desktop's answer to the phone bridge for the game's run: a DesktopChannel on a node of its own,
// with the build's web pages and the leaderboard window's template, reaching the desktop through the
// run's backend (which must outlive the scene). The bridge takes the channel from
// AndroidInterface::currentActivity, which the run sets to what Create returns.
class DesktopBridge {
  public:
    static constexpr const char* kNodeName = "DesktopChannel";

    static AndroidChannel& Create(engine::Scene& scene, engine::Backend& backend);
};
