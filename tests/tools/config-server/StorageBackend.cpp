/*
 * Creates, opens and removes the database behind one test. For "postgres" the constructor creates
 * a schema under a fresh name and builds a connection string that points at it, Open() connects
 * with that string, and the destructor drops the schema over a connection of its own. For other
 * kinds it needs no server and Open() uses a file in the temporary folder. Failures are kept in
 * problem_, so callers check ready() before Open().
 */
#include "tests/tools/config-server/StorageBackend.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>

#include "tools/config-server/PostgresStorage.h"
#include "tools/config-server/SqliteStorage.h"

namespace {

// Runs one statement on a fresh connection; "" on success, else the server's message.
std::string RunOnce(const std::string& conninfo, const std::string& sql) {
    PGconn* connection = PQconnectdb(conninfo.c_str());
    std::string problem;
    if (PQstatus(connection) != CONNECTION_OK) {
        problem = PQerrorMessage(connection);
    } else {
        // Drops the server's notices, such as those a cascading drop sends, which libpq would
        // otherwise print to stderr.
        PQsetNoticeProcessor(
            connection, [](void*, const char*) {}, nullptr);
        PGresult* result = PQexec(connection, sql.c_str());
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            problem = PQerrorMessage(connection);
        }
        PQclear(result);
    }
    // libpq needs this even after a failed connection, to free the connection object.
    PQfinish(connection);
    return problem;
}

// A schema name no other test process picks: the process id, a counter and a random part.
std::string FreshSchemaName() {
    static std::atomic<int> counter{0};
    std::random_device random;
    return "test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
           std::to_string(random() % 1000000);
}

}  // namespace

std::string StorageBackend::PostgresConnInfo() {
    // The file wins when its variable is set; if it can't be read the result is "", with no
    // fallback to the other variable.
    if (const char* file = std::getenv("TWINPAWS_PG_CONNINFO_FILE")) {
        std::ifstream stream(file);
        std::string line;
        std::getline(stream, line);
        return line;
    }
    const char* conninfo = std::getenv("TWINPAWS_PG_CONNINFO");
    return conninfo ? conninfo : "";
}

StorageBackend::StorageBackend(const std::string& kind) : kind_(kind) {
    if (kind_ != "postgres") {
        return;
    }
    const std::string server = PostgresConnInfo();
    if (server.empty()) {
        problem_ = "no PostgreSQL connection string (TWINPAWS_PG_CONNINFO_FILE or TWINPAWS_PG_CONNINFO)";
        return;
    }
    schema_ = FreshSchemaName();
    problem_ = RunOnce(server, "CREATE SCHEMA " + schema_);
    // Sets the search path for each connection, so unqualified table names land in this test's
    // schema.
    conninfo_ = server + " options='-csearch_path=" + schema_ + "'";
}

StorageBackend::~StorageBackend() {
    // schema_ stays empty for SQLite and when no connection string was found, so there is nothing
    // to drop.
    if (!schema_.empty()) {
        RunOnce(PostgresConnInfo(), "DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
    }
}

std::unique_ptr<config_server::ServerStorage> StorageBackend::Open() const {
    if (kind_ == "postgres") {
        return config_server::PostgresStorage::Open(conninfo_);
    }
    return config_server::SqliteStorage::Open(folder_.path() / "server.db");
}
