#pragma once

#include <filesystem>

#include "tools/config-server/ServerStorage.h"

namespace config_server {

// A configuration file: {"apps": [{"appId": int, "phoneType": "android" | "iphone", "CongfigVersion":
// int, ...the other configuration reply keys and "Gems"}]}. Loading stores each entry whose version
// is higher than the one held (AppConfigJson has the keys and their checks).
class ConfigFile {
  public:
    // False, with a log line naming the problem, when the file cannot be read, is not of that shape
    // or the storage fails; nothing is stored then unless the storage failed midway.
    static bool Load(const std::filesystem::path& file, ServerStorage& storage);
};

}  // namespace config_server
