/*
 * Maps checked cache names to paths and routes their reads and writes to AtomicFile or to
 * BackgroundFiles. Reads ask the background writer first, because until a write lands the disk
 * still holds the old content. The background writer is created on demand, so each use outside
 * background() first tests whether it exists.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileNameRule.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Tries HOME, then the user's entry in the password database, then the working directory. A
// relative HOME is passed over, since its meaning would change with the working directory.
fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return fs::current_path();
}

// A relative folder is pinned to the working directory it was given in, so every path under it stays
// valid wherever it is used later.
fs::path Absolute(const fs::path& folder) {
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    if (error) {
        Log::Warning("cannot make the data folder " + folder.string() + " absolute: " + error.message());
        return folder;
    }
    return absolute;
}

}  // namespace

// cache_ is built from root_, which works because root_ is declared first and members are
// initialised in that order.
DataFolder::DataFolder(fs::path root)
    : root_(Absolute(root.empty() ? DefaultRoot() : root)), cache_(root_ / kCacheFolderName) {
    // The sweep belongs here, before this object can have started a background write whose
    // temporary file it would delete. It is skipped when the folders could not be made.
    if (CreateFolders()) {
        AtomicFile::RemoveStaleTemporaries(root_);
        AtomicFile::RemoveStaleTemporaries(cache_);
    }
}

// With HOME set to /home/cat and no XDG_DATA_HOME, this gives /home/cat/.local/share/twinpaws.
fs::path DataFolder::DefaultRoot() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        return fs::path(data) / "twinpaws";
    }
    return HomeFolder() / ".local" / "share" / "twinpaws";
}

bool DataFolder::CreateFolders() const {
    std::error_code error;
    // The cache folder lies inside the root, so creating it creates both. Folders that already
    // exist are no error, which lets each write call this again.
    fs::create_directories(cache_, error);
    if (error) {
        Log::Warning("cannot create data folder " + cache_.string() + ": " + error.message());
        return false;
    }
    return true;
}

std::optional<fs::path> DataFolder::CachePath(std::string_view name) const {
    if (!FileNameRule::Check(name)) {
        return std::nullopt;
    }
    return cache_ / name;
}

bool DataFolder::Exists(std::string_view name) const {
    // Writing refuses a bad name silently and CachePath below logs it, so a refused name gives one
    // line rather than two.
    if (Writing(name)) {
        return true;
    }
    const std::optional<fs::path> path = CachePath(name);
    std::error_code error;
    // symlink_status looks at the link itself, not its destination. A missing file or an error
    // gives a status that is not a regular file, hence false.
    return path && fs::is_regular_file(fs::symlink_status(*path, error));
}

std::optional<std::string> DataFolder::Writing(std::string_view name) const {
    if (!background_ || !FileNameRule::IsAllowed(name)) {
        return std::nullopt;
    }
    return background_->Pending(cache_ / name);
}

std::optional<std::string> DataFolder::Read(std::string_view name) const {
    const std::optional<fs::path> path = CachePath(name);
    if (!path) {
        return std::nullopt;
    }
    return ReadFile(*path, kMaxCacheFileBytes);
}

std::optional<std::string> DataFolder::ReadFile(const fs::path& file, std::size_t maxBytes) const {
    if (background_) {
        if (std::optional<std::string> pending = background_->Pending(file)) {
            // The limit applies to pending bytes too, so a file too large to read after landing is
            // not readable before it either.
            if (pending->size() <= maxBytes) {
                return pending;
            }
            Log::Warning("cannot read " + file.string() + ": " + std::to_string(pending->size()) +
                         " bytes, larger than the limit of " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
    }
    return AtomicFile::Read(file, maxBytes);
}

// Runs on the caller's thread and returns after the disk work; the name is checked before any
// folder is made.
bool DataFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::optional<fs::path> path = CachePath(name);
    return path && CreateFolders() && AtomicFile::Write(*path, bytes);
}

bool DataFolder::WriteLater(std::string_view name, std::string_view bytes) const {
    const std::optional<fs::path> path = CachePath(name);
    if (!path || !CreateFolders()) {
        return false;
    }
    // The bytes are copied into a string because the caller's view may be gone by the time the
    // task runs.
    background().Write(*path, std::string(bytes));
    return true;
}

// Const because the const WriteLater needs it; background_ is mutable for that reason. Once made,
// the object stays until the folder is destroyed, so the reference holds that long.
BackgroundFiles& DataFolder::background() const {
    if (!background_) {
        background_ = std::make_unique<BackgroundFiles>();
    }
    return *background_;
}

void DataFolder::Flush() const {
    if (background_) {
        background_->Flush();
    }
}

}  // namespace engine
