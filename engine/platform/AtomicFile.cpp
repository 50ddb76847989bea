/*
 * Moves whole files between memory and disk with plain POSIX calls. A write passes through
 * CreateTemporary, WriteAll, fsync, close, rename and SyncFolder in that order, and a failure
 * before the rename has succeeded removes the temporary file and leaves the target as it was. A
 * read opens the file first and hands the descriptor to ReadOpened, which checks the type and size
 * before reading. Failure texts come from errno, so each is taken before another system call can
 * overwrite it.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string ErrnoText() {
    return std::strerror(errno);
}

// write() may take fewer bytes than asked, so the view is advanced by what was taken: of 10 bytes
// with 4 taken, the next call offers the remaining 6. Empty input succeeds without a call. On
// failure errno still holds write's reason for the caller, and part of the bytes may already be in
// the file.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before anything was written; the same bytes are offered again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void RefuseRead(const fs::path& file, std::string_view why) {
    Log::Warning("cannot read " + file.string() + ": " + std::string(why));
}

std::string_view KindOfIrregular(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder, not a regular file";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe, not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device, not a regular file";
    }
    return "not a regular file";
}

// The size is checked on the opened descriptor, so it is the size of what is read; the read itself
// still stops one byte past the limit, in case the file grows meanwhile.
std::optional<std::string> ReadOpened(int fd, const fs::path& file, std::size_t maxBytes) {
    struct stat facts {};
    if (::fstat(fd, &facts) != 0) {
        RefuseRead(file, ErrnoText());
        return std::nullopt;
    }
    if (!S_ISREG(facts.st_mode)) {
        RefuseRead(file, KindOfIrregular(facts.st_mode));
        return std::nullopt;
    }
    const std::string overLimit = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
    // An early refusal that spares reading a file already known to be too large; the loop below
    // enforces the limit on the bytes that really arrive.
    if (static_cast<std::uintmax_t>(facts.st_size) > maxBytes) {
        RefuseRead(file, std::to_string(facts.st_size) + " bytes, " + overLimit);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= maxBytes) {
        // Asking for one byte beyond the limit is what tells a full file from an oversized one.
        // With a limit of 36 the first call wants 37: a 36-byte file gives 36, the next call wants
        // 1 and gets 0, and the bytes are returned. If a 37th byte arrives, the loop ends and the
        // file is refused.
        const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - bytes.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            RefuseRead(file, ErrnoText());
            return std::nullopt;
        }
        // Zero means end of file, the one way to succeed; an empty file gives an empty string, not
        // nullopt.
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    RefuseRead(file, overLimit);
    return std::nullopt;
}

// Makes the rename itself durable: the folder's entry list is flushed as well.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Creates a fresh temporary file beside `target` with the given mode (less the umask) and returns its
// descriptor, or -1 with errno set. The name ends in random letters; a name already taken is drawn again.
int CreateTemporary(const fs::path& folder, const fs::path& target, mode_t mode, fs::path& name) {
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::uint64_t draw = 0;
        if (::getrandom(&draw, sizeof draw, 0) != static_cast<ssize_t>(sizeof draw)) {
            return -1;
        }
        std::string suffix;
        // Each letter uses the low five bits of the draw as an index from 0 to 31 into the 32
        // characters, then shifts them out. Twelve letters use 60 of the 64 bits.
        for (int digit = 0; digit < 12; ++digit, draw >>= 5) {
            suffix += "abcdefghijklmnopqrstuvwxyz012345"[draw & 31];
        }
        name =
            folder / (std::string(AtomicFile::kTemporaryPrefix) + target.filename().string() + "-" + suffix);
        // O_EXCL makes the creation fail when the name exists, even as a symbolic link, so a file
        // already there is never opened or truncated.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a taken name is worth another draw; other errors, such as a missing folder or a
        // full disk, go straight back to the caller.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    // Every attempt met a taken name, so errno is still EEXIST.
    return -1;
}

}  // namespace

// Collects the failure lines of the overload below and logs them on the calling thread once the
// write is over.
bool AtomicFile::Write(const fs::path& target, std::string_view bytes, Access access) {
    std::vector<LogLine> problems;
    const bool written = Write(target, bytes, access, problems);
    for (const LogLine& line : problems) {
        Log::Write(line.level, line.text);
    }
    return written;
}

bool AtomicFile::Write(const fs::path& target, std::string_view bytes, Access access,
                       std::vector<LogLine>& problems) {
    const auto warn = [&problems](std::string text) {
        problems.push_back({LogLevel::Warning, std::move(text)});
    };
    // A bare name such as "a.txt" has an empty parent path, which SyncFolder could not open; "."
    // names the same folder. The temporary file must share the target's folder, because rename
    // cannot cross file systems.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    fs::path name;
    // The renamed file brings its own mode along, so the access asked for here replaces whatever
    // permissions an older target had.
    const int fd = CreateTemporary(folder, target, access == Access::Private ? 0600 : 0666, name);
    if (fd < 0) {
        warn("cannot write " + target.string() + ": " + ErrnoText());
        return false;
    }
    // The data must be on the disk before the rename; otherwise a crash could leave the new name
    // pointing at missing or partial content.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    std::string error = ok ? "" : ErrnoText();
    // close() can report a late write error, which also fails the write. When an earlier step
    // failed already, its text is kept as the cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText();
    }
    // rename swaps the target in one step, so a reader opening it finds the old file or the new
    // one. A symbolic link at the target is itself replaced, not followed.
    if (ok && ::rename(name.c_str(), target.c_str()) != 0) {
        ok = false;
        error = ErrnoText();
    }
    if (!ok) {
        ::unlink(name.c_str());
        warn("cannot write " + target.string() + ": " + error);
        return false;
    }
    // The new content is already in place under the target's name, so a failed folder flush only
    // warns and the write still counts as done.
    if (!SyncFolder(folder)) {
        warn("cannot flush folder " + folder.string() + ": " + ErrnoText());
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const fs::path& file, std::size_t maxBytes) {
    // O_NONBLOCK lets the open of a named pipe return at once instead of waiting for a writer; the
    // descriptor is then refused as not a regular file. O_NOFOLLOW refuses a link in the file's place.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) {
            RefuseRead(file, errno == ELOOP ? "a symbolic link, not followed" : ErrnoText());
        }
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadOpened(fd, file, maxBytes);
    ::close(fd);
    return bytes;
}

int AtomicFile::RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> stale;
    // Paths are gathered first and removed afterwards, because it is unspecified whether an
    // iterator notices changes made to its folder. A missing or unreadable folder sets the error
    // and ends the loop. The match is by prefix alone, so this must not run while a write to the
    // folder is under way: it would take that write's temporary file too.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().filename().string().starts_with(kTemporaryPrefix)) {
            stale.push_back(entry->path());
        }
    }
    int removed = 0;
    for (const fs::path& path : stale) {
        if (fs::remove(path, error)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
