#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "tools/config-server/ServerStorage.h"

namespace config_server {

// The server's state in one SQLite file (the embedded default). One connection serves the process,
// its calls taken in turn; several processes may open the same file (write-ahead log, a busy timeout),
// each statement atomic on its own.
class SqliteStorage : public ServerStorage {
  public:
    // Opens or creates the file and its tables; nullptr (logged) when that fails.
    static std::unique_ptr<SqliteStorage> Open(const std::filesystem::path& file);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    Registration RegisterDevice(int appId, const std::string& phoneId) override;
    Lookup<DeviceUpload> FindUpload(int appId, const std::string& phoneId) override;
    bool StoreUpload(int appId, const std::string& phoneId, const DeviceUpload& upload) override;
    ConfigStore StoreConfig(int appId, const std::string& phoneType, const AppConfig& config) override;
    Lookup<AppConfig> FindConfig(int appId, const std::string& phoneType) override;
    bool CountStatistic(int appId, const std::string& packinfo, int adType) override;
    Lookup<std::int64_t> FindStatistic(int appId, const std::string& packinfo, int adType) override;

  private:
    explicit SqliteStorage(sqlite3* db) : db_(db) {}
    bool CreateTables();

    std::mutex mutex_;
    sqlite3* db_;
};

}  // namespace config_server
