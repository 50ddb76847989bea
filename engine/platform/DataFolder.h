#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/BackgroundFiles.h"

namespace engine {

// The game's persistent data folder and its "Resources/" cache folder. Cache files are addressed by
// plain names that may come from outside, so every name is checked with FileNameRule first; a refused
// name writes a log line and nothing is read or written. Construction creates both folders and
// removes the temporary files an interrupted write left behind; destruction finishes the background
// writes.
class DataFolder {
  public:
    static constexpr std::string_view kCacheFolderName = "Resources";
    static constexpr std::string_view kPreferencesFileName = "preferences.db";
    // The largest cache file Read accepts.
    static constexpr std::size_t kMaxCacheFileBytes = 4 * 1024 * 1024;

    // An empty root selects DefaultRoot(); a relative one is taken from the working directory now.
    explicit DataFolder(std::filesystem::path root = {});

    // $XDG_DATA_HOME/twinpaws when that variable holds an absolute path, else ~/.local/share/twinpaws.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& cache() const { return cache_; }
    // Where the preference store keeps its file.
    std::filesystem::path preferencesFile() const { return root_ / kPreferencesFileName; }

    // The cache file's full path; nothing when the name is refused.
    std::optional<std::filesystem::path> CachePath(std::string_view name) const;
    // Whether the name holds a regular file itself (a symbolic link does not count, as Read refuses it).
    bool Exists(std::string_view name) const;
    // Through AtomicFile::Read, capped at kMaxCacheFileBytes.
    std::optional<std::string> Read(std::string_view name) const;
    // Replaces the file's content atomically, creating the cache folder when it has gone missing.
    bool Write(std::string_view name, std::string_view bytes) const;
    // The same write off the caller's thread, for the frame loop: false when the name is refused or
    // the cache folder cannot be made; a failure of the write itself is logged by a later Flush().
    // Read and Exists see the new content at once.
    bool WriteLater(std::string_view name, std::string_view bytes) const;
    // The bytes that a background write of the cache file not yet landed will leave in it.
    std::optional<std::string> Writing(std::string_view name) const;
    // Through AtomicFile::Read, or the bytes a background write not yet landed will leave in the file.
    std::optional<std::string> ReadFile(const std::filesystem::path& file, std::size_t maxBytes) const;
    // The writer of WriteLater, for files of the data folder outside the cache as well.
    BackgroundFiles& background() const;
    // Writes the lines of the background writes that failed; the frame loop calls it once a frame.
    void Flush() const;

  private:
    bool CreateFolders() const;

    std::filesystem::path root_;
    std::filesystem::path cache_;
    // Made at the first background write.
    mutable std::unique_ptr<BackgroundFiles> background_;
};

}  // namespace engine
