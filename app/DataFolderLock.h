#pragma once

#include <filesystem>
#include <memory>
#include <string>

// Keeps a second copy of the game off a data folder that a running copy uses: two copies writing one
// preference store and one cache would overwrite each other's progress. The lock is an advisory lock
// on a file in the folder, held for the life of this object and released by the system when the
// process ends, even by a kill, so a crash never leaves the folder locked.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "twinpaws.lock";

    struct Acquisition {
        // Set when the lock is taken.
        std::unique_ptr<DataFolderLock> lock;
        // A live copy of the game holds the lock: this one must not run on the folder.
        bool heldByAnotherCopy = false;
        // Why the lock could not be taken otherwise (the folder or lock file unusable); the game then
        // runs without saving. Empty when taken or held by another copy.
        std::string problem;
    };

    // A log line says why when the lock is not taken.
    static Acquisition Acquire(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};
