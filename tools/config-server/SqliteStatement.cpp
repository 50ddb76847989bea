/*
 * Wraps one SQLite statement from preparation to finalisation, with errors that stick. The first
 * failure is logged and kept in error_; later Bind calls then do nothing and Step returns the kept
 * code, so a chain such as Bind(...).Bind(...).Step() needs one check at its end.
 */
#include "tools/config-server/SqliteStatement.h"

#include "tools/config-server/ServerLog.h"

namespace config_server {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
    const int code = sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr);
    if (code != SQLITE_OK) {
        Fail(code);
    }
}

SqliteStatement::~SqliteStatement() {
    // Finalising a null statement, as left by a failed prepare, is a harmless no-op.
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (error_ == SQLITE_OK) {
        const int code = sqlite3_bind_int64(statement_, index, value);
        if (code != SQLITE_OK) {
            Fail(code);
        }
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::string& value) {
    if (error_ == SQLITE_OK) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so value need not outlive the call. An
        // empty string is bound as empty text, not NULL, which the NOT NULL columns accept.
        const int code = sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                                           SQLITE_TRANSIENT);
        if (code != SQLITE_OK) {
            Fail(code);
        }
    }
    return *this;
}

int SqliteStatement::Step() {
    if (error_ != SQLITE_OK) {
        return error_;
    }
    const int code = sqlite3_step(statement_);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Fail(code);
    }
    return code;
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::Text(int column) const {
    // Fetch the text before its byte count, so the count refers to the converted text. A NULL
    // column becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

void SqliteStatement::Fail(int code) {
    error_ = code;
    LogLine(std::string("sqlite: ") + sqlite3_errmsg(db_) + " (" + sqlite3_errstr(code) + ")");
}

}  // namespace config_server
