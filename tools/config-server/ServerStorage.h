#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace config_server {

// What a device last uploaded: its gems, best score, and its per-level stars and scores as level
// strings (decimal ints joined by "|").
struct DeviceUpload {
    int gems = 0;
    int score = 0;
    std::string starString;
    std::string scoreString;

    bool operator==(const DeviceUpload&) const = default;
};

// The online configuration of one app on one phone type, as the configuration service replies it.
// `gems` is what a device is credited once, when it first asks for its game data.
struct AppConfig {
    int version = 0;
    int gems = 0;
    std::string iosid;
    int updateVer = 0;
    int submitCha = 0;
    int inAdShow = 0;
    int tuiRate = 0;
    std::string tuiIcon;
    std::string tuiAppId;
    int iadShow = 0;
    std::string iadUnit;
    std::string flowAppInfo;
    std::string flowTuiIcon;
    std::string flowTuiAppleId;

    bool operator==(const AppConfig&) const = default;
};

enum class Registration { New, Known, Failed };
enum class ConfigStore { Replaced, Kept, Failed };

// A lookup's outcome: `ok` false when the storage failed (logged by the storage), else `value` holds
// the record or nothing when there is none.
template <class Value>
struct Lookup {
    bool ok = false;
    std::optional<Value> value;
};

// The server's state. Every operation is atomic on its own, so several server processes may share
// one database; implementations are safe to call from several threads. Failures are logged by the
// implementation and reported through the result, never thrown.
class ServerStorage {
  public:
    virtual ~ServerStorage() = default;

    // Records the device of an app; New only for the one call that first recorded it, even when two
    // calls race.
    virtual Registration RegisterDevice(int appId, const std::string& phoneId) = 0;
    virtual Lookup<DeviceUpload> FindUpload(int appId, const std::string& phoneId) = 0;
    // Replaces the device's previous upload.
    virtual bool StoreUpload(int appId, const std::string& phoneId, const DeviceUpload& upload) = 0;
    // Stores the configuration when none is held for the app and phone type or the held one has a
    // lower version; otherwise keeps the held one.
    virtual ConfigStore StoreConfig(int appId, const std::string& phoneType, const AppConfig& config) = 0;
    virtual Lookup<AppConfig> FindConfig(int appId, const std::string& phoneType) = 0;
    // Adds one to the counter of a promoted app and its kind of promotion.
    virtual bool CountStatistic(int appId, const std::string& packinfo, int adType) = 0;
    virtual Lookup<std::int64_t> FindStatistic(int appId, const std::string& packinfo, int adType) = 0;
};

}  // namespace config_server
