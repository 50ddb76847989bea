#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        engine::Log::Error("twinpaws: cannot open the lock file " + file.string() + ": " +
                           std::strerror(errno));
        return nullptr;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(descriptor);
        if (error == EWOULDBLOCK) {
            engine::Log::Error("twinpaws: the game is already running with the data folder " +
                               folder.string());
        } else {
            engine::Log::Error("twinpaws: cannot lock the data folder " + folder.string() + ": " +
                               std::strerror(error));
        }
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

DataFolderLock::~DataFolderLock() {
    close(descriptor_);
}
