#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A stored preference: an int (kept at the width SQLite stores, so a reader can refuse one beyond an
// int) or a text.
using PreferenceValue = std::variant<std::int64_t, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// Changes made in memory that have not reached the file yet: when clearFirst, every stored value is
// removed before the writes, which are in the order they were made.
struct PendingChanges {
    bool clearFirst = false;
    std::vector<std::pair<std::string, PreferenceValue>> writes;

    // Adds a write; an earlier pending write of the same key is dropped, as this one replaces it.
    void Write(std::string_view key, const PreferenceValue& value);
    std::size_t size() const { return writes.size() + (clearFirst ? 1 : 0); }
};

// One SQLite connection to the preference file, opened for reading and writing and checked, with its
// statements prepared once. It tells what went wrong in words a player can be shown.
class PreferenceDatabase {
  public:
    enum class Health {
        Sound,     // open, checked and read in full
        Damaged,   // SQLite reports the file damaged, or its table has the wrong shape
        Unusable,  // anything else: in use, read-only, unreadable, disk full; the file says nothing
    };
    struct Opening {
        // Set when Sound or Damaged (a damaged file is set aside through it).
        std::unique_ptr<PreferenceDatabase> database;
        Health health = Health::Unusable;
        // Empty when Sound.
        std::string problem;
    };

    // Opens the file through the named SQLite VFS (empty: the system's) and reads every value into
    // values. Rows holding neither an int nor a text are skipped with a log line each. An Unusable
    // connection is closed without a checkpoint, so the attempt never writes the file. A file or
    // journal file that is not a regular file (a named pipe, a device) is Unusable and never opened.
    static Opening Open(const std::filesystem::path& file, const std::string& vfs, PreferenceValues& values);
    // Reads into values whatever rows a read-only connection can read; never writes the file. When no
    // such connection can be had (a read-only folder, a full disk, a broken journal file) the file is
    // read as immutable, without its journal.
    static void ReadWhatCanBeRead(const std::filesystem::path& file, const std::string& vfs,
                                  PreferenceValues& values);
    // Renames the damaged file and its journal files to one unused name beside it and closes the
    // connection without folding the journal into the file. Returns that name, or nothing when no
    // file could be renamed.
    static std::optional<std::filesystem::path> SetAside(std::unique_ptr<PreferenceDatabase> damaged);

    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // Applies the changes in one transaction without waiting for a lock. Nothing once committed; else
    // what went wrong, with the transaction rolled back.
    std::optional<std::string> Commit(const PendingChanges& changes);
    // Whether the path no longer names the file this connection opened (removed, or replaced by
    // another): what is committed then never reaches the next run. One stat of the path.
    bool FileGone() const;

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    explicit PreferenceDatabase(std::filesystem::path file) : file_(std::move(file)) {}
    // The Opening for an error code: Damaged for the codes of a damaged file, else Unusable.
    static Opening Failed(std::unique_ptr<PreferenceDatabase> database, int code);
    static Opening Unusable(std::unique_ptr<PreferenceDatabase> database, std::string problem);
    bool PrepareStatements();
    bool Put(const std::string& key, const PreferenceValue& value);

    std::filesystem::path file_;
    // The opened file's device and inode, read from the path once it is Sound.
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    sqlite3* db_ = nullptr;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement clear_;
    Statement put_;
};

}  // namespace engine
