/*
 * Plays one run of the game inside a browser page, from claiming the browser's storage to the last
 * log lines. Start checks that storage, then builds a WebRun, whose constructor sets up store,
 * assets, backend, clock, calendar and scene in the order they need one another. Step then drives
 * RunFrame once or more per call, and the destructor drains the store and undoes the wiring.
 * UHttp, publicMethods and AndroidInterface hold process-wide pointers into the run, so a second
 * live run would overwrite the first one's.
 */
#include "app/web/WebRun.h"

#include <emscripten/emscripten.h>

#include "app/Autoplay.h"
#include "app/DesktopBridge.h"
#include "content/StageTemplates.h"
#include "content/fonts/BitmapFonts.h"
#include "engine/base/Log.h"
#include "engine/base/SteppedClock.h"
#include "engine/platform/web/BrowserStorage.h"
#include "game/MainPage.h"
#include "services/AndroidInterface.h"
#include "services/UHttp.h"
#include "services/publicMethods.h"

// clang-format off
EM_JS(void, TwinPawsFirstFramePresented, (), {
    window.twinpaws = window.twinpaws || {};
    window.twinpaws.firstFrameMs = performance.now();
    window.twinpaws.ready = true;
});
EM_JS(double, TwinPawsMilliseconds, (), {
    return performance.now();
});
// clang-format on

namespace {

// The share of an animation frame (at 60 a second) a stepped run fills with frames, leaving the rest
// to the browser.
constexpr double kStepBudgetMs = 12;

// The store on the browser's storage; in memory only when the browser does not keep the folder, so
// that the game says its progress is not saved.
std::unique_ptr<engine::PreferenceStore> OpenPreferences(const engine::DataFolder& data) {
    if (std::optional<std::string> refusal = engine::BrowserStorage::refusal()) {
        return std::make_unique<engine::PreferenceStore>(
            data.preferencesFile(), engine::PreferenceStore::MemoryOnly{std::move(*refusal)});
    }
    // Opens through the file system that Start registers, so RegisterVfs has to come before the
    // constructor runs.
    return std::make_unique<engine::PreferenceStore>(data.preferencesFile(), engine::BrowserStorage::kVfs);
}

}  // namespace

std::unique_ptr<WebRun> WebRun::Start(const AppOptions& options, std::uint64_t seed) {
    // Tested before the store is opened, so a second tab leaves without touching the folder the
    // first one holds.
    if (engine::BrowserStorage::heldByAnotherPage()) {
        engine::Log::Error("twinpaws: the game is already running in another tab with the data folder " +
                           engine::BrowserStorage::kRoot.string() + ".");
        return nullptr;
    }
    if (!engine::BrowserStorage::RegisterVfs()) {
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    std::unique_ptr<WebRun> run(new WebRun(options));
    // The constructor reports failure by leaving backend_ null; returning here destroys the
    // half-built run, which the destructor allows for.
    if (!run->backend_) {
        return nullptr;
    }
    engine::Log::Info("twinpaws: browser, seed " + std::to_string(seed));
    return run;
}

WebRun::WebRun(const AppOptions& options)
    : options_(options), data_(engine::BrowserStorage::kRoot), preferences_(OpenPreferences(data_)) {
    UHttp::LocalData = &data_;
    if (!catalog_.Load(kAssets)) {
        engine::Log::Warning("twinpaws: no assets; pictures are drawn as plain quads");
    }
    content::BitmapFonts::Load(catalog_);
    backend_ = engine::WebBackend::Create(catalog_);
    if (!backend_) {
        return;
    }
    if (options_.frames) {
        clock_ = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    } else {
        clock_ = std::make_unique<engine::RealClock>();
    }
    if (options_.startDate) {
        calendar_ = std::make_unique<engine::ClockCalendar>(*options_.startDate, *clock_);
    } else {
        calendar_ = std::make_unique<engine::SystemCalendar>();
    }
    // Attached before the stage is built, so the helpers already have the store and the dates when
    // the stage's code first runs.
    publicMethods::Attach(preferences_.get(), calendar_.get());
    if (options_.traceFile) {
        trace_.emplace(*options_.traceFile);
    }
    scene_ = std::make_unique<engine::Scene>(*clock_, *calendar_);
    GameStage& stage = options_.demo ? content::StageTemplates::BuildDemo(*scene_, data_)
                                     : content::StageTemplates::BuildGame(*scene_, data_);
    AndroidInterface::currentActivity = &DesktopBridge::Create(*scene_, *backend_);
    if (trace_) {
        MainPage::TraceOn(stage, &*trace_);
    }
    if (options_.autoplay) {
        scene_->CreateNode("Autoplay").AddComponent<Autoplay>(stage, options_.autoplayDelay);
    }
}

WebRun::~WebRun() {
    // The scene is made last of the parts tested here, so a scene implies a clock; a run without a
    // backend has neither.
    if (scene_) {
        engine::Log::Info("twinpaws: ran " + std::to_string(clock_->frameCount()) + " frames");
    }
    preferences_->Drain();
    if (preferences_->pendingWrites() > 0) {
        engine::Log::Error("twinpaws: " + std::to_string(preferences_->pendingWrites()) +
                           " preference writes could not be saved");
    }
    // The scene goes first because its stage was given a raw pointer to the trace, and its parts
    // were built on the clock and backend.
    scene_.reset();
    AndroidInterface::currentActivity = nullptr;
    trace_.reset();
    publicMethods::Attach(nullptr, nullptr);
    UHttp::LocalData = nullptr;
}

bool WebRun::RunFrame() {
    if (!backend_->BeginFrame(*scene_)) {
        return false;
    }
    scene_->RunFrame();
    backend_->EndFrame(*scene_);
    // Writes that failed are tried again, never waiting on the store.
    preferences_->Flush();
    data_.Flush();
    return true;
}

// With a frame count, the loop fills the time budget; without one, last is true at once and each
// call runs a single drawn frame.
bool WebRun::Step() {
    const std::optional<int> frames = options_.frames;
    if (frames && frame_ >= *frames) {
        return false;
    }
    const double started = TwinPawsMilliseconds();
    bool running = true;
    for (;;) {
        // Decided before the frame runs, since drawing must be held or released ahead of it. If
        // frames take 5 ms, the checks read 0, 5, 10 and 15: three frames are held, and the fourth
        // is drawn and ends the step.
        const bool last =
            !frames || frame_ + 1 >= *frames || TwinPawsMilliseconds() - started > kStepBudgetMs;
        backend_->HoldDrawing(!last);
        if (!RunFrame()) {
            running = false;
            break;
        }
        ++frame_;
        // Ends the run in the same call as its final frame; the test at the top covers a count of
        // zero.
        if (frames && frame_ >= *frames) {
            running = false;
            break;
        }
        if (last) {
            break;
        }
    }
    if (!presented_) {
        presented_ = true;
        TwinPawsFirstFramePresented();
    }
    return running;
}
