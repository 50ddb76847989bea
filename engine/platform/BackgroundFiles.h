#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackgroundWriter.h"

namespace engine {

// Replaces files as AtomicFile::Write does (a temporary file, synced, renamed over the target, the
// folder synced) on a background writer, so that the frame never waits on those syncs. Until a write
// has landed, Pending() gives the bytes it will leave, so what was written reads back at once. The
// lines of the writes that failed are written by Flush(), on the caller's thread; the frame loop
// calls it once a frame.
class BackgroundFiles {
  public:
    explicit BackgroundFiles(BackgroundWriter::Kind writer = BackgroundWriter::kBuildDefault);
    // Finishes every write, then writes the lines of those that failed.
    ~BackgroundFiles();
    BackgroundFiles(const BackgroundFiles&) = delete;
    BackgroundFiles& operator=(const BackgroundFiles&) = delete;

    void Write(const std::filesystem::path& target, std::string bytes,
               AtomicFile::Access access = AtomicFile::Access::Shared);
    // The bytes that the latest write to the target not yet landed will leave there.
    std::optional<std::string> Pending(const std::filesystem::path& target) const;
    void Flush();
    // Waits until every write so far has landed or failed, or the limit has passed, then flushes.
    bool Drain(std::chrono::milliseconds limit);

  private:
    struct InFlight {
        std::uint64_t write = 0;
        std::string bytes;
    };

    mutable std::mutex mutex_;
    std::map<std::filesystem::path, InFlight> inFlight_;
    std::vector<LogLine> problems_;
    std::uint64_t writes_ = 0;
    // Last: destroyed first, so it finishes its writes while the rest is there.
    std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace engine
