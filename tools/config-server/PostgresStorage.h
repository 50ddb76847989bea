#pragma once

#include <libpq-fe.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/config-server/ServerStorage.h"

namespace config_server {

// The server's state in a PostgreSQL database, for several server processes sharing it. One
// connection serves the process, its calls taken in turn (a lost connection is reset before the next
// statement); each statement is atomic on its own, every value sent as a bound parameter.
class PostgresStorage : public ServerStorage {
  public:
    // Connects with a libpq connection string and creates the tables; nullptr (logged) on failure.
    static std::unique_ptr<PostgresStorage> Open(const std::string& conninfo);
    ~PostgresStorage() override;
    PostgresStorage(const PostgresStorage&) = delete;
    PostgresStorage& operator=(const PostgresStorage&) = delete;

    Registration RegisterDevice(int appId, const std::string& phoneId) override;
    Lookup<DeviceUpload> FindUpload(int appId, const std::string& phoneId) override;
    bool StoreUpload(int appId, const std::string& phoneId, const DeviceUpload& upload) override;
    ConfigStore StoreConfig(int appId, const std::string& phoneType, const AppConfig& config) override;
    Lookup<AppConfig> FindConfig(int appId, const std::string& phoneType) override;
    bool CountStatistic(int appId, const std::string& packinfo, int adType) override;
    Lookup<std::int64_t> FindStatistic(int appId, const std::string& packinfo, int adType) override;

  private:
    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

    explicit PostgresStorage(PGconn* connection) : connection_(connection) {}
    // Runs one statement with its parameters as text; nullptr (logged) unless it ends with `expected`.
    Result Execute(const char* sql, const std::vector<std::string>& parameters, ExecStatusType expected);
    // Rows a command changed, -1 when it failed.
    long Changed(const char* sql, const std::vector<std::string>& parameters);

    std::mutex mutex_;
    PGconn* connection_;
};

}  // namespace config_server
