#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "tools/config-server/ServerStorage.h"

namespace config_server {

// An app's configuration as a JSON object under the configuration reply's keys ("CongfigVersion",
// "iosid", "updateVer", ...), plus "Gems" for the registration credit. The same object is stored and
// read back by the storages and written in configuration files.
class AppConfigJson {
  public:
    static constexpr std::size_t kMaxText = 256;
    static constexpr int kMaxTuiRate = 10;

    static nlohmann::json ToJson(const AppConfig& config);
    // The configuration, or nothing with `problem` set when a key has the wrong type or a value is out
    // of range ("CongfigVersion" at least 1, "TuiRate" 0..10, ints not negative, texts at most kMaxText
    // bytes). Keys other than "CongfigVersion" may be left out and default to 0 or "".
    static std::optional<AppConfig> FromJson(const nlohmann::json& object, std::string& problem);
    // A storage's lookup of a configuration kept as JSON text: failed, with a log line naming the app,
    // when the text does not read back.
    static Lookup<AppConfig> FromStoredText(const std::string& text, int appId);
};

}  // namespace config_server
