/*
 * Opens a SQLite file of keys and values, loads its rows into a map and stores batches of changes
 * in it. Open checks the path, the connection, the journal mode, the file's integrity and the
 * table's columns in that order, then prepares statements and loads the rows; a failed step yields
 * an Opening that tells a damaged file from an unusable one. SetAside serves the first case and
 * ReadWhatCanBeRead the second. Commit runs the statements that Open prepared, so it needs a Sound
 * opening.
 */
#include "engine/platform/PreferenceDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <system_error>
#include <type_traits>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// What the table's columns read as "name:primary-key-position", in order.
constexpr std::string_view kExpectedShape = "key:1,value:0";

// Lets a unique_ptr own a connection. SQLite usually hands out a handle even when opening fails,
// and that handle must be closed too.
struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// Returns null when the SQL does not compile, leaving the reason on the connection. The length is
// passed because a string_view need not end in a zero byte. The caller must finalize the result.
sqlite3_stmt* Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                       nullptr);
    return statement;
}

// Steps a statement that gives one text row (a pragma) and returns that text; nothing on failure.
std::optional<std::string> SingleText(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = Prepare(db, sql);
    std::optional<std::string> text;
    if (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* column = sqlite3_column_text(statement, 0);
        // A NULL column becomes empty text, so that nothing is left to mean that the statement
        // itself failed.
        text = column == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(column));
    }
    // Finalizing a null statement does nothing, so a failed Prepare needs no branch of its own.
    sqlite3_finalize(statement);
    return text;
}

// For statements that give no rows: a first step that yields a row counts as failure, since only
// SQLITE_DONE passes.
bool Execute(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = Prepare(db, sql);
    const bool done = statement != nullptr && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

// Steps a prepared statement to its end and resets it for the next use.
bool Run(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    // A statement has to be reset before it can be stepped afresh with new bindings. The result
    // comes from the step, taken before this call.
    sqlite3_reset(statement);
    return done;
}

// SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view need not outlive it.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
           SQLITE_OK;
}

// The size is asked for after the pointer, because fetching the value may convert it and change
// its length. Building the string from pointer and size keeps embedded zero bytes; an empty blob
// comes back as a null pointer and reads as an empty string.
std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    return bytes == nullptr ? std::string() : std::string(bytes, size);
}

// Reads every row of the table into values; SQLITE_DONE when all were read, else the error code.
int ReadRows(sqlite3* db, PreferenceValues& values) {
    sqlite3_stmt* statement = Prepare(db, "SELECT key, value FROM preferences");
    if (statement == nullptr) {
        return sqlite3_extended_errcode(db);
    }
    int step = SQLITE_ROW;
    // Rows read before an error stay in values, so a caller that gets anything but SQLITE_DONE may
    // hold part of the table.
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key = ColumnBytes(statement, 0);
        switch (sqlite3_column_type(statement, 1)) {
            case SQLITE_INTEGER:
                values.insert_or_assign(std::move(key), std::int64_t{sqlite3_column_int64(statement, 1)});
                break;
            case SQLITE_TEXT:
                values.insert_or_assign(std::move(key), ColumnBytes(statement, 1));
                break;
            default:
                Log::Warning("preference \"" + key +
                             "\" holds neither an int nor a string; it reads as absent");
        }
    }
    // The error code is taken while the failed step is still the connection's latest call, before
    // the statement is finalized.
    const int code = step == SQLITE_DONE ? SQLITE_DONE : sqlite3_extended_errcode(db);
    sqlite3_finalize(statement);
    return code;
}

// A null name selects SQLite's default VFS. The pointer refers into the argument, so the string
// must outlive its use.
const char* VfsName(const std::string& vfs) {
    return vfs.empty() ? nullptr : vfs.c_str();
}

// The words for a player: a lock, a read-only file or a full disk are the player's to mend.
std::string Describe(int code, const std::string& message) {
    // An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff is 5, SQLITE_BUSY. One case thus covers a whole family of codes.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL:
            return "the file is in use by another program";
        case SQLITE_READONLY:
            return "the file is read-only";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "the file cannot be opened (" + message + ")";
        case SQLITE_IOERR:
            return "the file cannot be read or written (" + message + ")";
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return "the file is damaged (" + message + ")";
        default:
            return "the file cannot be used (" + message + ")";
    }
}

// These two codes alone lead from an error code to Health::Damaged, and so to the file being
// renamed. A lock or an I/O error must not count, as the file itself may be sound.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A name beside the file for setting it aside, unused so far: "<file>.corrupt-<time>[-<n>]".
fs::path AsideName(const fs::path& file) {
    const std::string stem = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
    std::error_code error;
    fs::path aside = stem;
    // The "-wal" name is tested as well because SetAside renames the journal to the same stem. If
    // "p.db.corrupt-1000" is taken, the next tries are "p.db.corrupt-1000-2" and then "-3". An
    // error while testing reads as not existing, which ends the loop.
    for (int n = 2; fs::exists(aside, error) || fs::exists(aside.string() + "-wal", error); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    return aside;
}

// The kind of a file that is not a regular one, as a player would name it.
std::string KindName(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a device";
}

// Why the file (following a symbolic link) cannot be handed to SQLite: opening a named pipe or a
// device could block or read endlessly. Nothing when it is a regular file or cannot be examined.
std::optional<std::string> KindProblem(const fs::path& file, const std::string& what) {
    struct stat facts {};
    if (::stat(file.c_str(), &facts) != 0) {
        return std::nullopt;  // absent or out of reach: SQLite's open says which
    }
    if (S_ISREG(facts.st_mode)) {
        return std::nullopt;
    }
    return what + " is not a regular file but " + KindName(facts.st_mode);
}

// The suffixes SQLite appends to a database's name for its write-ahead log, that log's
// shared-memory index and the rollback journal.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// SQLite opens these files by itself, so they need the same check as the main file. An absent one
// is no problem, and the first bad one found is reported.
std::optional<std::string> JournalProblem(const fs::path& file) {
    for (const char* suffix : kJournalSuffixes) {
        if (auto problem = KindProblem(file.string() + suffix,
                                       "the journal file " + file.filename().string() + suffix)) {
            return problem;
        }
    }
    return std::nullopt;
}

// A URI that opens the file as immutable: SQLite reads it without locks, journal or shared memory,
// which a read-only folder, a full disk or a broken journal file cannot refuse.
std::string ImmutableUri(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Bytes outside the plain set are percent-encoded, since a '?', '#' or '%' in the path would
    // otherwise be read as URI syntax. A space, 0x20, gives the digits 2 and 0, so "a b" becomes
    // "file:a%20b?immutable=1". The unsigned type keeps bytes above 127 valid for isalnum and as
    // table indexes.
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) != 0 || std::strchr("/-._~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

// Reads the rows through one read-only connection: SQLITE_DONE when all were read, else the error.
int ReadThrough(const std::string& name, int flags, const std::string& vfs, PreferenceValues& values) {
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &opened, SQLITE_OPEN_READONLY | flags, VfsName(vfs));
    // Takes ownership before the code is looked at, so a handle from a failed open is closed as
    // well.
    const std::unique_ptr<sqlite3, ConnectionCloser> db(opened);
    return code == SQLITE_OK ? ReadRows(db.get(), values) : code;
}

}  // namespace

// Erasing first and then appending keeps one entry per key, placed by its latest write: a=1, b=2,
// then a=3 leaves b=2, a=3. The key must not view text inside writes, because it is copied after
// the erase.
void PendingChanges::Write(std::string_view key, const PreferenceValue& value) {
    std::erase_if(writes, [key](const auto& write) { return write.first == key; });
    writes.emplace_back(std::string(key), value);
}

void PreferenceDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// On any result but Sound, values may hold some of the rows, as they are loaded straight into it.
PreferenceDatabase::Opening PreferenceDatabase::Open(const fs::path& file, const std::string& vfs,
                                                     PreferenceValues& values) {
    // Created before any check so that each failure path has an object to pass on; its db_ is
    // still null until the open below.
    std::unique_ptr<PreferenceDatabase> database(new PreferenceDatabase(file));
    if (std::optional<std::string> problem = KindProblem(file, "the file")) {
        return Unusable(std::move(database), std::move(*problem));
    }
    if (std::optional<std::string> problem = JournalProblem(file)) {
        return Unusable(std::move(database), std::move(*problem));
    }
    // The handle goes straight into the object, so its destructor closes it even after a failed
    // open, and Failed can ask it for the message.
    const int opened = sqlite3_open_v2(file.c_str(), &database->db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, VfsName(vfs));
    if (opened != SQLITE_OK) {
        return Failed(std::move(database), opened);
    }
    sqlite3* db = database->db_;
    sqlite3_extended_result_codes(db, 1);
    // Usable once, as it gives the database away. The separate db pointer still reaches the
    // connection after that move, and the Failed argument keeps it open while the code is read.
    const auto failed = [&database, db] { return Failed(std::move(database), sqlite3_extended_errcode(db)); };
    // Without a busy handler a lock held elsewhere fails at once: a frame never waits on the store.
    sqlite3_busy_timeout(db, 0);
    // SQLite may open a file read-only although writing was asked for, without reporting an error,
    // so this has to be asked separately.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Unusable(std::move(database), Describe(SQLITE_READONLY, {}));
    }
    const std::optional<std::string> journal = SingleText(db, "PRAGMA journal_mode=WAL");
    if (!journal) {
        return failed();
    }
    if (*journal != "wal") {
        return Unusable(std::move(database), "the file cannot keep a write-ahead journal");
    }
    // In WAL mode this syncs the journal at each commit, so that a committed change survives a
    // power cut.
    if (!Execute(db, "PRAGMA synchronous=FULL")) {
        return failed();
    }
    const std::optional<std::string> check = SingleText(db, "PRAGMA quick_check");
    if (!check) {
        return failed();
    }
    // The check itself ran without an error code, so the result is built here and not through
    // Failed. The connection goes along for SetAside.
    if (*check != "ok") {
        return {std::move(database), Health::Damaged,
                "the file is damaged (integrity check: " + *check + ")"};
    }
    // An existing table is left as it is, whatever its columns; the shape query below catches a
    // different one. The value column has no declared type, so integers and texts keep the type
    // they were bound with, which ReadRows depends on.
    if (!Execute(db, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)")) {
        return failed();
    }
    const std::optional<std::string> shape =
        SingleText(db,
                   "SELECT group_concat(name || ':' || pk) FROM "
                   "(SELECT name, pk FROM pragma_table_info('preferences') ORDER BY cid)");
    if (!shape) {
        return failed();
    }
    // The table created above reads as "key:1,value:0". An extra column named note would give
    // "key:1,value:0,note:0" and be refused.
    if (*shape != kExpectedShape) {
        return {std::move(database), Health::Damaged, "the preferences table has an unexpected shape"};
    }
    // Must follow the table's creation, since the statements are compiled against it.
    if (!database->PrepareStatements()) {
        return failed();
    }
    const int read = ReadRows(db, values);
    if (read != SQLITE_DONE) {
        return Failed(std::move(database), read);
    }
    struct stat facts {};
    if (::stat(file.c_str(), &facts) == 0) {
        database->device_ = facts.st_dev;
        database->inode_ = facts.st_ino;
    }
    return {std::move(database), Health::Sound, {}};
}

PreferenceDatabase::Opening PreferenceDatabase::Failed(std::unique_ptr<PreferenceDatabase> database,
                                                       int code) {
    // Copied into a string because the connection owns the text and Unusable closes the
    // connection. With no handle at all, only the code can be put into words.
    const std::string message =
        database->db_ != nullptr ? sqlite3_errmsg(database->db_) : sqlite3_errstr(code);
    if (IsDamage(code)) {
        return {std::move(database), Health::Damaged, Describe(code, message)};
    }
    return Unusable(std::move(database), Describe(code, message));
}

PreferenceDatabase::Opening PreferenceDatabase::Unusable(std::unique_ptr<PreferenceDatabase> database,
                                                         std::string problem) {
    // Set before the return destroys the database, because the last connection to close would
    // otherwise fold the journal into the file.
    if (database->db_ != nullptr) {
        sqlite3_db_config(database->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    return {nullptr, Health::Unusable, std::move(problem)};
}

void PreferenceDatabase::ReadWhatCanBeRead(const fs::path& file, const std::string& vfs,
                                           PreferenceValues& values) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return;
    }
    // Rows are gathered apart from the caller's, so a failed first attempt can be thrown away
    // without touching what values already held.
    PreferenceValues found;
    if (!JournalProblem(file)) {
        const int code = ReadThrough(file.string(), 0, vfs, found);
        // A file another program is writing is not read past its lock: it may be half written.
        const int primary = code & 0xff;
        // A locked file ends the attempt here with whatever rows were read, because the immutable
        // reading below ignores locks.
        if (code == SQLITE_DONE || primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            // merge leaves keys already present in values as they are.
            values.merge(found);
            return;
        }
    }
    found.clear();
    // Without SQLITE_OPEN_URI the name would be taken as a plain path, and the immutable setting
    // would have no effect.
    if (ReadThrough(ImmutableUri(file), SQLITE_OPEN_URI, vfs, found) != SQLITE_DONE) {
        return;
    }
    // A non-empty journal may hold commits that are not in the main file yet, and the immutable
    // reading passes over them.
    const std::uintmax_t journalBytes = fs::file_size(file.string() + "-wal", error);
    if (!error && journalBytes > 0) {
        Log::Warning("preference store " + file.string() +
                     ": its journal cannot be read; the latest changes may be missing for this run");
    }
    values.merge(found);
}

std::optional<fs::path> PreferenceDatabase::SetAside(std::unique_ptr<PreferenceDatabase> damaged) {
    // The files are renamed while the connection is still open and it is closed without a checkpoint,
    // so closing neither folds the journal into the damaged file nor deletes the journal.
    if (damaged->db_ != nullptr) {
        sqlite3_db_config(damaged->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    const fs::path aside = AsideName(damaged->file_);
    std::error_code error;
    bool moved = false;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = damaged->file_.string() + suffix;
        if (fs::exists(from, error)) {
            // Each file keeps its suffix after the new stem, so "p.db-wal" becomes
            // "p.db.corrupt-1000-wal" and SQLite can still pair it with its database.
            fs::rename(from, aside.string() + suffix, error);
            moved = moved || !error;
        }
    }
    damaged.reset();
    return moved ? std::optional<fs::path>(aside) : std::nullopt;
}

// Members are destroyed only after this body, so the statements are finalized by hand first;
// otherwise SQLite would put off the real close until the last of them was gone.
PreferenceDatabase::~PreferenceDatabase() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    clear_.reset();
    put_.reset();
    sqlite3_close_v2(db_);
}

bool PreferenceDatabase::PrepareStatements() {
    // IMMEDIATE takes the write lock at the start, so a lock held elsewhere fails the batch before
    // any change is made.
    begin_.reset(Prepare(db_, "BEGIN IMMEDIATE"));
    commit_.reset(Prepare(db_, "COMMIT"));
    rollback_.reset(Prepare(db_, "ROLLBACK"));
    clear_.reset(Prepare(db_, "DELETE FROM preferences"));
    put_.reset(Prepare(db_, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)"));
    return begin_ && commit_ && rollback_ && clear_ && put_;
}

bool PreferenceDatabase::Put(const std::string& key, const PreferenceValue& value) {
    const bool bound = BindText(put_.get(), 1, key) &&
                       std::visit(
                           [this](const auto& held) {
                               // The branch is chosen at compile time for each type the variant
                               // can hold. The type bound here is the type ReadRows later sees in
                               // the column.
                               if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>) {
                                   return BindText(put_.get(), 2, held);
                               } else {
                                   return sqlite3_bind_int64(put_.get(), 2, held) == SQLITE_OK;
                               }
                           },
                           value);
    const bool stored = bound && Run(put_.get());
    // A reset keeps the bindings, so they are cleared to free the copied texts and to leave
    // nothing behind for the next row.
    sqlite3_clear_bindings(put_.get());
    return stored;
}

bool PreferenceDatabase::FileGone() const {
    struct stat facts {};
    // Inode numbers are unique only within one file system, hence the device is compared too.
    return ::stat(file_.c_str(), &facts) != 0 || facts.st_dev != device_ || facts.st_ino != inode_;
}

std::optional<std::string> PreferenceDatabase::Commit(const PendingChanges& changes) {
    // Each step runs only if those before it succeeded, and the first failing write ends the loop.
    // The clear comes before the writes, or it would delete them.
    bool ok = Run(begin_.get()) && (!changes.clearFirst || Run(clear_.get()));
    for (auto write = changes.writes.begin(); ok && write != changes.writes.end(); ++write) {
        ok = Put(write->first, write->second);
    }
    ok = ok && Run(commit_.get());
    if (ok) {
        return std::nullopt;
    }
    // Read before the rollback, which would replace the connection's error with its own result.
    std::string problem = Describe(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    // Zero means a transaction is still open. BEGIN may have failed, or SQLite may have rolled
    // back by itself, and a ROLLBACK would then be an error.
    if (sqlite3_get_autocommit(db_) == 0) {
        Run(rollback_.get());
    }
    return problem;
}

}  // namespace engine
