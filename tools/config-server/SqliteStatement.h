#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace config_server {

// One prepared statement with its parameters bound by position (from 1), finalised with the object.
// A failure to prepare or bind is remembered and makes Step() fail, so a caller checks once.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, const std::string& value);
    // SQLITE_ROW, SQLITE_DONE, or an error code (logged with the statement's text).
    int Step();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;

  private:
    void Fail(int code);

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int error_ = SQLITE_OK;
};

}  // namespace config_server
