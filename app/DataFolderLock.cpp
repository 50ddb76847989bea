/*
 * Takes a non-blocking exclusive flock on a file in the data folder and ties it to an object's
 * life. Acquire has three outcomes: a lock, a folder held by another copy, or a problem text.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace {

DataFolderLock::Acquisition Unusable(std::string problem) {
    engine::Log::Error("twinpaws: " + problem);
    return {.lock = nullptr, .heldByAnotherCopy = false, .problem = std::move(problem)};
}

}  // namespace

DataFolderLock::Acquisition DataFolderLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
    // lock after the game has ended; O_NOFOLLOW refuses a symbolic link in the file's place.
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0) {
        return Unusable("cannot open the lock file " + file.string() + ": " + std::strerror(errno));
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        close(descriptor);
        if (error == EWOULDBLOCK) {
            engine::Log::Error("twinpaws: the game is already running with the data folder " +
                               folder.string());
            return {.lock = nullptr, .heldByAnotherCopy = true, .problem = {}};
        }
        return Unusable("cannot lock the data folder " + folder.string() + ": " + std::strerror(error));
    }
    return {.lock = std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor)),
            .heldByAnotherCopy = false,
            .problem = {}};
}

DataFolderLock::~DataFolderLock() {
    close(descriptor_);
}
