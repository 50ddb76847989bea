#pragma once

#include <sqlite3.h>

#include <array>
#include <string>

// Where a FaultVfs fails a file operation.
enum class FaultPoint {
    Open,   // opening any file
    Read,   // reading a file
    Write,  // writing a file
    Sync,   // syncing a file to the disk
    Lock,   // taking a write lock: a lock above shared on a file, or an exclusive lock in shared memory
};

// An SQLite VFS that injects faults, the way SQLite tests itself: a shim registered under its own
// name over the system's default VFS, whose files wrap the real ones. Every call passes through until
// a fault is armed; then each call at that point fails with the armed code until Heal().
class FaultVfs {
  public:
    explicit FaultVfs(std::string name);
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // The name to open a database through (sqlite3_open_v2's last argument).
    const std::string& name() const { return name_; }

    // Every later call at the point fails with the code (SQLITE_FULL, SQLITE_IOERR_READ, ...).
    void Fail(FaultPoint point, int code);
    // Database files open read-only, as the system opens a file the program may read but not write.
    void ForbidWriting() { writingForbidden_ = true; }
    // Disarms every fault.
    void Heal();
    // How many calls a fault has failed or turned read-only so far.
    int injected() const { return injected_; }

  private:
    struct Shim;

    // SQLITE_OK, or the armed code (counted) for a call at the point.
    int Take(FaultPoint point);

    std::string name_;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    std::array<int, 5> codes_{};  // the armed code of each FaultPoint, SQLITE_OK when none
    bool writingForbidden_ = false;
    int injected_ = 0;
};
