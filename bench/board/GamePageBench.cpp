// The cost of one headless frame of the game page in play: 80 tiles, the time bar, link lines during
// their flash and flying scores, with the bot touching pairs through the pointer as a player would.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "content/StageTemplates.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/MainPage.h"
#include "pages/PageEffectsManager.h"
#include "pages/RunState.h"
#include "services/GameData.h"
#include "services/publicMethods.h"

namespace {

// The seconds between the bot's touches: quick enough that a link flash or a flying score is on
// screen most of the time.
constexpr float kTouchEverySeconds = 0.1f;

// Play writes a log line for every odd state it skips; the benchmark measures frames, not the terminal.
class DiscardedLog final : public engine::LogSink {
  public:
    DiscardedLog() : previous_(engine::Log::SetSink(this)) {}
    ~DiscardedLog() override { engine::Log::SetSink(previous_); }
    DiscardedLog(const DiscardedLog&) = delete;
    DiscardedLog& operator=(const DiscardedLog&) = delete;
    void Write(const engine::LogLine&) override {}

  private:
    engine::LogSink* previous_;
};

std::filesystem::path FreshFolder() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("twinpaws-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The game on the headless backend at 720 x 1280, played by the bot from the menu's PLAY on.
struct PlayedGame {
    PlayedGame()
        : folder(FreshFolder()),
          data(folder),
          preferences(data.preferencesFile()),
          scene(clock, calendar),
          backend(720, 1280) {
        engine::Random::SeedStreams(1);
        calendar.SetUtc(2026, 12, 1, 10);
        publicMethods::Attach(&preferences, &calendar);
        scene.SetScreenSize(720, 1280);
        GameStage& stage = content::StageTemplates::BuildGame(scene, data);
        scene.CreateNode("Autoplay").AddComponent<Autoplay>(stage, kTouchEverySeconds);
        this->stage = &stage;
    }
    ~PlayedGame() {
        publicMethods::Attach(nullptr, nullptr);
        RunState::Reset();
        std::filesystem::remove_all(folder);
    }
    void Frame() {
        backend.BeginFrame(scene);
        scene.RunFrame();
        backend.EndFrame(scene);
    }
    MainPage* page() const {
        return stage->pageManager ? dynamic_cast<MainPage*>(stage->pageManager->CurGameView.get()) : nullptr;
    }

    std::filesystem::path folder;
    engine::DataFolder data;
    engine::PreferenceStore preferences;
    engine::ManualClock clock{1.0 / 60.0};
    engine::FixedCalendar calendar;
    engine::Scene scene;
    engine::HeadlessBackend backend;
    GameStage* stage = nullptr;
};

void BM_GamePageFrameInPlay(benchmark::State& state) {
    const DiscardedLog quiet;
    PlayedGame game;
    // Into the game page and past the level tip.
    for (int frame = 0; frame < 600 && !(game.page() != nullptr && game.page()->isPlay()); ++frame) {
        game.Frame();
    }
    if (game.page() == nullptr || !game.page()->isPlay()) {
        state.SkipWithError("the bot did not reach play");
        return;
    }
    std::int64_t flashFrames = 0;
    for (auto _ : state) {
        game.Frame();
        flashFrames += Norvane::Core::Display::ScreenAdaptation::canDraw ? 1 : 0;
    }
    state.counters["frames_with_link_line"] =
        benchmark::Counter(static_cast<double>(flashFrames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GamePageFrameInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
