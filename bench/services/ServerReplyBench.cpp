// The cost of a game frame that handles a reply of the online configuration: parsed, type-checked,
// applied and stored, against the same frame of the menu page without a reply.

#include <benchmark/benchmark.h>

#include <string>

#include "content/StageTemplates.h"
#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "pages/RunState.h"
#include "services/GameData.h"
#include "services/publicMethods.h"

namespace {

// A whole configuration reply; the second one changes every value of the first, so that handling
// them in turn stores every key each time.
std::string Configuration(int variant) {
    const std::string n = std::to_string(variant);
    return R"({"state":"success","type":1,"CongfigVersion":)" + std::to_string(2 + variant) +
           R"(,"iosid":"rate-)" + n + R"(","updateVer":)" + n + R"(,"Submit_Cha":)" +
           std::to_string(1 + variant) + R"(,"InAdShow":)" + n + R"(,"TuiRate":)" + n +
           R"(,"TuiIcon":"icon)" + n + R"(","TuiAppId":"com.example.app)" + n + R"(","IAd_Show":)" + n +
           R"(,"IAd_Unit":"ca-unit-000000000)" + n + R"(","FlowAppInfo":"Flow app )" + n +
           R"(","FlowTuiIcon":"flow)" + n + R"(","FlowTuiAppleId":"com.example.flow)" + n + R"("})";
}

enum class Replies { None, Same, Changing };

// Hands the bridge a finished transfer of a configuration reply in every frame's Update pass, as the
// HTTP client does when a reply arrives.
class ReplyFeeder final : public engine::Behaviour {
  public:
    Replies replies = Replies::None;

  protected:
    void Update() override {
        PhoneInterface* bridge = GameData::getInstance().GameInterface.get();
        if (replies == Replies::None || bridge == nullptr) {
            return;
        }
        if (replies == Replies::Changing) {
            ++handled_;
        }
        bridge->OnlineConfigReplied(handled_ % 2 == 0 ? even_ : odd_);
    }

  private:
    static engine::HttpResult Reply(int variant) {
        engine::HttpResult result;
        result.ok = true;
        result.status = 200;
        result.body = Configuration(variant);
        return result;
    }

    engine::HttpResult even_ = Reply(0);
    engine::HttpResult odd_ = Reply(1);
    long handled_ = 0;
};

// The game on the headless backend, started and showing its menu, with nothing asked of a server.
struct MenuGame {
    MenuGame()
        : data(folder.path()),
          preferences(data.preferencesFile()),
          scene(clock, calendar),
          backend(720, 1280) {
        RunState::Reset();
        engine::Random::SeedStreams(1);
        calendar.SetUtc(2026, 12, 1, 10);
        publicMethods::Attach(&preferences, &calendar);
        scene.SetScreenSize(720, 1280);
        content::StageTemplates::BuildGame(scene, data);
        feeder = &scene.CreateNode("ReplyFeeder").AddComponent<ReplyFeeder>();
        for (int frame = 0; frame < 120; ++frame) {
            Frame();
        }
    }
    ~MenuGame() {
        publicMethods::Attach(nullptr, nullptr);
        RunState::Reset();
    }
    MenuGame(const MenuGame&) = delete;
    MenuGame& operator=(const MenuGame&) = delete;

    void Frame() {
        backend.BeginFrame(scene);
        scene.RunFrame();
        backend.EndFrame(scene);
        preferences.Flush();
    }

    engine::TempFolder folder;
    engine::DataFolder data;
    engine::PreferenceStore preferences;
    engine::ManualClock clock{1.0 / 60.0};
    engine::FixedCalendar calendar;
    engine::Scene scene;
    engine::HeadlessBackend backend;
    ReplyFeeder* feeder = nullptr;
};

void BM_MenuFrame(benchmark::State& state, Replies replies) {
    MenuGame game;
    game.feeder->replies = replies;
    for (auto _ : state) {
        game.Frame();
        // The store's writer commits what the frame handed it in the time the next frame gives it.
        state.PauseTiming();
        game.preferences.Drain();
        state.ResumeTiming();
    }
    if (GameData::getInstance().web_config_version < 2 && replies != Replies::None) {
        state.SkipWithError("the replies were not applied");
    }
}
BENCHMARK_CAPTURE(BM_MenuFrame, without_reply, Replies::None)->Unit(benchmark::kMicrosecond);
// Parsed and compared; nothing changes after the first frame, so nothing is stored.
BENCHMARK_CAPTURE(BM_MenuFrame, same_reply, Replies::Same)->Unit(benchmark::kMicrosecond);
// Every value changes, so every key is stored (one preference write each) every frame.
// Few frames: each one's writes are committed, a synced transaction each, before the next.
BENCHMARK_CAPTURE(BM_MenuFrame, changing_reply, Replies::Changing)
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
