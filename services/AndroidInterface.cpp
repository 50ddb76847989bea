/*
 * Turns the game's requests into named text events for the Android activity and feeds the
 * activity's later answers into GameData and the preferences. Outgoing calls end in Send, which
 * fetches the activity on demand; wrappers around it hold events back under the debug switch.
 * Incoming messages enter through Receive, which matches the name, insists on a text argument and
 * calls the handler. That text comes from outside, so handlers that need a number or an address
 * check its form before storing it.
 */
#include "services/AndroidInterface.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <utility>

#include "config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "services/PreferenceKey.h"
#include "services/ServerAddress.h"
#include "services/publicMethods.h"

namespace {

// The argument of the events that carry none of their own.
const std::string kNoArgument = "vund";

// The event name as a log line can hold it: the NUL of the score submission's name written as \0.
std::string Printable(const std::string& name) {
    std::string shown;
    for (const char c : name) {
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    }
    return shown;
}

// A whole decimal number in int range, nothing else: no sign but "-", no spaces, no fraction.
std::optional<int> StrictInt(std::string_view text) {
    // from_chars stops at the first character it cannot use, so the end check refuses "12a", which
    // would otherwise read as 12. A number too large for int is refused through the error code.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void AndroidInterface::Start() {
    PhoneInterface::Start();
    node().setName(std::string(kNodeName));
    // The node is named even under the debug switch, when init is skipped, because answers are
    // addressed to that name.
    if (!GameData::IsDebug) {
        init();
    }
}

void AndroidInterface::init() {
    // A held activity is kept, even if currentActivity changes later.
    if (activity != nullptr) {
        return;
    }
    node().setName(std::string(kNodeName));
    if (!GameData::IsDebug) {
        activity = currentActivity;
    }
}

void AndroidInterface::Send(const std::string& name, const std::string& argument) {
    // currentActivity may be set only after Start has run, so the fetch is tried again before the
    // event is dropped. Under the debug switch init fetches nothing, so an unguarded caller such
    // as ShowTwitter ends in the log line below unless an activity is already held.
    if (activity == nullptr) {
        init();
    }
    if (activity == nullptr) {
        engine::Log::Info("AndroidManager: \"" + Printable(name) + "\" dropped, no activity");
        return;
    }
    activity->onEvent(name, argument);
}

void AndroidInterface::SendUnlessDebug(const std::string& name, const std::string& argument) {
    if (!GameData::IsDebug) {
        Send(name, argument);
    }
}

bool AndroidInterface::LogUnderDebug(const std::string& line) {
    if (GameData::IsDebug) {
        engine::Log::Info(line);
    }
    return GameData::IsDebug;
}

void AndroidInterface::ShowMoreGame() {
    if (!LogUnderDebug("ShowMoreGame")) {
        Send("MoreGame", kNoArgument);
    }
}

void AndroidInterface::OpenStoreApp(const std::string& url) {
    if (!LogUnderDebug("OpenStoreApp===" + url)) {
        Send("OpenGooglePlay", url);
    }
}

void AndroidInterface::TostMessage(const std::string& msg) {
    Send("TostMessage", msg);
}

void AndroidInterface::ShowFeedBack() {
    SendUnlessDebug("FeedBack", kNoArgument);
}

void AndroidInterface::ShowFaceBook() {
    SendUnlessDebug("FaceBook", kNoArgument);
}

void AndroidInterface::ShowTwitter() {
    Send("Twitter", kNoArgument);
}

void AndroidInterface::ShowShare() {
    Send("Share", kNoArgument);
}

void AndroidInterface::ShowWindows(const std::string& title, const std::string& content) {
    if (!LogUnderDebug("ShowWindows==" + title + "==" + content)) {
        // An event carries one text argument, so the title "Rate" and the content "Now" travel as
        // "Rate|Now".
        Send("ShowWindows", title + "|" + content);
    }
}

void AndroidInterface::GetNetWorkState() {
    SendUnlessDebug("GetNetWork", kNoArgument);
}

void AndroidInterface::ShowLeaderBoard() {
    if (GameData::IsDebug || GameData::getInstance().LeaderNum <= 0) {
        engine::Log::Info("ShowLeaderBoard");
        return;
    }
    Send("ShowLeaderBoard", kNoArgument);
}

void AndroidInterface::SubmitScoreAuto(int index) {
    GameData& data = GameData::getInstance();
    const int best = data.getHighScore(index);
    const auto at = static_cast<std::size_t>(index);
    // A negative index stops here too: getHighScore answers 0 for it, and as an unsigned value it
    // lies past both lists.
    if (best == 0 || at >= data.SubmitHighScore.size() || at >= data.CanSubmitToServer.size()) {
        return;
    }
    if (data.SubmitHighScore[at] >= best) {
        return;
    }
    // Recorded before the send, so the same best is not taken twice: with 900 submitted and a best
    // of 1200 the entry becomes 1200, and the next call at 1200 returns above.
    data.SubmitHighScore[at] = best;
    data.CanSubmitToServer[at] = true;
    if (data.LeaderNum > 0) {
        SendUnlessDebug(kSubmitScoreEvent, std::to_string(best));
    }
}

void AndroidInterface::SaveStarData(const std::string& data) {
    if (GameData::getInstance().LeaderNum > 0) {
        SendUnlessDebug("SaveStarString", data);
    }
}

void AndroidInterface::SaveScoreData(const std::string& data) {
    SendUnlessDebug("SaveScoreString", data);
}

void AndroidInterface::ReadLoaclData() {
    if (!LogUnderDebug("ReadLoaclData")) {
        Send("RequestGameData", kNoArgument);
    }
}

void AndroidInterface::ShowInterstitial() {
    if (!LogUnderDebug("ShowInterstitial")) {
        Send("Interstitial", kNoArgument);
    }
}

void AndroidInterface::HideAd() {
    if (!LogUnderDebug("HideAd")) {
        Send("HideAds", kNoArgument);
    }
}

void AndroidInterface::ShowAd() {
    if (!LogUnderDebug("ShowAd")) {
        Send("ShowAds", kNoArgument);
    }
}

void AndroidInterface::LeaderBoardScoreCallback(const std::string& score) {
    const std::optional<int> value = StrictInt(score);
    if (!value || *value <= 0) {
        engine::Log::Warning("AndroidManager: LeaderBoardScoreCallback refused, not a whole number above 0");
        return;
    }
    GameData& data = GameData::getInstance();
    if (data.SubmitHighScore.empty() || data.HIGHSCORE.empty()) {
        engine::Log::Warning("AndroidManager: leaderboard score refused, the player data is not set up");
        return;
    }
    // Raising this entry keeps SubmitScoreAuto from sending back a score the leaderboard already
    // has: an answer of 5000 over a local best of 3000 sets both to 5000, and nothing is left to
    // submit.
    data.SubmitHighScore[0] = std::max(data.SubmitHighScore[0], *value);
    // Compared with the stored best too: before anything has read it, the best in memory is 0.
    if (data.getHighScore(0) < *value) {
        GameConfig::GEMCHANGE = true;
        data.HIGHSCORE[0] = *value;
    }
    data.saveHighSore(0, false);
}

void AndroidInterface::LoadStarDataCallBack(const std::string&) {}

void AndroidInterface::LoadScoreDataCallBack(const std::string& ScoreStr) {
    // LoadGameData replaces the whole score list, so an answer that reaches only as far as the
    // local progress is left out.
    if (publicMethods::GetUnlockLevel(ScoreStr) > LevelConfig::unlock_level) {
        GameData::getInstance().LoadGameData(0, "score", ScoreStr);
    }
}

void AndroidInterface::CallBackNetState(const std::string& State) {
    // Only the exact text "0" means offline; an empty answer counts as online.
    GameData::getInstance().NetAvailable = State == "0" ? 0 : 1;
}

void AndroidInterface::BackUmengData(const std::string& Value) {
    GameData& data = GameData::getInstance();
    if (Value == "1") {
        data.earn_gem = 1;
        publicMethods::SaveIntPrefs(PreferenceKey::earn_gem, 1);
        return;
    }
    if (Value.size() > kMaxServerHostLength || !ServerAddress::IsServerHost(Value)) {
        engine::Log::Warning("AndroidManager: BackUmengData refused, neither \"1\" nor a server address");
        return;
    }
    // The address is written to the preferences only when it changes, so a repeated answer costs
    // no write.
    if (Value != data.ServerHost) {
        data.ServerHost = Value;
        publicMethods::SaveStringPrefs(PreferenceKey::ServerHost, Value);
    }
}

void AndroidInterface::BackUserNameData(const std::string& Value) {
    // An empty answer keeps the e-mail already known.
    if (Value.empty()) {
        return;
    }
    if (Value.size() > kMaxUserEmailLength) {
        engine::Log::Warning("AndroidManager: BackUserNameData refused, " + std::to_string(Value.size()) +
                             " characters, at most " + std::to_string(kMaxUserEmailLength));
        return;
    }
    GameData::getInstance().UserEmails = Value;
    publicMethods::SaveStringPrefs(PreferenceKey::UserEmails, Value);
}

bool AndroidInterface::Receive(std::string_view name, const engine::Variant& param) {
    using Answer = void (AndroidInterface::*)(const std::string&);
    // The array size is spelled out: a new answer needs it raised, and a size above the number of
    // rows would add rows with an empty name and a null method.
    static const std::array<std::pair<std::string_view, Answer>, 6> kAnswers{{
        {"LeaderBoardScoreCallback", &AndroidInterface::LeaderBoardScoreCallback},
        {"LoadStarDataCallBack", &AndroidInterface::LoadStarDataCallBack},
        {"LoadScoreDataCallBack", &AndroidInterface::LoadScoreDataCallBack},
        {"CallBackNetState", &AndroidInterface::CallBackNetState},
        {"BackUmengData", &AndroidInterface::BackUmengData},
        {"BackUserNameData", &AndroidInterface::BackUserNameData},
    }};
    for (const auto& [answer, method] : kAnswers) {
        if (answer != name) {
            continue;
        }
        // A known name with an argument of another type is refused but still counts as handled, so
        // it does not go on to PhoneInterface.
        if (const auto* text = param.TryGet<std::string>()) {
            (this->*method)(*text);
        } else {
            engine::Log::Warning("AndroidManager: " + std::string(name) +
                                 " refused, its argument is not text");
        }
        return true;
    }
    return PhoneInterface::Receive(name, param);
}
