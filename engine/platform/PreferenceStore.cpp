/*
 * Answers reads from a map in memory and passes each change, numbered, to a writer that stores it
 * in the background. The constructor decides whether the store is persistent or lives in memory
 * only. Setters go through Hand, which posts a job for disk_ and notes the change as
 * unacknowledged. ReadReport, called from Flush, Drain and the destructor, takes back what disk_
 * reports and settles those notes.
 */
#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string KeyText(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file, std::string vfs, BackgroundWriter::Kind writer)
    : file_(std::move(file)) {
    PreferenceDatabase::Opening opening = PreferenceDatabase::Open(file_, vfs, values_);
    if (opening.health == PreferenceDatabase::Health::Damaged) {
        // Rows loaded before the damage was found are dropped, so the fresh store starts empty.
        values_.clear();
        // A fresh file reported damaged as well goes memory only: another set-aside would not help.
        opening = Renew(std::move(opening), vfs);
    }
    if (opening.health == PreferenceDatabase::Health::Sound) {
        persistent_ = true;
        // Only this branch creates disk_ and writer_. A store that starts in memory only has
        // neither, which the destructor and Drain test for through writer_.
        disk_ =
            std::make_unique<PreferenceWriter>(file_, std::move(vfs), std::move(opening.database), values_);
        writer_ = BackgroundWriter::Make(writer);
        return;
    }
    if (opening.health == PreferenceDatabase::Health::Unusable) {
        PreferenceDatabase::ReadWhatCanBeRead(file_, vfs, values_);
    }
    KeepInMemory(std::move(opening.problem));
}

PreferenceStore::PreferenceStore(fs::path file, MemoryOnly memoryOnly) : file_(std::move(file)) {
    // Stored values are still loaded, through the system's VFS, so reads can find them although
    // the file is not opened for writing.
    PreferenceDatabase::ReadWhatCanBeRead(file_, {}, values_);
    KeepInMemory(std::move(memoryOnly.reason));
}

void PreferenceStore::KeepInMemory(std::string reason) {
    memoryOnlyReason_ = std::move(reason);
    Log::Error(PreferenceWriter::MemoryOnlyLine(file_, memoryOnlyReason_));
}

PreferenceDatabase::Opening PreferenceStore::Renew(PreferenceDatabase::Opening damaged,
                                                   const std::string& vfs) {
    // Has to come before the file is opened again, or Open would meet the same damaged file. Only
    // the database member is moved out, so damaged.problem can still be used below.
    const std::optional<fs::path> aside = PreferenceDatabase::SetAside(std::move(damaged.database));
    if (!aside) {
        // Reported as Damaged, so the constructor skips both its Sound and its Unusable branch and
        // keeps the store in memory.
        return {nullptr, PreferenceDatabase::Health::Damaged, damaged.problem + " and cannot be set aside"};
    }
    Log::Error("preference store " + file_.string() + ": " + damaged.problem + "; set aside as " +
               aside->string() + ", starting with a fresh store");
    return PreferenceDatabase::Open(file_, vfs, values_);
}

PreferenceStore::~PreferenceStore() {
    if (writer_ == nullptr) {
        return;
    }
    // The writer never waits for a lock, so what it still has to do takes the disk's time alone.
    writer_->Post([this] {
        disk_->Retry();
        disk_->Close();
    });
    // The posted jobs reach disk_ through this, so the writer is ended while the other members
    // still exist, and the last report is read after it.
    writer_.reset();
    ReadReport();
    if (pendingWrites() > 0) {
        Log::Error("preference store " + file_.string() + ": " + std::to_string(pendingWrites()) +
                   " pending changes could not be stored and are lost");
    }
}

std::optional<int> PreferenceStore::GetInt(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    const auto* value = std::get_if<std::int64_t>(&found->second);
    // The stored integer is 64 bits wide: 3000000000 exceeds the largest 32-bit int, 2147483647,
    // and gives nothing instead of a wrapped number. An absent key returns earlier, without a log
    // line.
    if (value == nullptr || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        Log::Warning("preference " + KeyText(key) + " does not hold an int");
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    const auto* value = std::get_if<std::string>(&found->second);
    if (value == nullptr) {
        Log::Warning("preference " + KeyText(key) + " does not hold a string");
        return std::nullopt;
    }
    return *value;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

PreferenceStore::Change PreferenceStore::SetInt(std::string_view key, int value) {
    return Write(key, std::int64_t{value});
}

PreferenceStore::Change PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

PreferenceStore::Change PreferenceStore::Write(std::string_view key, PreferenceValue value) {
    // Hand gets a copy because the map takes the original afterwards. The map is updated whether
    // or not the change can be stored, so a read sees it at once.
    const Change change = Hand(false, std::string(key), value);
    values_.insert_or_assign(std::string(key), std::move(value));
    return change;
}

PreferenceStore::Change PreferenceStore::DeleteAll() {
    values_.clear();
    return Hand(true, {}, {});
}

PreferenceStore::Change PreferenceStore::Hand(bool clearAll, std::string key, PreferenceValue value) {
    // Numbers go up even in memory only, so each change has its own.
    const Change made{++changesMade_};
    if (!persistent_) {
        return made;
    }
    PreferenceChange change{
        .number = made.number, .clearAll = clearAll, .key = std::move(key), .value = std::move(value)};
    // A clear makes earlier notes pointless, and a new write replaces its key's older note. If
    // changes 1 to 3 set a, b and a, the list holds b at 2 and a at 3; a clear as 4 empties it and
    // is noted by itself.
    if (change.clearAll) {
        unacknowledged_.clear();
        clearUnacknowledged_ = made;
    } else {
        std::erase_if(unacknowledged_, [&change](const auto& entry) { return entry.first == change.key; });
        unacknowledged_.emplace_back(change.key, made);
    }
    // The job owns its change, so nothing in it depends on the caller's key or value still
    // existing.
    writer_->Post([this, change = std::move(change)] { disk_->Apply(change); });
    return made;
}

// Needs disk_, so callers first check persistent_ or writer_.
void PreferenceStore::ReadReport() {
    PreferenceWriterReport report = disk_->TakeReport();
    for (const LogLine& line : report.lines) {
        Log::Write(line.level, line.text);
    }
    // The maximum keeps a lower number in a later report from taking back an acknowledgement. With
    // 3 acknowledged, a note at 2 goes and one at 5 stays.
    acknowledged_ = std::max(acknowledged_, Change{report.acknowledged});
    std::erase_if(unacknowledged_, [this](const auto& entry) { return entry.second <= acknowledged_; });
    if (clearUnacknowledged_ && *clearUnacknowledged_ <= acknowledged_) {
        clearUnacknowledged_.reset();
    }
    writerRetrying_ = report.retrying;
    // The switch to memory only happens once. The notes are dropped because later changes are no
    // longer posted and nothing would settle them.
    if (report.memoryOnly && persistent_) {
        persistent_ = false;
        memoryOnlyReason_ = std::move(report.memoryOnlyReason);
        unacknowledged_.clear();
        clearUnacknowledged_.reset();
    }
}

void PreferenceStore::Flush() {
    if (!persistent_ || pendingWrites() == 0) {
        return;
    }
    ReadReport();
    // exchange returns the old value, so at most one retry job waits at a time. It stands last so
    // that the flag is set only when a job is really posted.
    if (persistent_ && writerRetrying_ && !retryPosted_.exchange(true)) {
        writer_->Post([this] {
            // Cleared before the attempt, so that a Flush made while it runs can ask for another.
            retryPosted_ = false;
            disk_->Retry();
        });
    }
}

bool PreferenceStore::Drain(std::chrono::milliseconds limit) {
    if (writer_ == nullptr) {
        return true;
    }
    const bool done = writer_->WaitIdle(limit);
    // Read even if the wait ran out, so that changes stored so far are counted.
    ReadReport();
    return done;
}

}  // namespace engine
