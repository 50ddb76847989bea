#include <iostream>
#include <random>

#include "app/AnalyseCommand.h"
#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Log.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kDefaultHeadlessFrames = 1000;

int RunHeadless(const AppOptions& options, std::uint64_t seed) {
    engine::ManualClock clock(1.0 / 60.0);
    engine::SystemCalendar calendar;
    engine::Scene scene(clock, calendar);
    engine::HeadlessBackend backend(options.width, options.height);
    scene.SetScreenSize(options.width, options.height);
    engine::Log::Info("twinpaws: headless " + std::to_string(options.width) + "x" +
                      std::to_string(options.height) + ", seed " + std::to_string(seed));
    DemoScene demo(scene);
    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    for (int frame = 0; frame < frames && backend.BeginFrame(scene); ++frame) {
        scene.RunFrame();
        backend.EndFrame(scene);
        demo.ScriptPointer(scene, backend);
    }
    engine::Log::Info("twinpaws: ran " + std::to_string(clock.frameCount()) + " frames");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = CommandLine::Parse(argc, argv, std::cerr);
    if (!options) {
        return 2;
    }
    if (options->help) {
        CommandLine::PrintUsage(std::cout);
        return 0;
    }
    if (options->analyseFile) {
        return RunAnalyseCommand(*options->analyseFile, std::cout, std::cerr);
    }
    const std::uint64_t seed = options->seed.value_or(std::random_device{}());
    engine::Random::Shared().Seed(seed);
    if (!options->headless) {
        engine::Log::Info("twinpaws: this build has no window backend yet; running headless");
    }
    return RunHeadless(*options, seed);
}
