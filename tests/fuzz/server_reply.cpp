// Replies of the configuration server, as the bridge handles them: no crash, and whatever a reply
// holds, the gems stay in their range and never fall, the best scores never fall and the
// registration only ever goes on. The input's first byte picks the request the reply answers ('g'
// game data, 'c' the online configuration, anything else an upload); the rest is the reply's body.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/GameConfig.h"
#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "pages/RunState.h"
#include "services/GameData.h"
#include "services/PhoneInterface.h"
#include "services/ReplyRules.h"
#include "services/publicMethods.h"
#include "tests/fuzz/FuzzProperty.h"

namespace {

struct Standing {
    int gems;
    std::vector<int> bestScores;
    int registered;

    static Standing Now() {
        const GameData& data = GameData::getInstance();
        return {GameConfig::GEMNUM, data.HIGHSCORE, data.activate_bool};
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const engine::CaptureLog quiet;
    const char request = static_cast<char>(data[0]);
    engine::HttpResult reply;
    reply.ok = true;
    reply.status = 200;
    reply.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);

    RunState::Reset();
    // A folder that does not exist: the store keeps its values in memory, and nothing is written.
    engine::PreferenceStore prefs("/nonexistent/twinpaws-fuzz/preferences.db");
    engine::FixedCalendar calendar;
    publicMethods::Attach(&prefs, &calendar);
    engine::ManualClock clock(1.0 / 60.0);
    engine::Scene scene(clock, calendar);
    PhoneInterface& bridge = scene.CreateNode("AndroidManager").AddComponent<PhoneInterface>();
    GameData& store = GameData::getInstance();
    store.GameInterface = &bridge;
    store.HIGHSCORE.assign(2, 500);
    GameConfig::GEMNUM = 40;

    const Standing before = Standing::Now();
    if (request == 'g') {
        bridge.GameDataReplied(reply);
    } else if (request == 'c') {
        bridge.OnlineConfigReplied(reply);
    } else {
        bridge.UploadReplied(reply);
    }
    const Standing after = Standing::Now();

    RequireProperty(after.gems >= before.gems && after.gems <= ReplyRules::kMaxGems,
                    "the gems stay in range and never fall");
    RequireProperty(after.bestScores.size() == before.bestScores.size() &&
                        std::equal(before.bestScores.begin(), before.bestScores.end(),
                                   after.bestScores.begin(), [](int was, int is) { return is >= was; }),
                    "no best score falls");
    RequireProperty(after.registered >= before.registered, "the registration is never undone");
    publicMethods::Attach(nullptr, nullptr);
    return 0;
}
