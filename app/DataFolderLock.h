#pragma once

#include <filesystem>
#include <memory>

// Keeps a second copy of the game off a data folder that a running copy uses: two copies writing one
// preference store and one cache would overwrite each other's progress. The lock is an advisory lock
// on a file in the folder, held for the life of this object and released by the system when the
// process ends, even by a kill, so a crash never leaves the folder locked.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "twinpaws.lock";

    // Null when another process holds the folder's lock or the lock file cannot be opened; a log
    // line says which.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};
