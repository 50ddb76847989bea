/*
 * Queues file replacements on a writer and remembers their bytes until they land. Write records
 * the bytes in inFlight_ and posts a task, which does the disk work, stores its failure lines in
 * problems_ and drops the record. The mutex guards both containers and the write counter, and is
 * never held during disk work or logging.
 */
#include "engine/platform/BackgroundFiles.h"

namespace engine {

namespace fs = std::filesystem;

BackgroundFiles::BackgroundFiles(BackgroundWriter::Kind writer) : writer_(BackgroundWriter::Make(writer)) {}

BackgroundFiles::~BackgroundFiles() {
    // The writer runs its remaining tasks as it is destroyed, and those may still add lines, so
    // Flush comes after it.
    writer_.reset();
    Flush();
}

void BackgroundFiles::Write(const fs::path& target, std::string bytes, AtomicFile::Access access) {
    std::uint64_t write = 0;
    {
        // The lock ends with this block because an inline writer runs the task inside Post, and
        // the task takes the same non-recursive mutex.
        const std::lock_guard lock(mutex_);
        write = ++writes_;
        inFlight_.insert_or_assign(target, InFlight{write, bytes});
    }
    writer_->Post([this, target, bytes = std::move(bytes), access, write] {
        std::vector<LogLine> problems;
        AtomicFile::Write(target, bytes, access, problems);
        const std::lock_guard lock(mutex_);
        problems_.insert(problems_.end(), problems.begin(), problems.end());
        // A later write to the same target is still to land.
        if (const auto found = inFlight_.find(target);
            found != inFlight_.end() && found->second.write == write) {
            inFlight_.erase(found);
        }
    });
}

// Returns a copy, since the task may erase the record once the lock is released. Paths match by
// their spelling, so callers must name a file the same way when writing and asking.
std::optional<std::string> BackgroundFiles::Pending(const fs::path& target) const {
    const std::lock_guard lock(mutex_);
    const auto found = inFlight_.find(target);
    return found == inFlight_.end() ? std::nullopt : std::optional<std::string>(found->second.bytes);
}

void BackgroundFiles::Flush() {
    std::vector<LogLine> problems;
    {
        const std::lock_guard lock(mutex_);
        problems.swap(problems_);
    }
    for (const LogLine& line : problems) {
        Log::Write(line.level, line.text);
    }
}

bool BackgroundFiles::Drain(std::chrono::milliseconds limit) {
    const bool done = writer_->WaitIdle(limit);
    // After a timeout this logs the failures known so far; later ones wait for another Flush.
    Flush();
    return done;
}

}  // namespace engine
