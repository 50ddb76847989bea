#pragma once

#include <atomic>
#include <chrono>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/PreferenceDatabase.h"
#include "engine/platform/PreferenceWriter.h"

namespace engine {

// The key-value preference store: ints and strings by key in an SQLite file, read in full at open and
// served from memory. It runs in one of two modes, chosen at open:
//
// - Healthy (persistent()): the file opened, passed its quick check and was read. A change reads back
//   at once and is handed to the store's background writer, which owns the connection: there every
//   change is its own committed transaction (write-through, write-ahead journal, full syncs), in the
//   order made, so the frame never waits on the disk. Flush(), once a frame, reads what the writer has
//   done: a change it reports acknowledged() is committed and synced, and survives a crash or a kill.
//   A write that fails (disk full, I/O error, a lock held by another process; no write ever waits for
//   a lock) is kept and retried, in order, with the next write or the next Flush(), until it reaches
//   the file. A file removed or replaced while the game runs is noticed at the next write and made
//   again from the values in memory; when it cannot be made, the store turns memory only with a log
//   line.
// - Memory only: anything else. The values are those that could be read (through a read-only
//   connection), the run never writes the file, and memoryOnlyReason() says why in a short text.
//
// The writer's log lines are written by Flush() and Drain(), on the caller's thread, in the order the
// writer said them. Only a file that SQLite reports damaged, or whose table has the wrong shape, is
// renamed aside with its journal files (kept for inspection, never deleted) and replaced by a fresh
// store; an unreadable, locked or read-only file, or a full disk, leaves the file as it is for the
// next run. A zero-length file is an empty store, as SQLite reads it. Rows holding neither an int nor
// a string are skipped at open with a log line.
class PreferenceStore {
  public:
    // A change's place in the order of changes, to ask whether it is acknowledged.
    struct Change {
        std::uint64_t number = 0;
        auto operator<=>(const Change&) const = default;
    };
    // How long Drain() waits for the writer by default.
    static constexpr std::chrono::milliseconds kDrainWait{10000};

    // vfs names a registered SQLite VFS to open the file through; empty selects the system's. The
    // writer is the build's kind unless the caller picks one.
    explicit PreferenceStore(std::filesystem::path file, std::string vfs = {},
                             BackgroundWriter::Kind writer = BackgroundWriter::kBuildDefault);
    struct MemoryOnly {
        std::string reason;
    };
    // A memory-only store from the start, for a run that must not write the file: it reads what the
    // file holds, and memoryOnlyReason() is the reason given.
    PreferenceStore(std::filesystem::path file, MemoryOnly memoryOnly);
    // Lets the writer finish what it was handed, with a last attempt at the pending changes, and
    // closes the file on it; what still fails is lost, with a log line.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A value of the other type reads as absent, with a log line.
    std::optional<int> GetInt(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    // The value reads back at once; the change is handed to the writer, never waited on.
    Change SetInt(std::string_view key, int value);
    Change SetString(std::string_view key, std::string_view value);
    // Removes every value, as one change.
    Change DeleteAll();
    // Whether the change (and every change before it) was committed to the file, as last read by
    // Flush() or Drain(). Never in a memory-only store.
    bool acknowledged(Change change) const { return change <= acknowledged_; }

    // Reads the writer's acknowledgements and log lines, and has it retry the pending changes, without
    // waiting for a lock. The frame loop calls it once per frame; it costs nothing while nothing is
    // pending.
    void Flush();
    // Waits until the writer has tried every change handed to it, or the limit has passed, then reads
    // what it did as Flush() does, without a further retry. True when the writer was done in time.
    bool Drain(std::chrono::milliseconds limit = kDrainWait);
    // Changes not yet acknowledged; a key written again while pending counts once, and a DeleteAll
    // replaces every change before it. Always 0 when memory only.
    std::size_t pendingWrites() const { return unacknowledged_.size() + (clearUnacknowledged_ ? 1 : 0); }

    // False when the store is memory only.
    bool persistent() const { return persistent_; }
    // Why the store is memory only, for the player; empty when persistent.
    const std::string& memoryOnlyReason() const { return memoryOnlyReason_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    // Sets the damaged file aside and opens a fresh one in its place.
    PreferenceDatabase::Opening Renew(PreferenceDatabase::Opening damaged, const std::string& vfs);
    Change Write(std::string_view key, PreferenceValue value);
    // Numbers the change and, in a healthy store, hands it to the writer.
    Change Hand(bool clearAll, std::string key, PreferenceValue value);
    // Takes the writer's report: writes its lines, notes acknowledgements and a turn to memory only.
    void ReadReport();
    // Turns the store memory only for the reason, with one log line.
    void KeepInMemory(std::string reason);

    std::filesystem::path file_;
    PreferenceValues values_;
    bool persistent_ = false;
    std::string memoryOnlyReason_;
    std::uint64_t changesMade_ = 0;
    Change acknowledged_;
    // The changes handed and not yet acknowledged: the keys with their latest change, and a DeleteAll.
    std::vector<std::pair<std::string, Change>> unacknowledged_;
    std::optional<Change> clearUnacknowledged_;
    // The writer's last report said a commit failed.
    bool writerRetrying_ = false;
    // A retry is posted and has not started yet.
    std::atomic<bool> retryPosted_ = false;
    // Set when the file opened sound; the writer that runs its work is destroyed, and so finishes it,
    // first.
    std::unique_ptr<PreferenceWriter> disk_;
    std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace engine
