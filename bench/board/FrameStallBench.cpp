// How long the frames of seeded autoplay take while the preference store writes a real file, with its
// writer inline (every commit and sync on the frame) and on its own thread: the frames over 4 ms, the
// longest frame, and the frames in which the frame thread blocked (gave up the processor to wait: on
// the disk, or a lock), which, unlike the times, a busy machine does not blur. 1,000 frames by
// default; TWINPAWS_STALL_FRAMES=20000 plays the full run.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "app/Autoplay.h"
#include "bench/support/BenchGame.h"
#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/scene/Node.h"
#include "pages/GameStage.h"

namespace {

// The bot's pace of the game's own --autoplay.
constexpr float kAutoplayDelaySeconds = 0.7f;
constexpr double kSlowFrameMs = 4.0;

// How often the calling thread has given up the processor to wait so far.
long WaitsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

int FramesToPlay() {
    const char* frames = std::getenv("TWINPAWS_STALL_FRAMES");
    const int asked = frames != nullptr ? std::atoi(frames) : 0;
    return asked > 0 ? asked : 1000;
}

void BM_AutoplayFrameStalls(benchmark::State& state) {
    const auto writer =
        state.range(0) == 1 ? engine::BackgroundWriter::Kind::Thread : engine::BackgroundWriter::Kind::Inline;
    state.SetLabel(writer == engine::BackgroundWriter::Kind::Thread ? "writer thread" : "inline writer");
    // Play writes a log line for every odd state it skips; the benchmark measures frames, not the terminal.
    const engine::CaptureLog quiet;
    const int frames = FramesToPlay();
    int slowFrames = 0;
    int blockedFrames = 0;
    double longestMs = 0;
    for (auto _ : state) {
        BenchGame game(writer);
        game.scene.CreateNode("Autoplay").AddComponent<Autoplay>(*game.stage, kAutoplayDelaySeconds);
        for (int frame = 0; frame < frames; ++frame) {
            const long waits = WaitsSoFar();
            const auto start = std::chrono::steady_clock::now();
            game.Frame();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            blockedFrames += WaitsSoFar() > waits ? 1 : 0;
            slowFrames += ms > kSlowFrameMs ? 1 : 0;
            longestMs = std::max(longestMs, ms);
        }
    }
    state.counters["frames"] = frames;
    state.counters["frames_over_4ms"] = slowFrames;
    state.counters["frames_blocked"] = blockedFrames;
    state.counters["longest_frame_ms"] = longestMs;
}
BENCHMARK(BM_AutoplayFrameStalls)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
