/*
 * Sends the game's form requests to the configuration server and applies the replies to the player
 * data. A throttled request first passes enableConnectService, then Post checks the server
 * address, builds the URL for the service's port and hands the form to the HTTP client together
 * with a reply handler. The handler runs once the transfer has finished, parses the JSON body and
 * applies reply rules one by one through SaveKeyValue. A configuration reply can also end in an
 * event, which tells listeners how the update went.
 */
#include "services/PhoneInterface.h"

#include <cmath>
#include <memory>
#include <optional>

#include "config/Constant.h"
#include "core/events/EventData.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/JsonReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "services/GameData.h"
#include "services/ReplyRules.h"
#include "services/RequestForm.h"
#include "services/ServerAddress.h"

namespace {

using engine::HttpResult;
using engine::JsonReader;

constexpr const char* kUpdateCompleteEvent = "Event_UpdateComplete";
// The services' ports, after ServerAddress::BasePort.
constexpr int kGameDataPort = 0;
constexpr int kOnlineConfigPort = 1;
constexpr int kStatisticsPort = 2;
// The "type" of a configuration reply to apply, and of a game-data reply holding saved progress.
constexpr int kConfigurationReply = 1;
constexpr int kSavedProgressReply = 2;

// Applied in this order by ApplyAll, which stops at the first rule that returns false.
constexpr const char* kOnlineConfigRules[] = {"iosid",   "updateVersion", "Submit_Cha",  "InAdShow",
                                              "TuiRate", "TuiIcon",       "TuiAppId",    "IAdShow",
                                              "IAdUnit", "FlowAppInfo",   "FlowTuiIcon", "FlowTuiAppleId"};
constexpr const char* kSavedProgressRules[] = {"score", "LevelScoreString", "LevelStarString"};

// Whether the transfer brought a reply; the network counts as available exactly when it did.
bool Answered(const HttpResult& result) {
    // An empty body counts as no reply even when the transfer itself succeeded, so handlers that
    // pass this check have text to parse.
    const bool answered = result.ok && !result.body.empty();
    GameData::getInstance().NetAvailable = answered ? 1 : 0;
    return answered;
}

template <std::size_t N>
bool ApplyAll(const char* const (&keys)[N], const std::string& text, const JsonReader& data) {
    // Rules applied before a failing one are not undone, so a false result can leave part of the
    // reply in effect.
    for (const char* key : keys) {
        if (!PhoneInterface::SaveKeyValue(key, text, data)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void PhoneInterface::RequestGameData() {
    PostThrottled("RequestGameData", kGameDataPort, RequestForm::GameData(GameData::getInstance()),
                  &PhoneInterface::GameDataReplied);
}

void PhoneInterface::UpdateOnlineConfig() {
    PostThrottled("UpdateOnlineConfig", kOnlineConfigPort, RequestForm::OnlineConfig(GameData::getInstance()),
                  &PhoneInterface::OnlineConfigReplied);
}

void PhoneInterface::SaveLeveStarAndScore(int score, const std::string& stardata,
                                          const std::string& scoredata) {
    PostThrottled("SaveLeveStarAndScore", kGameDataPort,
                  RequestForm::Upload(GameData::getInstance(), score, stardata, scoredata),
                  &PhoneInterface::UploadReplied);
}

void PhoneInterface::SubmitTuiStatistics(const std::string& package, int adtype) {
    // Goes straight to Post, so it neither waits for the throttle nor uses up its time slot; the
    // null handler means the reply is ignored.
    Post("SubmitTuiStatistics", kStatisticsPort,
         RequestForm::Statistics(GameData::getInstance(), package, adtype), nullptr);
}

int PhoneInterface::requestsInFlight() const {
    // Reads http_ directly instead of calling Http(), so asking for the count does not create the
    // client.
    const engine::HttpClient* http = http_.get();
    return http == nullptr ? 0 : static_cast<int>(http->pendingCount());
}

bool PhoneInterface::enableConnectService() {
    const float now = node().scene().clock().time();
    // The time is shared by the three throttled requests, so sending one can hold back another.
    // The test for -1 lets the first request through however early it comes.
    if (lastConnectTime != -1 && now - static_cast<float>(lastConnectTime) < Constant::CONNECTSPACETIME) {
        return false;
    }
    // Rounded up to a whole second: a request permitted at 10.2 is recorded as 11, so the waiting
    // time is counted from 11 and lasts up to a second longer.
    lastConnectTime = static_cast<int>(std::ceil(now));
    return true;
}

std::string PhoneInterface::adaptationHost(const std::string& hostStr, const std::string& part) {
    return ServerAddress::WithPort(hostStr, part);
}

bool PhoneInterface::SaveKeyValue(const std::string& key, const std::string& JsonStr,
                                  const JsonReader& data) {
    return ReplyRules::Apply(key, JsonStr, data);
}

std::string PhoneInterface::NoServerLine(std::string_view request) {
    return "PhoneInterface: no configuration server, " + std::string(request) + " not sent";
}

void PhoneInterface::GameDataReplied(const HttpResult& result) {
    if (!Answered(result)) {
        return;
    }
    const std::optional<JsonReader> data = JsonReader::Parse(result.body);
    if (!data) {
        return;
    }
    const std::optional<std::string> state = ReplyRules::RequiredString(*data, "state");
    // The order matters: "iosid" and "activate" are applied before the state is compared, so they
    // take effect even in a reply whose state is not "success".
    if (!state || !SaveKeyValue("iosid", result.body, *data) ||
        !SaveKeyValue("activate", result.body, *data) || *state != "success") {
        return;
    }
    // A missing type compares unequal to the constant, so only a reply that names saved progress
    // reaches the score and level rules.
    if (const std::optional<int> type = ReplyRules::RequiredInt(*data, "type"); type == kSavedProgressReply) {
        ApplyAll(kSavedProgressRules, result.body, *data);
    }
}

void PhoneInterface::OnlineConfigReplied(const HttpResult& result) {
    if (!Answered(result)) {
        // Listeners hear of a failed transfer only under the debug switch; otherwise no event is
        // sent, so a caller must not wait for one.
        if (GameData::IsDebug) {
            engine::Log::Info("UpdateOnlineConfig: " + (result.error.empty() ? "empty reply" : result.error));
            DispatchUpdateComplete(1, "error");
        }
        return;
    }
    const std::optional<JsonReader> data = JsonReader::Parse(result.body);
    if (!data) {
        return;
    }
    const std::optional<std::string> state = ReplyRules::RequiredString(*data, "state");
    // The version rule runs before the state is looked at, so it applies to success and error
    // replies alike; a false result ends the handling without an event.
    if (!state || !SaveKeyValue("CongfigVersion", result.body, *data)) {
        return;
    }
    if (*state == "success") {
        const std::optional<int> type = ReplyRules::RequiredInt(*data, "type");
        // A success reply of another type skips the rules and still dispatches "success" below. A
        // missing type, or a rule that returns false, ends here with no event.
        if (!type || (*type == kConfigurationReply && !ApplyAll(kOnlineConfigRules, result.body, *data))) {
            return;
        }
        DispatchUpdateComplete(1, "success");
    } else if (*state == "error") {
        // The server's own error number travels in the event; without it nothing is dispatched.
        if (const std::optional<int> errorType = ReplyRules::RequiredInt(*data, "error_type")) {
            DispatchUpdateComplete(*errorType, "error");
        }
    }
}

// An upload's reply matters only for the rate page's app id; a lost upload is not reported.
void PhoneInterface::UploadReplied(const HttpResult& result) {
    // Tested here rather than through Answered, so the outcome of an upload leaves NetAvailable as
    // it was.
    if (!result.ok || result.body.empty()) {
        return;
    }
    if (const std::optional<JsonReader> data = JsonReader::Parse(result.body)) {
        SaveKeyValue("iosid", result.body, *data);
    }
}

// A refused request is dropped, not queued.
void PhoneInterface::PostThrottled(std::string_view request, int portOffset, const engine::FormFields& fields,
                                   Replied replied) {
    // This check records the time as soon as it permits a request, so call it once per request and
    // only when about to send.
    if (!enableConnectService()) {
        if (GameData::IsDebug) {
            engine::Log::Info(std::string(request) + "=Can not connect service");
        }
        return;
    }
    Post(request, portOffset, fields, replied);
}

void PhoneInterface::Post(std::string_view request, int portOffset, const engine::FormFields& fields,
                          Replied replied) {
    GameData& data = GameData::getInstance();
    if (!ServerAddress::IsServerUrl(data.ServerHost)) {
        data.NetAvailable = 0;
        engine::Log::Info(NoServerLine(request));
        return;
    }
    // The offset picks the service: the online configuration, with offset 1, goes to BasePort + 1.
    const std::string url =
        adaptationHost(data.ServerHost, std::to_string(ServerAddress::BasePort + portOffset));
    // The callback keeps a plain this pointer, so it must not outlive the bridge; the reference
    // passed as owner ties the request to the bridge's lifetime.
    Http().PostForm(url, fields, engine::Ref<engine::Behaviour>(this),
                    [this, replied](const HttpResult& result) {
                        // SubmitTuiStatistics passes no handler, and calling through a null member
                        // pointer would be undefined.
                        if (replied != nullptr) {
                            (this->*replied)(result);
                        }
                    });
}

engine::HttpClient& PhoneInterface::Http() {
    // The client is made on first use, on a child node of the bridge, and reused for later
    // requests. The bridge must therefore be in a scene before it sends anything.
    if (!http_) {
        engine::Node& holder = node().scene().CreateNode("Http", &node());
        http_ = &holder.AddComponent<engine::HttpClient>();
    }
    return *http_;
}

void PhoneInterface::DispatchUpdateComplete(int intData, const std::string& strData) {
    dispatchEvent(kUpdateCompleteEvent,
                  engine::Variant(std::make_shared<Norvane::Core::Events::EventData>(intData, strData)));
}
