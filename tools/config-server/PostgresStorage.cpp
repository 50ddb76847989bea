/*
 * Keeps devices, uploads, configurations and statistics in PostgreSQL over a single libpq
 * connection. Each public operation takes the mutex and then runs one parameterised statement,
 * reads through Execute and writes through Changed, which adds the affected row count. Execute and
 * Changed do not lock, so their caller must hold the mutex; Open may skip it because nothing else
 * has the object yet. Each write is a single upsert or insert, so the database settles conflicts
 * between writers.
 */
#include "tools/config-server/PostgresStorage.h"

#include <cstdlib>

#include "tools/config-server/AppConfigJson.h"
#include "tools/config-server/ServerLog.h"
#include "tools/config-server/StorageSchema.h"

namespace config_server {

std::unique_ptr<PostgresStorage> PostgresStorage::Open(const std::string& conninfo) {
    PGconn* connection = PQconnectdb(conninfo.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        LogLine(std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(connection));
        // libpq hands back a connection object even when connecting fails, and it must still be
        // released.
        PQfinish(connection);
        return nullptr;
    }
    // The schema's "already exists, skipping" notices are expected on every start.
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);
    // From here the storage owns the connection, so returning early on a schema error closes it
    // through the destructor.
    std::unique_ptr<PostgresStorage> storage(new PostgresStorage(connection));
    for (const char* sql : kStorageSchema) {
        if (!storage->Execute(sql, {}, PGRES_COMMAND_OK)) {
            return nullptr;
        }
    }
    return storage;
}

PostgresStorage::~PostgresStorage() {
    PQfinish(connection_);
}

PostgresStorage::Result PostgresStorage::Execute(const char* sql, const std::vector<std::string>& parameters,
                                                 ExecStatusType expected) {
    // A lost connection is re-established before the statement is sent. The statement that
    // discovers the loss still fails and is not repeated; the next call does the reset. If the
    // reset fails, the statement below fails as well and is logged.
    if (PQstatus(connection_) != CONNECTION_OK) {
        PQreset(connection_);
    }
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const std::string& parameter : parameters) {
        // These pointers borrow from parameters, which stays alive until PQexecParams returns.
        values.push_back(parameter.c_str());
    }
    // The null type list lets the server infer each parameter's type from the statement, so
    // numbers can be sent as decimal text. The final 0 asks for text results, which the callers
    // parse.
    Result result(PQexecParams(connection_, sql, static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0),
                  &PQclear);
    if (PQresultStatus(result.get()) != expected) {
        LogLine(std::string("postgres: ") + PQerrorMessage(connection_));
        return Result(nullptr, &PQclear);
    }
    return result;
}

// Returns -1 on failure, which keeps it apart from 0, a statement that ran but changed no row.
long PostgresStorage::Changed(const char* sql, const std::vector<std::string>& parameters) {
    const Result result = Execute(sql, parameters, PGRES_COMMAND_OK);
    return result ? std::strtol(PQcmdTuples(result.get()), nullptr, 10) : -1;
}

Registration PostgresStorage::RegisterDevice(int appId, const std::string& phoneId) {
    std::lock_guard lock(mutex_);
    const long changed =
        Changed("INSERT INTO devices (app_id, phone_id) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                {std::to_string(appId), phoneId});
    if (changed < 0) {
        return Registration::Failed;
    }
    // An existing row makes the insert do nothing and count 0 rows, meaning the device was known.
    // Of two simultaneous registrations only one counts 1, which a separate lookup before the
    // insert could not promise.
    return changed == 1 ? Registration::New : Registration::Known;
}

Lookup<DeviceUpload> PostgresStorage::FindUpload(int appId, const std::string& phoneId) {
    std::lock_guard lock(mutex_);
    const Result result = Execute(
        "SELECT gems, score, star_string, score_string FROM uploads WHERE app_id = $1 AND phone_id = $2",
        {std::to_string(appId), phoneId}, PGRES_TUPLES_OK);
    if (!result) {
        return {};
    }
    if (PQntuples(result.get()) == 0) {
        // The lookup succeeded but found no row; this must stay distinct from the empty result
        // above, which reports a failed query.
        return {true, std::nullopt};
    }
    // Columns are read by position, so these indexes must follow the order of the SELECT list.
    return {true,
            DeviceUpload{std::atoi(PQgetvalue(result.get(), 0, 0)), std::atoi(PQgetvalue(result.get(), 0, 1)),
                         PQgetvalue(result.get(), 0, 2), PQgetvalue(result.get(), 0, 3)}};
}

bool PostgresStorage::StoreUpload(int appId, const std::string& phoneId, const DeviceUpload& upload) {
    std::lock_guard lock(mutex_);
    // An existing row is overwritten whole, not merged, even when the new score is lower.
    // Comparing with 1 turns a failure's -1 into false.
    return Changed(
               "INSERT INTO uploads (app_id, phone_id, gems, score, star_string, score_string) "
               "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (app_id, phone_id) DO UPDATE SET "
               "gems = excluded.gems, score = excluded.score, star_string = excluded.star_string, "
               "score_string = excluded.score_string",
               {std::to_string(appId), phoneId, std::to_string(upload.gems), std::to_string(upload.score),
                upload.starString, upload.scoreString}) == 1;
}

ConfigStore PostgresStorage::StoreConfig(int appId, const std::string& phoneType, const AppConfig& config) {
    std::lock_guard lock(mutex_);
    // The version test sits inside the upsert. With version 5 stored, offering 5 changes 0 rows
    // and gives Kept, while offering 6 changes 1 and gives Replaced; a first insert also counts as
    // Replaced. The version has its own column so that SQL can compare it without opening the JSON
    // body.
    const long changed = Changed(
        "INSERT INTO configs (app_id, phone_type, version, body) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (app_id, phone_type) DO UPDATE SET version = excluded.version, body = excluded.body "
        "WHERE configs.version < excluded.version",
        {std::to_string(appId), phoneType, std::to_string(config.version),
         AppConfigJson::ToJson(config).dump()});
    if (changed < 0) {
        return ConfigStore::Failed;
    }
    return changed == 1 ? ConfigStore::Replaced : ConfigStore::Kept;
}

Lookup<AppConfig> PostgresStorage::FindConfig(int appId, const std::string& phoneType) {
    std::lock_guard lock(mutex_);
    const Result result = Execute("SELECT body FROM configs WHERE app_id = $1 AND phone_type = $2",
                                  {std::to_string(appId), phoneType}, PGRES_TUPLES_OK);
    if (!result) {
        return {};
    }
    if (PQntuples(result.get()) == 0) {
        return {true, std::nullopt};
    }
    // A body that no longer passes the checks comes back as a failed lookup, not as a missing
    // configuration.
    return AppConfigJson::FromStoredText(PQgetvalue(result.get(), 0, 0), appId);
}

bool PostgresStorage::CountStatistic(int appId, const std::string& packinfo, int adType) {
    std::lock_guard lock(mutex_);
    // The first event inserts a count of 1 and later ones add to the stored row. The sum is done
    // in the database, so concurrent events are not lost to a stale read.
    return Changed(
               "INSERT INTO statistics (app_id, packinfo, ad_type, count) VALUES ($1, $2, $3, 1) "
               "ON CONFLICT (app_id, packinfo, ad_type) DO UPDATE SET count = statistics.count + 1",
               {std::to_string(appId), packinfo, std::to_string(adType)}) == 1;
}

Lookup<std::int64_t> PostgresStorage::FindStatistic(int appId, const std::string& packinfo, int adType) {
    std::lock_guard lock(mutex_);
    const Result result =
        Execute("SELECT count FROM statistics WHERE app_id = $1 AND packinfo = $2 AND ad_type = $3",
                {std::to_string(appId), packinfo, std::to_string(adType)}, PGRES_TUPLES_OK);
    if (!result) {
        return {};
    }
    if (PQntuples(result.get()) == 0) {
        // A combination never counted yields no value, not 0.
        return {true, std::nullopt};
    }
    // The count is 64 bits wide, hence strtoll where the upload fields use atoi.
    return {true, std::strtoll(PQgetvalue(result.get(), 0, 0), nullptr, 10)};
}

}  // namespace config_server
