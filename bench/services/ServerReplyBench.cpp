// The cost of a game frame that handles a reply of the online configuration: parsed, type-checked,
// applied and stored, against the same frame of the menu page without a reply.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchGame.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "services/GameData.h"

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

// The game started and showing its menu, with nothing asked of a server.
struct MenuGame : BenchGame {
    MenuGame() {
        feeder = &scene.CreateNode("ReplyFeeder").AddComponent<ReplyFeeder>();
        for (int frame = 0; frame < 120; ++frame) {
            Frame();
        }
    }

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
