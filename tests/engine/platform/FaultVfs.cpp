/*
 * Wraps the default SQLite VFS so that tests can make chosen file operations fail. SQLite calls
 * the static functions of Shim, which find their FaultVfs through the VFS's application data or
 * through the file header, ask Take for an armed code, and otherwise forward to the real VFS. Fail
 * arms a point and Heal clears them all, while a running count records each injected fault. The
 * object must outlive every connection opened through it, since both SQLite and the open files
 * point back to it.
 */
#include "tests/engine/platform/FaultVfs.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

namespace {

// A file of the shim: the real file's state follows this header in the same allocation.
struct FaultFile {
    // Must stay the first member: SQLite knows the file only by the address of this base, and Of
    // casts that address back to the whole header.
    sqlite3_file base;
    FaultVfs* owner;
    sqlite3_file* real;
};

// Holds only for files that went through Shim::Open, which fills in the header.
FaultFile* Of(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file);
}

sqlite3_file* Real(sqlite3_file* file) {
    return Of(file)->real;
}

}  // namespace

// The C entry points SQLite calls: each asks the owner for an armed fault, then forwards.
struct FaultVfs::Shim {
    static FaultVfs* Owner(sqlite3_vfs* vfs) { return static_cast<FaultVfs*>(vfs->pAppData); }
    static sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) { return Owner(vfs)->real_; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        FaultVfs* owner = Owner(vfs);
        FaultFile* shim = Of(file);
        // SQLite calls xClose after a failed open only if pMethods is set. Clearing it first means
        // that an injected open failure is not followed by a Close on a real file that was never
        // opened.
        shim->base.pMethods = nullptr;
        shim->owner = owner;
        // The real file starts right behind the header. With 8 byte pointers the header is 24
        // bytes, so the real state begins at byte 24 of the block, whose size the constructor sets
        // through szOsFile.
        shim->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(FaultFile));
        // SQLITE_OK is 0, so a point that is not armed falls through to the real call. The other
        // fault checks work the same way.
        if (const int code = owner->Take(FaultPoint::Open)) {
            return code;
        }
        // Does not fail the open but turns it into a read-only one, which then shows up at the
        // first attempt to write. Only the main database is affected; journals keep their flags.
        // SQLITE_OPEN_CREATE has to go as well, since it is valid only together with read-write.
        if (owner->writingForbidden_ && (flags & SQLITE_OPEN_MAIN_DB) != 0 &&
            (flags & SQLITE_OPEN_READWRITE) != 0) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
            ++owner->injected_;
        }
        const int result = owner->real_->xOpen(owner->real_, name, shim->real, flags, outFlags);
        // Follows the real file rather than the result: a real open may fail and still set its
        // methods, and SQLite must then close it through the shim.
        if (shim->real->pMethods != nullptr) {
            shim->base.pMethods = &kMethods;
        }
        return result;
    }

    static int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
    static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        if (const int code = Of(file)->owner->Take(FaultPoint::Read)) {
            return code;
        }
        return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
    }
    // An armed fault returns before the real call, so the file keeps its old content and no
    // partial write occurs.
    static int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
        if (const int code = Of(file)->owner->Take(FaultPoint::Write)) {
            return code;
        }
        return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        return Real(file)->pMethods->xTruncate(Real(file), size);
    }
    static int Sync(sqlite3_file* file, int flags) {
        if (const int code = Of(file)->owner->Take(FaultPoint::Sync)) {
            return code;
        }
        return Real(file)->pMethods->xSync(Real(file), flags);
    }
    static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
        return Real(file)->pMethods->xFileSize(Real(file), size);
    }
    static int Lock(sqlite3_file* file, int level) {
        // Only locks above SHARED can fail, that is RESERVED, PENDING and EXCLUSIVE. A connection
        // that just reads still gets its SHARED lock while the fault is armed.
        if (level > SQLITE_LOCK_SHARED) {
            if (const int code = Of(file)->owner->Take(FaultPoint::Lock)) {
                return code;
            }
        }
        return Real(file)->pMethods->xLock(Real(file), level);
    }
    static int Unlock(sqlite3_file* file, int level) {
        return Real(file)->pMethods->xUnlock(Real(file), level);
    }
    static int CheckReservedLock(sqlite3_file* file, int* reserved) {
        return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
    }
    static int FileControl(sqlite3_file* file, int op, void* argument) {
        return Real(file)->pMethods->xFileControl(Real(file), op, argument);
    }
    static int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
    static int DeviceCharacteristics(sqlite3_file* file) {
        return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
    }
    static int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** memory) {
        return Real(file)->pMethods->xShmMap(Real(file), page, pageSize, extend, memory);
    }
    static int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
        // The counterpart of Lock for the write-ahead journal, where writers take exclusive locks
        // on the shared memory. Shared locks and all unlocking pass, so readers go on and a held
        // lock can still be given back.
        if ((flags & SQLITE_SHM_LOCK) != 0 && (flags & SQLITE_SHM_EXCLUSIVE) != 0) {
            if (const int code = Of(file)->owner->Take(FaultPoint::Lock)) {
                return code;
            }
        }
        return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
    }
    static void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
    static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
        return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
    }

    // The real VFS is passed on in place of the shim, here and in the functions below, because its
    // functions expect their own structure and application data.
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
    }
    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
        return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, result);
    }
    static int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
        return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, out);
    }
    static void* DlOpen(sqlite3_vfs* vfs, const char* name) {
        return RealVfs(vfs)->xDlOpen(RealVfs(vfs), name);
    }
    static void DlError(sqlite3_vfs* vfs, int size, char* message) {
        RealVfs(vfs)->xDlError(RealVfs(vfs), size, message);
    }
    // Returns a pointer to a function without parameters or result; the first parameter list is
    // DlSym's own.
    static void (*DlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
        return RealVfs(vfs)->xDlSym(RealVfs(vfs), library, symbol);
    }
    static void DlClose(sqlite3_vfs* vfs, void* library) { RealVfs(vfs)->xDlClose(RealVfs(vfs), library); }
    static int Randomness(sqlite3_vfs* vfs, int size, char* out) {
        return RealVfs(vfs)->xRandomness(RealVfs(vfs), size, out);
    }
    static int Sleep(sqlite3_vfs* vfs, int microseconds) {
        return RealVfs(vfs)->xSleep(RealVfs(vfs), microseconds);
    }
    static int CurrentTime(sqlite3_vfs* vfs, double* now) {
        return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), now);
    }
    static int GetLastError(sqlite3_vfs* vfs, int size, char* message) {
        return RealVfs(vfs)->xGetLastError(RealVfs(vfs), size, message);
    }
    // This entry exists only from VFS version 2 on, which is why the constructor turns down an
    // older real VFS.
    static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
        return RealVfs(vfs)->xCurrentTimeInt64(RealVfs(vfs), now);
    }

    // Version 2: shared memory (which the write-ahead journal needs), and no memory-mapped reads,
    // which would pass by Read.
    static constexpr sqlite3_io_methods kMethods = {
        .iVersion = 2,
        .xClose = Close,
        .xRead = Read,
        .xWrite = Write,
        .xTruncate = Truncate,
        .xSync = Sync,
        .xFileSize = FileSize,
        .xLock = Lock,
        .xUnlock = Unlock,
        .xCheckReservedLock = CheckReservedLock,
        .xFileControl = FileControl,
        .xSectorSize = SectorSize,
        .xDeviceCharacteristics = DeviceCharacteristics,
        .xShmMap = ShmMap,
        .xShmLock = ShmLock,
        .xShmBarrier = ShmBarrier,
        .xShmUnmap = ShmUnmap,
        .xFetch = nullptr,
        .xUnfetch = nullptr,
    };
};

// A null name asks SQLite for its default VFS, which becomes the one that does the real work.
FaultVfs::FaultVfs(std::string name) : name_(std::move(name)), real_(sqlite3_vfs_find(nullptr)) {
    if (real_ == nullptr || real_->iVersion < 2) {
        throw std::runtime_error("no default SQLite VFS to wrap");
    }
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes for each file, so it must cover the header plus whatever
    // the real VFS needs. With too little, the real open would write past the block.
    vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    // SQLite keeps this pointer, so name_ must not change while the VFS is registered.
    vfs_.zName = name_.c_str();
    vfs_.pAppData = this;
    vfs_.xOpen = Shim::Open;
    vfs_.xDelete = Shim::Delete;
    vfs_.xAccess = Shim::Access;
    vfs_.xFullPathname = Shim::FullPathname;
    vfs_.xDlOpen = Shim::DlOpen;
    vfs_.xDlError = Shim::DlError;
    vfs_.xDlSym = Shim::DlSym;
    vfs_.xDlClose = Shim::DlClose;
    vfs_.xRandomness = Shim::Randomness;
    vfs_.xSleep = Shim::Sleep;
    vfs_.xCurrentTime = Shim::CurrentTime;
    vfs_.xGetLastError = Shim::GetLastError;
    vfs_.xCurrentTimeInt64 = Shim::CurrentTimeInt64;
    // The 0 registers it without making it the default, so only connections that ask for it by
    // name meet the faults.
    if (sqlite3_vfs_register(&vfs_, 0) != SQLITE_OK) {
        throw std::runtime_error("cannot register the fault VFS");
    }
}

FaultVfs::~FaultVfs() {
    // Taken off SQLite's list before vfs_ and name_ go, as the list holds pointers to them and not
    // copies.
    sqlite3_vfs_unregister(&vfs_);
}

// The fault stays armed for every later call at this point until Heal or another Fail replaces the
// code; it does not wear off after one use.
void FaultVfs::Fail(FaultPoint point, int code) {
    codes_[static_cast<std::size_t>(point)] = code;
}

// Leaves the count of injected faults as it is. A database already opened read-only stays so until
// it is opened again, since the flags were changed only at its open.
void FaultVfs::Heal() {
    codes_.fill(SQLITE_OK);
    writingForbidden_ = false;
}

// Counts each time an armed code is handed out, so an operation that SQLite tries three times adds
// 3. The count is shared by all points and by the opens turned read-only.
int FaultVfs::Take(FaultPoint point) {
    const int code = codes_[static_cast<std::size_t>(point)];
    injected_ += code != SQLITE_OK ? 1 : 0;
    return code;
}
