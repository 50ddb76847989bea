/*
 * Applies one key of a server reply at a time to the player data store and the preferences.
 * ReplyRules::Apply finds the rule by name, wraps the raw text and the parsed object in a Reply
 * and runs the rule. Most rules go through Take, which reads a typed value and hands it to an
 * effect that stores it. The bool passed back says whether the caller may go on to its next key;
 * false comes after a line logged by EndOfReply. The rules share the GameData singleton and undo
 * nothing, so what earlier keys changed is what later ones see.
 */
#include "services/ReplyRules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/JsonReader.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "services/PreferenceKey.h"
#include "services/publicMethods.h"

namespace {

using engine::JsonField;
using engine::JsonReader;
using engine::JsonStatus;

constexpr bool kOptional = true;
constexpr bool kRequired = false;

GameData& Store() {
    return GameData::getInstance();
}

// Only logs. The caller still has to return false or an empty optional itself, and must not log a
// second line for the same failure.
void EndOfReply(const std::string& why) {
    engine::Log::Warning("server reply: " + why + "; the rest of the reply is ignored");
}

// A reply as its rules read it: the raw text and the parsed object.
class Reply {
  public:
    // Keeps a view and a reference, not copies, so a Reply must not outlive the text and the
    // reader it was made from.
    Reply(std::string_view text, const JsonReader& data) : text_(text), data_(data) {}

    // Whether the raw text names the key at all.
    bool Mentions(std::string_view key) const {
        // The quotes make the whole key match: "Gems" is not found in "GemsTotal". The search is
        // purely textual, so a string value with the same text counts as well, and Read then
        // decides from the parsed object.
        return text_.find("\"" + std::string(key) + "\"") != std::string_view::npos;
    }

    // The key's value; none, after the reply's last log line, when it is missing or of another type.
    template <class T>
    std::optional<T> Read(std::string_view key) const {
        JsonField<T> field;
        // Chosen at compile time. Any T other than int takes the string branch, so a further value
        // type needs its own branch here and its own wording in the log line below.
        if constexpr (std::is_same_v<T, int>) {
            field = data_.Int(key);
        } else {
            field = data_.String(key);
        }
        if (field.ok()) {
            return std::move(field.value);
        }
        const std::string type = std::is_same_v<T, int> ? "a whole number" : "a string";
        // Missing has its own message; every other failed status is reported as a wrong type.
        EndOfReply(field.status == JsonStatus::Missing ? "no \"" + std::string(key) + "\""
                                                       : "\"" + std::string(key) + "\" is not " + type);
        return std::nullopt;
    }

  private:
    std::string_view text_;
    const JsonReader& data_;
};

// Reads the key and hands its value to the effect, which returns false when it refuses the value. An
// optional key that the text does not name skips the rule.
template <class T, class Effect>
bool Take(const Reply& reply, std::string_view key, bool optional, Effect effect) {
    // Only absence is forgiven. An optional key that is named but holds the wrong type still fails
    // in Read and ends the reply.
    if (optional && !reply.Mentions(key)) {
        return true;
    }
    const std::optional<T> value = reply.Read<T>(key);
    // The effect runs only when a value was read, so effects need no check for a missing one.
    return value && effect(*value);
}

// The comparison is with the field in memory, not with the preference store. A field that equals
// the new value writes nothing, so the two must already agree before this is called.
void StoreChanged(int& field, std::string_view preferenceKey, int value) {
    if (field != value) {
        field = value;
        publicMethods::SaveIntPrefs(preferenceKey, value);
    }
}

void StoreChanged(std::string& field, std::string_view preferenceKey, const std::string& value) {
    if (field != value) {
        field = value;
        publicMethods::SaveStringPrefs(preferenceKey, value);
    }
}

// The device's registration, with the gems the server credits to a device it registers now.
bool Activate(const Reply& reply) {
    std::optional<int> gems;
    // "Gems" may be absent, which leaves the optional empty. When it is named but unreadable, the
    // reply ends before the device is marked as activated.
    if (reply.Mentions("Gems") && !(gems = reply.Read<int>("Gems"))) {
        return false;
    }
    GameData& data = Store();
    // The credit is given only while activate_bool is 0; the flag set below keeps a repeated reply
    // from crediting the gems twice.
    if (data.activate_bool == 0 && gems) {
        // The sum is made in 64 bits because two ints could overflow. With 900,000,000 gems, a
        // credit of 100,000,000 just reaches kMaxGems and passes, while 100,000,001 is refused. A
        // refusal returns before the flag is set, so a later reply can still credit the device.
        if (*gems < 0 || std::int64_t{GameConfig::GEMNUM} + *gems > ReplyRules::kMaxGems) {
            EndOfReply("a credit of " + std::to_string(*gems) + " gems to " +
                       std::to_string(GameConfig::GEMNUM) + " is out of range, refused");
            return false;
        }
        GameConfig::GEMNUM += *gems;
        data.SaveGemNum(false);
    }
    // Set even when the reply named no gems; from then on a later "Gems" value is read but not
    // credited.
    data.activate_bool = 1;
    publicMethods::SaveIntPrefs(PreferenceKey::activate, 1);
    return true;
}

// A restored best score: text holding a whole number, read as 0 when it holds none; a number outside
// 0 to the int range is refused.
bool RestoreScore(const std::string& text) {
    std::int64_t value = 0;
    // On overflow from_chars still moves past all the digits, so "99999999999999999999" counts as
    // a number and is refused below with its error. "12a" stops early and "abc" at the start, so
    // both are read as 0. Empty text needs its own test, since its start is also its end.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool number = !text.empty() && end == text.data() + text.size();
    if (number && (error != std::errc() || value < 0 || value > std::numeric_limits<int>::max())) {
        // Cut to 24 characters, so a long text from the server cannot flood the log.
        EndOfReply("the score " + text.substr(0, 24) + " is out of range, refused");
        return false;
    }
    const int score = number ? static_cast<int>(value) : 0;
    GameData& data = Store();
    // A negative mode index turns into a huge unsigned number and so fails the bounds checks on
    // both lists.
    const auto index = static_cast<std::size_t>(data.levelMode_Index);
    // Nothing to restore is not an error: the reply goes on and the store stays as it is.
    if (score < 1 || index >= data.SubmitHighScore.size() || index >= data.HIGHSCORE.size()) {
        return true;
    }
    // Both lists only ever rise here. With 500 in SubmitHighScore and 300 restored, 500 stays;
    // HIGHSCORE is compared separately, because the two may differ.
    data.SubmitHighScore[index] = std::max(data.SubmitHighScore[index], score);
    if (data.getHighScore(data.levelMode_Index) < score) {
        data.HIGHSCORE[index] = score;
    }
    data.saveHighSore(data.levelMode_Index, false);
    return true;
}

// A restored level string, taken only when it reaches the level unlocked already; the store checks
// the string itself.
bool RestoreLevels(const std::string& value, const std::string& type) {
    GameData& data = Store();
    // True when the current mode is not listed in HighscoreType; for a listed mode the string is
    // ignored.
    const bool levelMode = std::find(data.HighscoreType.begin(), data.HighscoreType.end(),
                                     data.levelMode_Index) != data.HighscoreType.end();
    // An equal level passes too. With unlock_level at 12, strings that unlock 12 or 15 are loaded
    // and one that unlocks 11 is dropped, still without ending the reply.
    if (levelMode && publicMethods::GetUnlockLevel(value) >= LevelConfig::unlock_level) {
        data.LoadGameData(data.levelMode_Index, type, value);
    }
    return true;
}

using Apply = std::function<bool(const Reply&)>;

// The rule of a value that is stored when it differs from the store's.
template <class T>
Apply StoreWhenChanged(T GameBaseData::*field, std::string_view replyKey, std::string_view preferenceKey,
                       bool optional = kRequired) {
    // The outer lambda outlives this call inside the static rule list, so it copies its captures.
    // The copied string_views still point at the caller's text, which therefore has to be a
    // literal or a PreferenceKey constant, not a temporary string.
    return [=](const Reply& reply) {
        return Take<T>(reply, replyKey, optional, [&](const T& value) {
            StoreChanged(Store().*field, preferenceKey, value);
            return true;
        });
    };
}

// The rules by name, as the reply handlers call them.
const std::vector<std::pair<std::string_view, Apply>>& Rules() {
    // Built once, on the first call. The name on the left is what callers pass to Apply and can
    // differ from the key in the reply: "updateVersion" reads "updateVer", and "IAdShow" reads
    // "IAd_Show".
    static const std::vector<std::pair<std::string_view, Apply>> kRules = {
        {"CongfigVersion",
         [](const Reply& r) {
             return Take<int>(r, "CongfigVersion", kOptional, [](int value) {
                 GameData& data = Store();
                 // The version only moves up: with 7 stored, 5 or 7 changes nothing and 8 is
                 // stored.
                 if (value > 0 && value > data.web_config_version) {
                     StoreChanged(data.web_config_version, PreferenceKey::web_config_version, value);
                 }
                 return true;
             });
         }},
        {"iosid", StoreWhenChanged(&GameBaseData::RateAppId, "iosid", PreferenceKey::RateAppId, kOptional)},
        {"updateVersion",
         [](const Reply& r) {
             return Take<int>(r, "updateVer", kRequired, [](int value) {
                 Store().updateVersion = value;
                 // Written on every reply, even when the value is the same.
                 // RequestForm::OnlineConfig sends this number back as "ver".
                 publicMethods::SaveIntPrefs(PreferenceKey::updateVersion, value);
                 return true;
             });
         }},
        {"Submit_Cha",
         [](const Reply& r) {
             return Take<int>(r, "Submit_Cha", kRequired, [](int value) {
                 if (value > 0) {
                     StoreChanged(Store().update_time_cha, PreferenceKey::updateTimeCha, value);
                 }
                 return true;
             });
         }},
        {"InAdShow", StoreWhenChanged(&GameBaseData::InAdShow, "InAdShow", PreferenceKey::InAdShow)},
        {"TuiRate", StoreWhenChanged(&GameBaseData::tuijian_Rate, "TuiRate", PreferenceKey::tuijian_Rate)},
        {"TuiIcon", StoreWhenChanged(&GameBaseData::tujian_icon, "TuiIcon", PreferenceKey::tujian_icon)},
        // A new recommended app may be prompted at once: the old app's opened flag and the prompt's
        // time are reset.
        {"TuiAppId",
         [](const Reply& r) {
             return Take<std::string>(r, "TuiAppId", kRequired, [](const std::string& value) {
                 GameData& data = Store();
                 if (value != data.tujian_appId) {
                     // Has to run before StoreChanged, because the flag's key is built from the
                     // old id: for "123" it clears "123_tui". After the assignment it would clear
                     // the new app's flag instead.
                     publicMethods::SaveIntPrefs(PreferenceKey::Tui(data.tujian_appId), 0);
                     publicMethods::SaveIntPrefs(PreferenceKey::LastPopTuiTimes, 0);
                     StoreChanged(data.tujian_appId, PreferenceKey::tujian_appId, value);
                 }
                 return true;
             });
         }},
        {"IAdShow", StoreWhenChanged(&GameBaseData::IAd_Show, "IAd_Show", PreferenceKey::IAdShow)},
        // An empty unit never replaces a known one.
        {"IAdUnit",
         [](const Reply& r) {
             return Take<std::string>(r, "IAd_Unit", kRequired, [](const std::string& value) {
                 if (!value.empty()) {
                     StoreChanged(Store().IAd_Unit, PreferenceKey::IAdUnit, value);
                 }
                 return true;
             });
         }},
        {"FlowAppInfo",
         StoreWhenChanged(&GameBaseData::flowAppInfo, "FlowAppInfo", PreferenceKey::flowAppInfo, kOptional)},
        {"FlowTuiIcon",
         StoreWhenChanged(&GameBaseData::flowtujian_icon, "FlowTuiIcon", PreferenceKey::flowtujian_icon)},
        {"FlowTuiAppleId",
         [](const Reply& r) {
             return Take<std::string>(r, "FlowTuiAppleId", kRequired, [](const std::string& value) {
                 GameData& data = Store();
                 if (value != data.flowtui_appleId) {
                     // The same order as for TuiAppId: the old id's flag is cleared while the
                     // field still holds that id. No prompt time is reset here.
                     publicMethods::SaveIntPrefs(PreferenceKey::FlowTui(data.flowtui_appleId), 0);
                     StoreChanged(data.flowtui_appleId, PreferenceKey::flowtui_appleId, value);
                 }
                 return true;
             });
         }},
        {"activate", Activate},
        {"score", [](const Reply& r) { return Take<std::string>(r, "score", kRequired, RestoreScore); }},
        {"LevelScoreString",
         [](const Reply& r) {
             return Take<std::string>(r, "LevelScoreString", kRequired,
                                      [](const std::string& value) { return RestoreLevels(value, "score"); });
         }},
        {"LevelStarString",
         [](const Reply& r) {
             return Take<std::string>(r, "LevelStarString", kRequired,
                                      [](const std::string& value) { return RestoreLevels(value, "star"); });
         }},
    };
    return kRules;
}

}  // namespace

bool ReplyRules::Apply(std::string_view key, std::string_view JsonStr, const engine::JsonReader& data) {
    const auto& rules = Rules();
    const auto rule =
        std::find_if(rules.begin(), rules.end(), [key](const auto& r) { return r.first == key; });
    // The temporary Reply lives until the rule has returned, which is long enough because rules do
    // not keep it.
    return rule == rules.end() || rule->second(Reply(JsonStr, data));
}

std::optional<int> ReplyRules::RequiredInt(const engine::JsonReader& data, std::string_view key) {
    // The raw text can be empty because Read looks only at the parsed object; Mentions would find
    // nothing in it.
    return Reply({}, data).Read<int>(key);
}

std::optional<std::string> ReplyRules::RequiredString(const engine::JsonReader& data, std::string_view key) {
    return Reply({}, data).Read<std::string>(key);
}
