#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceDatabase.h"

namespace engine {

// One change of the preference store, numbered in the order it was made: a value set, or, when
// clearAll, every value removed.
struct PreferenceChange {
    std::uint64_t number = 0;
    bool clearAll = false;
    std::string key;
    PreferenceValue value;
};

// What the writer has done, as the store reads it in a later frame.
struct PreferenceWriterReport {
    // Every change numbered up to it is committed and synced.
    std::uint64_t acknowledged = 0;
    // A commit failed and its changes wait for a retry.
    bool retrying = false;
    bool memoryOnly = false;
    std::string memoryOnlyReason;
    // The log lines written since the last report, kept for the store to write in order.
    std::vector<LogLine> lines;
};

// The disk side of the preference store: it owns the store's connection and commits the changes it
// is handed, each in its own transaction with full syncs, in order. A failed commit keeps its changes
// and folds later ones into them until a commit succeeds; a file removed or replaced is made again
// from the values it has been handed; when that fails it turns memory only and drops what follows.
// Apply and Retry run on the background writer, one at a time; TakeReport is safe from any thread.
class PreferenceWriter {
  public:
    PreferenceWriter(std::filesystem::path file, std::string vfs,
                     std::unique_ptr<PreferenceDatabase> database, PreferenceValues values);
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    // The line that says the store keeps its values in memory for the run, and why.
    static std::string MemoryOnlyLine(const std::filesystem::path& file, const std::string& reason);

    void Apply(const PreferenceChange& change);
    // Tries the waiting changes again; nothing while none wait.
    void Retry();
    // Closes the connection, which folds the journal into the file with its syncs.
    void Close() { database_.reset(); }
    // The report so far; its lines are handed over once.
    PreferenceWriterReport TakeReport();

  private:
    void CommitPending();
    // Makes the file again at its path, holding every value handed so far.
    void Recreate();
    void KeepInMemory(std::string reason);
    void Say(LogLevel level, std::string text);

    std::filesystem::path file_;
    std::string vfs_;
    std::unique_ptr<PreferenceDatabase> database_;
    // The values as the changes handed so far leave them.
    PreferenceValues values_;
    PendingChanges pending_;
    // The number of the latest change in pending_.
    std::uint64_t pendingThrough_ = 0;
    // A failed commit has been logged; the retries that follow stay quiet until one succeeds.
    bool retrying_ = false;

    std::mutex reportMutex_;
    PreferenceWriterReport report_;
};

}  // namespace engine
