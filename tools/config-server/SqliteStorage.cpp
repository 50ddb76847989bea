/*
 * Keeps devices, uploads, configurations and counters in SQLite through one shared connection.
 * Open sets up the connection and tables before handing the object out; after that each operation
 * locks mutex_, runs a single statement and maps its step code to a result. For lookups,
 * SQLITE_DONE means no record, SQLITE_ROW a record, and other codes a failure. The lock is
 * declared before the statement, so the statement is finalised before the next caller can use the
 * connection.
 */
#include "tools/config-server/SqliteStorage.h"

#include "tools/config-server/AppConfigJson.h"
#include "tools/config-server/ServerLog.h"
#include "tools/config-server/SqliteStatement.h"
#include "tools/config-server/StorageSchema.h"

namespace config_server {

namespace {

constexpr int kBusyTimeoutMs = 5000;

}  // namespace

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so mutex_ is what
    // keeps threads apart. A new method that touches db_ must take it too.
    const int code = sqlite3_open_v2(
        file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        LogLine("cannot open the database " + file.string() + ": " + sqlite3_errstr(code));
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Set before the tables are created, since that step can already meet another process's lock.
    // A blocked statement then retries for up to 5 seconds before it fails as busy.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage(db));
    if (!storage->CreateTables()) {
        LogLine("cannot prepare the database " + file.string());
        return nullptr;
    }
    return storage;
}

SqliteStorage::~SqliteStorage() {
    // Statements are local to the methods, so none is left open to make the close fail.
    sqlite3_close(db_);
}

bool SqliteStorage::CreateTables() {
    if (SqliteStatement(db_, "PRAGMA journal_mode=WAL").Step() != SQLITE_ROW) {
        return false;
    }
    for (const char* sql : kStorageSchema) {
        if (SqliteStatement(db_, sql).Step() != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

Registration SqliteStorage::RegisterDevice(int appId, const std::string& phoneId) {
    std::lock_guard lock(mutex_);
    SqliteStatement insert(db_,
                           "INSERT INTO devices (app_id, phone_id) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
    if (insert.Bind(1, appId).Bind(2, phoneId).Step() != SQLITE_DONE) {
        return Registration::Failed;
    }
    // A conflicting insert changes 0 rows, a fresh one 1. The count belongs to the connection, so
    // it must be read while the lock is still held, before another statement can replace it.
    return sqlite3_changes(db_) == 1 ? Registration::New : Registration::Known;
}

Lookup<DeviceUpload> SqliteStorage::FindUpload(int appId, const std::string& phoneId) {
    std::lock_guard lock(mutex_);
    SqliteStatement select(db_,
                           "SELECT gems, score, star_string, score_string FROM uploads "
                           "WHERE app_id = ?1 AND phone_id = ?2");
    const int code = select.Bind(1, appId).Bind(2, phoneId).Step();
    if (code == SQLITE_DONE) {
        return {true, std::nullopt};
    }
    if (code != SQLITE_ROW) {
        return {};
    }
    // StoreUpload writes both numbers from int fields, so narrowing them back loses nothing.
    return {true, DeviceUpload{static_cast<int>(select.Int(0)), static_cast<int>(select.Int(1)),
                               select.Text(2), select.Text(3)}};
}

bool SqliteStorage::StoreUpload(int appId, const std::string& phoneId, const DeviceUpload& upload) {
    std::lock_guard lock(mutex_);
    SqliteStatement upsert(
        db_,
        "INSERT INTO uploads (app_id, phone_id, gems, score, star_string, score_string) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (app_id, phone_id) DO UPDATE SET "
        "gems = excluded.gems, score = excluded.score, star_string = excluded.star_string, "
        "score_string = excluded.score_string");
    return upsert.Bind(1, appId)
               .Bind(2, phoneId)
               .Bind(3, upload.gems)
               .Bind(4, upload.score)
               .Bind(5, upload.starString)
               .Bind(6, upload.scoreString)
               .Step() == SQLITE_DONE;
}

ConfigStore SqliteStorage::StoreConfig(int appId, const std::string& phoneType, const AppConfig& config) {
    std::lock_guard lock(mutex_);
    // The version test is part of the upsert, so two processes cannot both pass it on the same old
    // row. With version 3 held, storing 3 or 2 changes nothing and gives Kept, while 4 gives
    // Replaced; a first insert also counts as Replaced.
    SqliteStatement upsert(db_,
                           "INSERT INTO configs (app_id, phone_type, version, body) VALUES (?1, ?2, ?3, ?4) "
                           "ON CONFLICT (app_id, phone_type) DO UPDATE SET version = excluded.version, "
                           "body = excluded.body WHERE configs.version < excluded.version");
    if (upsert.Bind(1, appId)
            .Bind(2, phoneType)
            .Bind(3, config.version)
            .Bind(4, AppConfigJson::ToJson(config).dump())
            .Step() != SQLITE_DONE) {
        return ConfigStore::Failed;
    }
    return sqlite3_changes(db_) == 1 ? ConfigStore::Replaced : ConfigStore::Kept;
}

Lookup<AppConfig> SqliteStorage::FindConfig(int appId, const std::string& phoneType) {
    std::lock_guard lock(mutex_);
    SqliteStatement select(db_, "SELECT body FROM configs WHERE app_id = ?1 AND phone_type = ?2");
    const int code = select.Bind(1, appId).Bind(2, phoneType).Step();
    if (code == SQLITE_DONE) {
        return {true, std::nullopt};
    }
    if (code != SQLITE_ROW) {
        return {};
    }
    // The configuration is rebuilt from its JSON body; the version column serves the comparison in
    // StoreConfig.
    return AppConfigJson::FromStoredText(select.Text(0), appId);
}

bool SqliteStorage::CountStatistic(int appId, const std::string& packinfo, int adType) {
    std::lock_guard lock(mutex_);
    // The database does the addition, so counts from several processes are not lost. The first
    // call inserts 1, and a third call leaves 3.
    SqliteStatement upsert(
        db_,
        "INSERT INTO statistics (app_id, packinfo, ad_type, count) VALUES (?1, ?2, ?3, 1) "
        "ON CONFLICT (app_id, packinfo, ad_type) DO UPDATE SET count = statistics.count + 1");
    return upsert.Bind(1, appId).Bind(2, packinfo).Bind(3, adType).Step() == SQLITE_DONE;
}

Lookup<std::int64_t> SqliteStorage::FindStatistic(int appId, const std::string& packinfo, int adType) {
    std::lock_guard lock(mutex_);
    SqliteStatement select(
        db_, "SELECT count FROM statistics WHERE app_id = ?1 AND packinfo = ?2 AND ad_type = ?3");
    const int code = select.Bind(1, appId).Bind(2, packinfo).Bind(3, adType).Step();
    if (code == SQLITE_DONE) {
        return {true, std::nullopt};
    }
    if (code != SQLITE_ROW) {
        return {};
    }
    return {true, select.Int(0)};
}

}  // namespace config_server
