#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/AnalyseCommand.h"
#include "app/AssetFolder.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/DemoTaps.h"
#include "app/DesktopBridge.h"
#include "app/OutputPathRule.h"
#include "app/RecordingHeader.h"
#include "app/ServerOption.h"
#include "app/ShowcaseScene.h"
#include "app/Tour.h"
#include "app/TourSteps.h"
#include "content/StageTemplates.h"
#include "content/fonts/BitmapFonts.h"
#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SteppedClock.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "game/MainPage.h"
#include "game/PlayTrace.h"
#include "pages/RunState.h"
#include "services/AndroidInterface.h"
#include "services/UHttp.h"
#include "services/publicMethods.h"

namespace {

constexpr int kDefaultHeadlessFrames = 1000;
// The tour's pictures show one run: this seed and start date unless the command line names others.
constexpr std::uint64_t kTourSeed = 1;
constexpr const char* kTourDate = "2026-12-01T10:00:00Z";

// Writes the captured frame, whole or not at all: the file appears only when there is a picture.
bool WriteScreenshot(const engine::SdlBackend& window, const std::string& path) {
    const engine::RgbaImage image{static_cast<std::uint32_t>(window.capturedWidth()),
                                  static_cast<std::uint32_t>(window.capturedHeight()),
                                  window.capturedPixels()};
    if (image.pixels.empty()) {
        engine::Log::Error("twinpaws: no frame was captured; no screenshot written");
        return false;
    }
    const auto png = engine::PngCodec::Encode(image);
    if (!png || !engine::AtomicFile::Write(path, *png)) {
        engine::Log::Error("twinpaws: cannot write the screenshot " + path);
        return false;
    }
    engine::Log::Info("twinpaws: screenshot " + path + " (" + std::to_string(image.width) + "x" +
                      std::to_string(image.height) + ")");
    return true;
}

// The --input file, read and checked before the run starts, so that a bad script stops nothing halfway.
std::optional<engine::InputScript> LoadInputScript(const std::string& path) {
    const auto text = engine::AtomicFile::Read(path, engine::InputScript::kMaxFileBytes);
    if (!text) {
        engine::Log::Error("twinpaws: cannot read the input script " + path +
                           " (missing, unreadable or over " +
                           std::to_string(engine::InputScript::kMaxFileBytes) + " bytes)");
        return std::nullopt;
    }
    std::string error;
    auto script = engine::InputScript::Parse(*text, error);
    if (!script) {
        engine::Log::Error("twinpaws: input script " + path + ", " + error);
    }
    return script;
}

// Writes what the run received, after the header that makes its replay repeat it.
bool WriteRecording(const std::string& path, const RecordingHeader& header,
                    const engine::InputRecorder& recorder) {
    if (!engine::AtomicFile::Write(path, header.Text() + recorder.Text())) {
        engine::Log::Error("twinpaws: cannot write the recording " + path);
        return false;
    }
    engine::Log::Info("twinpaws: recorded the run in " + path);
    return true;
}

// Keeps the process's preference store and calendar attached to the game's helpers for the run.
class AttachedPlayerData {
  public:
    AttachedPlayerData(engine::PreferenceStore& preferences, const engine::Calendar& calendar) {
        publicMethods::Attach(&preferences, &calendar);
    }
    ~AttachedPlayerData() { publicMethods::Attach(nullptr, nullptr); }
    AttachedPlayerData(const AttachedPlayerData&) = delete;
    AttachedPlayerData& operator=(const AttachedPlayerData&) = delete;
};

int Run(const AppOptions& options, std::uint64_t seed, engine::InputScript script) {
    const engine::DataFolder data(options.dataDir.value_or(std::string()));
    engine::Log::Info("twinpaws: data folder " + data.root().string());
    const DataFolderLock::Acquisition lock = DataFolderLock::Acquire(data.root());
    if (lock.heldByAnotherCopy) {
        if (!options.headless) {
            engine::SdlBackend::ShowMessage("Twin Paws", "The game is already running with the data folder " +
                                                             data.root().string() + ".");
        }
        return 1;
    }
    // A folder that cannot be locked is still read, but a copy of the game that may not have it to
    // itself never writes its store.
    engine::PreferenceStore preferences =
        lock.lock ? engine::PreferenceStore(data.preferencesFile())
                  : engine::PreferenceStore(data.preferencesFile(),
                                            engine::PreferenceStore::MemoryOnly{lock.problem});
    UHttp::LocalData = &data;

    engine::AtlasCatalog catalog;
    const auto assets =
        AssetFolder::Find(AssetFolder::RunningExecutable(), TWINPAWS_INSTALLED_ASSETS, TWINPAWS_ASSETS_DIR);
    if (!catalog.Load(assets.string())) {
        engine::Log::Warning("twinpaws: no assets; pictures are drawn as plain quads");
    }
    content::BitmapFonts::Load(catalog);
    std::unique_ptr<engine::SdlBackend> window;
    if (!options.headless) {
        engine::SdlBackend::Settings settings;
        // The tour's pictures have the size asked for, the design size by default.
        const bool fixedSize = options.sizeGiven || options.tourDir;
        settings.width = fixedSize ? options.width : 0;
        settings.height = fixedSize ? options.height : 0;
        settings.software = options.software;
        // A run that takes pictures steps a fixed clock, so holding its frames back would only slow it.
        settings.paced = !(options.screenshotFile || options.tourDir);
        settings.drawsOnlyCaptures = options.screenshotFile || options.tourDir;
        window = engine::SdlBackend::Create(settings, catalog);
        if (!window) {
            return 1;  // the backend said why, and how to play without a window
        }
    }
    const bool takesPictures = options.screenshotFile || options.tourDir;
    if (takesPictures && !window) {
        engine::Log::Error("twinpaws: a screenshot needs the window backend");
        return 1;
    }
    // A window runs on real time. A headless run, and a run that takes pictures, step exact frames of
    // 1/60 s instead, so that the same seed and frame count replay the same log and pictures. A replay
    // steps the frame lengths of the run it recorded.
    std::unique_ptr<engine::Clock> clock;
    if (options.replayFile) {
        clock = std::make_unique<engine::SteppedClock>(script.steps());
    } else if (window && !takesPictures) {
        clock = std::make_unique<engine::RealClock>();
    } else {
        clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    }
    // A fixed start date runs the calendar on the clock, so a headless run repeats byte for byte.
    std::unique_ptr<engine::Calendar> calendar;
    if (options.startDate) {
        calendar = std::make_unique<engine::ClockCalendar>(*options.startDate, *clock);
    } else {
        calendar = std::make_unique<engine::SystemCalendar>();
    }
    const AttachedPlayerData attached(preferences, *calendar);
    if (options.tourDir) {
        TourSteps::PrepareData(data, assets);
    }
    // The game pages write what play does to the run's trace, which outlives the scene.
    std::optional<PlayTrace> trace;
    if (options.traceFile) {
        trace.emplace(*options.traceFile);
    }
    engine::Scene scene(*clock, *calendar);
    engine::HeadlessBackend headless(options.width, options.height);
    engine::Backend& backend = window ? static_cast<engine::Backend&>(*window) : headless;
    engine::Log::Info(std::string("twinpaws: ") + (window ? "window" : "headless") + ", seed " +
                      std::to_string(seed));

    std::optional<engine::InputRecorder> recorder;
    if (options.recordFile) {
        scene.SetInputRecorder(&recorder.emplace(scene));
    }
    // A script replaces the showcase's and the demo's own taps; a replay runs as long as its recording.
    const bool scripted = options.inputFile || options.replayFile;
    const std::optional<std::int64_t> recordedFrames = script.endFrame();
    if (window) {
        window->SetInputScript(std::move(script));
    } else {
        headless.SetInputScript(std::move(script));
    }
    std::optional<ShowcaseScene> showcase;
    Tour* tour = nullptr;
    if (options.showcase) {
        showcase.emplace(scene, catalog);
    } else {
        GameStage& stage = options.demo ? content::StageTemplates::BuildDemo(scene, data)
                                        : content::StageTemplates::BuildGame(scene, data);
        // The phone bridge's calls are answered on the desktop. The channel lives on the scene, as the
        // bridge that calls it does, so it is there for every call the bridge makes.
        AndroidInterface::currentActivity = &DesktopBridge::Create(scene, backend);
        if (trace) {
            MainPage::TraceOn(stage, &*trace);
        }
        if (options.autoplay) {
            scene.CreateNode("Autoplay").AddComponent<Autoplay>(stage, options.autoplayDelay);
        }
        if (options.tourDir) {
            tour = &scene.CreateNode("Tour").AddComponent<Tour>(stage, TourSteps::Review(),
                                                                [&window] { window->RequestCapture(); });
        }
    }
    const int frames = options.frames.value_or(
        recordedFrames
            ? static_cast<int>(std::min<std::int64_t>(*recordedFrames, std::numeric_limits<int>::max()))
            : (window ? -1 : kDefaultHeadlessFrames));
    int picturesMissing = 0;
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (!backend.BeginFrame(scene)) {
            break;
        }
        if (window && options.screenshotFile && frame == frames - 1) {
            window->RequestCapture();
        }
        scene.RunFrame();
        backend.EndFrame(scene);
        // Writes that failed (a full disk, a foreign lock) are tried again, never waiting on the store;
        // the cache files' failed writes are said.
        preferences.Flush();
        data.Flush();
        if (!window && !scripted) {
            if (showcase) {
                showcase->ScriptPointer(scene, headless);
            } else if (options.demo) {
                DemoTaps::ScriptPointer(scene, headless);
            }
        }
        if (tour != nullptr) {
            if (const auto name = tour->TakeCapture();
                name &&
                !WriteScreenshot(*window, (std::filesystem::path(*options.tourDir) / *name).string())) {
                ++picturesMissing;
            }
            if (tour->finished()) {
                break;
            }
        }
    }
    engine::Log::Info("twinpaws: ran " + std::to_string(clock->frameCount()) + " frames");
    if (window && window->rendererFailed()) {
        return 1;
    }
    if (recorder && !WriteRecording(*options.recordFile, {seed, options.startDate}, *recorder)) {
        return 1;
    }
    // The writer finishes what the frames handed it before the run says what could not be saved.
    preferences.Drain();
    if (preferences.pendingWrites() > 0) {
        engine::Log::Error("twinpaws: " + std::to_string(preferences.pendingWrites()) +
                           " preference writes could not be saved");
    }
    if (options.screenshotFile && !WriteScreenshot(*window, *options.screenshotFile)) {
        return 1;
    }
    if (tour != nullptr && (!tour->finished() || tour->failed() + picturesMissing > 0)) {
        engine::Log::Error("twinpaws: the tour is missing pictures");
        return 1;
    }
    return 0;
}

// The tour's run: a fresh data folder of its own, removed afterwards, and the tour's seed and date
// unless others were given; the pictures' folder is made first.
int RunTour(AppOptions options) {
    std::error_code error;
    std::filesystem::create_directories(*options.tourDir, error);
    if (error) {
        engine::Log::Error("twinpaws: cannot make the folder " + *options.tourDir + ": " + error.message());
        return 1;
    }
    std::optional<engine::TempFolder> folder;
    try {
        folder.emplace();
    } catch (const std::runtime_error& failure) {
        engine::Log::Error(std::string("twinpaws: ") + failure.what());
        return 1;
    }
    options.dataDir = folder->path().string();
    if (!options.startDate) {
        options.startDate = engine::Calendar::ParseUtc(kTourDate);
    }
    const std::uint64_t seed = options.seed.value_or(kTourSeed);
    engine::Random::SeedStreams(seed);
    return Run(options, seed, engine::InputScript());
}

// A replay takes the seed and date of its recording's header, unless the command line gives others.
void UseRecordedSeedAndDate(AppOptions& options) {
    const auto text = engine::AtomicFile::Read(*options.replayFile, engine::InputScript::kMaxFileBytes);
    const RecordingHeader header = RecordingHeader::Read(text.value_or(std::string()));
    if (!options.seed) {
        options.seed = header.seed;
    }
    if (!options.startDate) {
        options.startDate = header.startDate;
    }
}

}  // namespace

int main(int argc, char** argv) {
    auto options = CommandLine::Parse(argc, argv, std::cerr);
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
    if (!OutputPathRule::Check(*options, std::cerr)) {
        return 2;
    }
    // A file-size limit then fails a write with an error the writer handles, instead of killing the game
    // in the middle of saving the player's progress.
    std::signal(SIGXFSZ, SIG_IGN);
    engine::InputScript script;
    if (const auto& scriptFile = options->replayFile ? options->replayFile : options->inputFile) {
        auto loaded = LoadInputScript(*scriptFile);
        if (!loaded) {
            return 2;
        }
        script = std::move(*loaded);
    }
    if (options->replayFile) {
        UseRecordedSeedAndDate(*options);
    }
    // A recorded run's calendar runs on its clock from a start date in the file, so that its replay
    // sees the same dates: now, unless a date was given.
    if (options->recordFile && !options->startDate) {
        options->startDate = engine::SystemCalendar().UtcSeconds();
    }
    RunState::Reset();
    if (options->server) {
        ServerOption::Use(*options->server);
    }
    if (options->tourDir) {
        return RunTour(*options);
    }
    const std::uint64_t seed = options->seed.value_or(std::random_device{}());
    engine::Random::SeedStreams(seed);
    return Run(*options, seed, std::move(script));
}
