#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceDatabase.h"

namespace engine {

// The key-value preference store: ints and strings by key in an SQLite file, read in full at open and
// served from memory. It runs in one of two modes, chosen at open:
//
// - Healthy (persistent()): the file opened, passed its quick check and was read. Every change is its
//   own committed transaction (write-through, write-ahead journal, full syncs), so a value whose write
//   returned true survives a crash or a kill. A write that fails (disk full, I/O error, a lock held by
//   another process; no write ever waits for a lock) is kept: it reads back at once and is retried, in
//   order, with the next write or the next Flush(), until it reaches the file. A file removed or
//   replaced while the game runs is noticed at the next write and made again from the values in
//   memory; when it cannot be made, the store turns memory only with a log line.
// - Memory only: anything else. The values are those that could be read (through a read-only
//   connection), the run never writes the file, and memoryOnlyReason() says why in a short text.
//
// Only a file that SQLite reports damaged, or whose table has the wrong shape, is renamed aside with
// its journal files (kept for inspection, never deleted) and replaced by a fresh store; an unreadable,
// locked or read-only file, or a full disk, leaves the file as it is for the next run. A zero-length
// file is an empty store, as SQLite reads it. Rows holding neither an int nor a string are skipped
// at open with a log line.
class PreferenceStore {
  public:
    // vfs names a registered SQLite VFS to open the file through; empty selects the system's.
    explicit PreferenceStore(std::filesystem::path file, std::string vfs = {});
    struct MemoryOnly {
        std::string reason;
    };
    // A memory-only store from the start, for a run that must not write the file: it reads what the
    // file holds, and memoryOnlyReason() is the reason given.
    PreferenceStore(std::filesystem::path file, MemoryOnly memoryOnly);
    // Makes a last attempt at the pending changes; what still fails is lost, with a log line.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A value of the other type reads as absent, with a log line.
    std::optional<int> GetInt(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    // The value reads back at once in either case. True once it (and every change before it) is
    // committed to the file; false while it is held in memory only: pending a retry, or for the whole
    // run in a memory-only store.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    // Removes every value, with the same result as a write.
    bool DeleteAll();

    // Retries the pending changes in one transaction, without waiting for a lock. The frame loop
    // calls it once per frame; it costs nothing while nothing is pending.
    void Flush();
    // Changes not yet in the file; a key written again while pending counts once. Always 0 when
    // memory only.
    std::size_t pendingWrites() const { return pending_.size(); }

    // False when the store is memory only.
    bool persistent() const { return database_ != nullptr; }
    // Why the store is memory only, for the player; empty when persistent.
    const std::string& memoryOnlyReason() const { return memoryOnlyReason_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    // Sets the damaged file aside and opens a fresh one in its place.
    PreferenceDatabase::Opening Renew(PreferenceDatabase::Opening damaged);
    bool Write(std::string_view key, PreferenceValue value);
    // Makes the file again at its path, holding every value in memory.
    void Recreate();
    // Turns the store memory only for the reason, with one log line.
    void KeepInMemory(std::string reason);

    std::filesystem::path file_;
    std::string vfs_;
    std::unique_ptr<PreferenceDatabase> database_;
    PreferenceValues values_;
    PendingChanges pending_;
    std::string memoryOnlyReason_;
    // A failed commit has been logged; the retries that follow stay quiet until one succeeds.
    bool retrying_ = false;
};

}  // namespace engine
