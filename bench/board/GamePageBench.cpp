// The cost of one headless frame of the game page in play: 80 tiles, the time bar, link lines during
// their flash and flying scores, with the bot touching pairs through the pointer as a player would.

#include <benchmark/benchmark.h>

#include "app/Autoplay.h"
#include "bench/support/BenchGame.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/MainPage.h"
#include "pages/GameStage.h"
#include "pages/PageEffectsManager.h"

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

// The game played by the bot from the menu's PLAY on.
struct PlayedGame : BenchGame {
    PlayedGame() { scene.CreateNode("Autoplay").AddComponent<Autoplay>(*stage, kTouchEverySeconds); }
    MainPage* page() const {
        return stage->pageManager ? dynamic_cast<MainPage*>(stage->pageManager->CurGameView.get()) : nullptr;
    }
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
