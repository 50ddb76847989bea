/*
 * Folds each change into values_, which is everything the file should hold, and into pending_,
 * which is what it still lacks, then commits pending_ as one transaction. Success empties
 * pending_; failure leaves it for the next Apply or Retry. Once database_ is null, both do nothing
 * for good. Only report_ is shared between threads, under reportMutex_.
 */
#include "engine/platform/PreferenceWriter.h"

namespace engine {

namespace fs = std::filesystem;

PreferenceWriter::PreferenceWriter(fs::path file, std::string vfs,
                                   std::unique_ptr<PreferenceDatabase> database, PreferenceValues values)
    : file_(std::move(file)),
      vfs_(std::move(vfs)),
      database_(std::move(database)),
      values_(std::move(values)) {}

std::string PreferenceWriter::MemoryOnlyLine(const fs::path& file, const std::string& reason) {
    return "preference store " + file.string() + ": " + reason +
           "; preferences are kept in memory for this run";
}

void PreferenceWriter::Apply(const PreferenceChange& change) {
    if (database_ == nullptr) {
        return;
    }
    if (change.clearAll) {
        values_.clear();
        // Writes still pending are dropped because the clear would erase them: a=1 waiting, then a
        // clear, then b=2 leaves the clear and b=2.
        pending_ = PendingChanges{.clearFirst = true, .writes = {}};
    } else {
        values_.insert_or_assign(change.key, change.value);
        pending_.Write(change.key, change.value);
    }
    // One number covers the whole batch: if 5 and 6 fail and 7 commits, acknowledged goes straight
    // to 7.
    pendingThrough_ = change.number;
    CommitPending();
}

void PreferenceWriter::Retry() {
    if (database_ != nullptr && pending_.size() > 0) {
        CommitPending();
    }
}

PreferenceWriterReport PreferenceWriter::TakeReport() {
    const std::lock_guard lock(reportMutex_);
    PreferenceWriterReport report = report_;
    // Only the lines are consumed; the other fields are current state and must show in later
    // reports too.
    report_.lines.clear();
    return report;
}

void PreferenceWriter::Say(LogLevel level, std::string text) {
    const std::lock_guard lock(reportMutex_);
    report_.lines.push_back(LogLine{level, std::move(text)});
}

void PreferenceWriter::KeepInMemory(std::string reason) {
    database_.reset();
    pending_ = {};
    Say(LogLevel::Error, MemoryOnlyLine(file_, reason));
    // Taken only after Say, which locks the same non-recursive mutex itself.
    const std::lock_guard lock(reportMutex_);
    report_.memoryOnly = true;
    report_.memoryOnlyReason = std::move(reason);
    report_.retrying = false;
}

void PreferenceWriter::Recreate() {
    // The old connection is closed first: closing folds its journal into the removed file and
    // deletes the journal, which a fresh file must not take for its own.
    database_.reset();
    PreferenceValues found;
    PreferenceDatabase::Opening opening = PreferenceDatabase::Open(file_, vfs_, found);
    if (opening.health != PreferenceDatabase::Health::Sound) {
        KeepInMemory("the file was removed and cannot be made again: " + opening.problem);
        return;
    }
    Say(LogLevel::Warning, "preference store " + file_.string() +
                               ": the file was removed or replaced while the game ran; it is made again "
                               "from the values in memory");
    database_ = std::move(opening.database);
    // A replacement file may hold rows of its own, so it is cleared before all values are written.
    // pendingThrough_ stays as it is, since values_ already includes that change.
    pending_ = PendingChanges{.clearFirst = true, .writes = {}};
    for (const auto& [key, value] : values_) {
        pending_.writes.emplace_back(key, value);
    }
}

void PreferenceWriter::CommitPending() {
    // Checked before each commit, as an open connection can go on writing to a file that has left
    // its path.
    if (database_->FileGone()) {
        Recreate();
        if (database_ == nullptr) {
            return;
        }
    }
    const std::optional<std::string> problem = database_->Commit(pending_);
    if (problem) {
        if (!retrying_) {
            Say(LogLevel::Error, "cannot store preferences in " + file_.string() + ": " + *problem +
                                     "; the changes are kept in memory and retried");
        }
        retrying_ = true;
        const std::lock_guard lock(reportMutex_);
        report_.retrying = true;
        return;
    }
    if (retrying_) {
        Say(LogLevel::Info, "the preferences kept in memory are stored in " + file_.string());
    }
    retrying_ = false;
    pending_ = {};
    const std::lock_guard lock(reportMutex_);
    report_.acknowledged = pendingThrough_;
    report_.retrying = false;
}

}  // namespace engine
