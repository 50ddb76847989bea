#pragma once

#include <memory>
#include <string>

#include "engine/platform/TempFolder.h"
#include "tools/config-server/ServerStorage.h"

// One empty database of a storage kind for a test; Open() connects to it afresh each call, so a test
// can race several connections on one database. "sqlite" is a file in a temporary folder; "postgres"
// is a schema of its own on the server whose connection string the environment gives (see
// PostgresConnInfo), dropped at the end.
class StorageBackend {
  public:
    explicit StorageBackend(const std::string& kind);
    ~StorageBackend();
    StorageBackend(const StorageBackend&) = delete;
    StorageBackend& operator=(const StorageBackend&) = delete;

    // Whether the database could be made; `problem()` says why not.
    bool ready() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    std::unique_ptr<config_server::ServerStorage> Open() const;

    // The test server's connection string: the file named by TWINPAWS_PG_CONNINFO_FILE (the ctest
    // fixture writes it) or else TWINPAWS_PG_CONNINFO; "" when neither is set.
    static std::string PostgresConnInfo();

  private:
    std::string kind_;
    engine::TempFolder folder_;
    std::string conninfo_;
    std::string schema_;
    std::string problem_;
};
