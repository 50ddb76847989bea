#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/scene/Scene.h"
#include "engine/web/WebBackend.h"
#include "game/PlayTrace.h"

// One run of the game in the page, stepped by the page's animation frames. A run of a given length
// (--frames) steps exact frames of 1/60 s, as a headless run does, so that the same seed and frame
// count write the same trace; it steps as many of them as fit in an animation frame and draws the last.
// Any other run plays on real time, a frame per animation frame, until the tab closes. The data folder
// is the browser's storage, and the preference store flushes it after every commit.
class WebRun {
  public:
    // The page's assets, packed into the build.
    static constexpr const char* kAssets = "/assets";

    // Null, with a log line, when the page cannot show the game.
    static std::unique_ptr<WebRun> Start(const AppOptions& options, std::uint64_t seed);
    ~WebRun();
    WebRun(const WebRun&) = delete;
    WebRun& operator=(const WebRun&) = delete;

    // Runs the frames of one animation frame; false once the run is over.
    bool Step();

  private:
    explicit WebRun(const AppOptions& options);
    // One frame of the game, as the desktop's loop runs it.
    bool RunFrame();

    AppOptions options_;
    engine::DataFolder data_;
    std::unique_ptr<engine::PreferenceStore> preferences_;
    engine::AtlasCatalog catalog_;
    std::unique_ptr<engine::WebBackend> backend_;
    std::unique_ptr<engine::Clock> clock_;
    std::unique_ptr<engine::Calendar> calendar_;
    std::optional<PlayTrace> trace_;
    std::unique_ptr<engine::Scene> scene_;
    int frame_ = 0;  // frames run
    bool presented_ = false;
};
