#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <system_error>

#include "engine/scene/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return Statement(statement);
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
           SQLITE_OK;
}

// Runs a statement that returns one text row (a pragma) and gives that text; nothing on failure.
std::optional<std::string> SingleText(sqlite3* db, std::string_view sql) {
    const Statement statement = Prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

bool Execute(sqlite3* db, std::string_view sql) {
    const Statement statement = Prepare(db, sql);
    return statement && sqlite3_step(statement.get()) == SQLITE_DONE;
}

std::string KeyText(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// The key's row, stepped onto its value; null when the key is missing.
Statement Lookup(sqlite3* db, std::string_view key) {
    Statement statement = Prepare(db, "SELECT value FROM preferences WHERE key = ?1");
    if (!statement || !BindText(statement.get(), 1, key) || sqlite3_step(statement.get()) != SQLITE_ROW) {
        return nullptr;
    }
    return statement;
}

// Stores the key with the value that bindValue binds as parameter 2, in one autocommitted statement.
bool Put(sqlite3* db, std::string_view key, const std::function<bool(sqlite3_stmt*)>& bindValue) {
    const Statement statement =
        Prepare(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
    const bool ok = statement && BindText(statement.get(), 1, key) && bindValue(statement.get()) &&
                    sqlite3_step(statement.get()) == SQLITE_DONE;
    if (!ok) {
        Log::Error("cannot store preference " + KeyText(key) + ": " + sqlite3_errmsg(db));
    }
    return ok;
}

// A name beside the file for setting it aside, unused so far: "<file>.corrupt-<time>[-<n>]".
fs::path AsideName(const fs::path& file) {
    const std::string stem = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
    std::error_code error;
    fs::path aside = stem;
    for (int n = 2; fs::exists(aside, error) || fs::exists(aside.string() + "-wal", error); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    return aside;
}

// Lock contention says nothing about the file itself: another process holds it.
bool IsContention(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_PROTOCOL;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    const std::optional<std::string> problem = Open(file_.string());
    if (!problem) {
        persistent_ = true;
        return;
    }
    if (db_ != nullptr && IsContention(sqlite3_extended_errcode(db_))) {
        Log::Error("preference store " + file_.string() + " is in use (" + *problem +
                   "); preferences are kept in memory");
    } else {
        SetAside(*problem);
        if (!Open(file_.string())) {
            persistent_ = true;
            return;
        }
        Log::Error("preference store " + file_.string() +
                   " cannot be created; preferences are kept in memory");
    }
    Close();
    Open(":memory:");
}

PreferenceStore::~PreferenceStore() {
    Close();
}

std::optional<std::string> PreferenceStore::Open(const std::string& location) {
    if (sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    const std::optional<std::string> journal = SingleText(db_, "PRAGMA journal_mode=WAL");
    if (!journal || (*journal != "wal" && location != ":memory:")) {
        return journal ? "no write-ahead journal" : sqlite3_errmsg(db_);
    }
    if (!Execute(db_, "PRAGMA synchronous=FULL")) {
        return sqlite3_errmsg(db_);
    }
    const std::optional<std::string> check = SingleText(db_, "PRAGMA quick_check");
    if (check != "ok") {
        return check ? "integrity check: " + *check : std::string(sqlite3_errmsg(db_));
    }
    if (!Execute(db_, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)")) {
        return sqlite3_errmsg(db_);
    }
    return std::nullopt;
}

void PreferenceStore::Close() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// The files are renamed while the connection is still open and it is closed without a checkpoint,
// so closing neither folds the journal into the damaged file nor deletes the journal.
void PreferenceStore::SetAside(const std::string& reason) {
    if (db_ != nullptr) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    const fs::path aside = AsideName(file_);
    std::error_code error;
    bool moved = false;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = file_.string() + suffix;
        if (fs::exists(from, error)) {
            fs::rename(from, aside.string() + suffix, error);
            moved = moved || !error;
        }
    }
    Close();
    if (!moved) {
        Log::Error("preference store " + file_.string() + " cannot be opened (" + reason + ")");
        return;
    }
    Log::Error("preference store " + file_.string() + " is unusable (" + reason + "); set aside as " +
               aside.string() + ", starting with a fresh store");
}

std::optional<int> PreferenceStore::GetInt(std::string_view key) const {
    const Statement row = Lookup(db_, key);
    if (!row) {
        return std::nullopt;
    }
    const sqlite3_int64 value = sqlite3_column_int64(row.get(), 0);
    if (sqlite3_column_type(row.get(), 0) != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        Log::Warning("preference " + KeyText(key) + " does not hold an int");
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    const Statement row = Lookup(db_, key);
    if (!row) {
        return std::nullopt;
    }
    if (sqlite3_column_type(row.get(), 0) != SQLITE_TEXT) {
        Log::Warning("preference " + KeyText(key) + " does not hold a string");
        return std::nullopt;
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(row.get(), 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row.get(), 0));
    return text == nullptr ? std::string() : std::string(text, size);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Lookup(db_, key) != nullptr;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    return Put(db_, key, [value](sqlite3_stmt* statement) {
        return sqlite3_bind_int64(statement, 2, value) == SQLITE_OK;
    });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Put(db_, key, [value](sqlite3_stmt* statement) { return BindText(statement, 2, value); });
}

bool PreferenceStore::DeleteAll() {
    const bool ok = Execute(db_, "DELETE FROM preferences");
    if (!ok) {
        Log::Error(std::string("cannot delete the preferences: ") + sqlite3_errmsg(db_));
    }
    return ok;
}

}  // namespace engine
