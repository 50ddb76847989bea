/*
 * Converts an app's configuration to JSON and back, checking every value on the way in. FromJson
 * passes one problem text through a run of field readers, which do nothing once it is set, so the
 * first failure in reading order is the one reported. FromStoredText puts stored text through the
 * same checks and turns a failure into a log line and a failed lookup.
 */
#include "tools/config-server/AppConfigJson.h"

#include <climits>

#include "tools/config-server/ServerLog.h"

namespace config_server {

namespace {

// Reads the optional int `key` into `field` unless a problem was found before.
void ReadInt(const nlohmann::json& object, const char* key, int low, int high, int& field,
             std::string& problem) {
    // The contains test must come before the lookup below, because operator[] on a const JSON
    // object requires the key to exist. An absent key leaves the field at its default.
    if (!problem.empty() || !object.contains(key)) {
        return;
    }
    const nlohmann::json& value = object[key];
    // The comparison is made in long long, before narrowing: 3000000000 is refused here instead of
    // wrapping into an int. A number written as 5.0 is a float to the parser and is refused too.
    if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high) {
        problem = std::string("\"") + key + "\" must be an int in " + std::to_string(low) + ".." +
                  std::to_string(high);
        return;
    }
    field = value.get<int>();
}

void ReadText(const nlohmann::json& object, const char* key, std::string& field, std::string& problem) {
    if (!problem.empty() || !object.contains(key)) {
        return;
    }
    const nlohmann::json& value = object[key];
    // The size counts bytes, not characters, so non-ASCII UTF-8 text reaches the limit with fewer
    // characters.
    if (!value.is_string() || value.get_ref<const std::string&>().size() > AppConfigJson::kMaxText) {
        problem = std::string("\"") + key + "\" must be a text of at most " +
                  std::to_string(AppConfigJson::kMaxText) + " bytes";
        return;
    }
    field = value.get<std::string>();
}

}  // namespace

// Each key must be spelled exactly as in FromJson. Optional keys that differ would read back as
// defaults without any error, and a different "CongfigVersion" would make stored configurations
// unreadable.
nlohmann::json AppConfigJson::ToJson(const AppConfig& config) {
    return {
        {"CongfigVersion", config.version},
        {"Gems", config.gems},
        {"iosid", config.iosid},
        {"updateVer", config.updateVer},
        {"Submit_Cha", config.submitCha},
        {"InAdShow", config.inAdShow},
        {"TuiRate", config.tuiRate},
        {"TuiIcon", config.tuiIcon},
        {"TuiAppId", config.tuiAppId},
        {"IAd_Show", config.iadShow},
        {"IAd_Unit", config.iadUnit},
        {"FlowAppInfo", config.flowAppInfo},
        {"FlowTuiIcon", config.flowTuiIcon},
        {"FlowTuiAppleId", config.flowTuiAppleId},
    };
}

// Unknown keys are ignored, which lets ConfigFile pass entries that also carry "appId" and
// "phoneType".
std::optional<AppConfig> AppConfigJson::FromJson(const nlohmann::json& object, std::string& problem) {
    problem.clear();
    if (!object.is_object() || !object.contains("CongfigVersion")) {
        problem = "a configuration must be an object with \"CongfigVersion\"";
        return std::nullopt;
    }
    AppConfig config;
    ReadInt(object, "CongfigVersion", 1, INT_MAX, config.version, problem);
    ReadInt(object, "Gems", 0, INT_MAX, config.gems, problem);
    ReadText(object, "iosid", config.iosid, problem);
    ReadInt(object, "updateVer", 0, INT_MAX, config.updateVer, problem);
    ReadInt(object, "Submit_Cha", 0, INT_MAX, config.submitCha, problem);
    ReadInt(object, "InAdShow", 0, INT_MAX, config.inAdShow, problem);
    ReadInt(object, "TuiRate", 0, kMaxTuiRate, config.tuiRate, problem);
    ReadText(object, "TuiIcon", config.tuiIcon, problem);
    ReadText(object, "TuiAppId", config.tuiAppId, problem);
    ReadInt(object, "IAd_Show", 0, INT_MAX, config.iadShow, problem);
    ReadText(object, "IAd_Unit", config.iadUnit, problem);
    ReadText(object, "FlowAppInfo", config.flowAppInfo, problem);
    ReadText(object, "FlowTuiIcon", config.flowTuiIcon, problem);
    ReadText(object, "FlowTuiAppleId", config.flowTuiAppleId, problem);
    if (!problem.empty()) {
        return std::nullopt;
    }
    return config;
}

Lookup<AppConfig> AppConfigJson::FromStoredText(const std::string& text, int appId) {
    std::string problem;
    // With exceptions switched off, malformed text parses to a discarded value. That is not an
    // object, so FromJson refuses it like any other wrong shape.
    std::optional<AppConfig> config = FromJson(nlohmann::json::parse(text, nullptr, false), problem);
    if (!config) {
        LogLine("stored configuration of app " + std::to_string(appId) + " unreadable: " + problem);
        return {};
    }
    return {true, std::move(config)};
}

}  // namespace config_server
