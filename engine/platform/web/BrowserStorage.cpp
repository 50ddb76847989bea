#include "engine/platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>

#include "engine/base/Log.h"

// clang-format off
// A copy starts after the frame that asked for it, so that it sees the files as the frame left them;
// a copy asked for while one is queued or running follows it. A failed copy (a file that went while
// the copy ran) is tried once more at once.
EM_JS(void, TwinPawsFlushStorage, (), {
    const storage = Module.twinPawsStorage ||
                    (Module.twinPawsStorage = {queued: false, running: false, again: false, retried: false, done: 0});
    if (storage.queued || storage.running) {
        storage.again = storage.again || storage.running;
        return;
    }
    const copy = () => {
        storage.queued = false;
        storage.running = true;
        FS.syncfs(false, (error) => {
            storage.running = false;
            if (error) {
                err("the browser's storage refused the data folder: " + error);
                storage.again = storage.again || !storage.retried;
                storage.retried = true;
            } else {
                storage.retried = false;
                storage.done++;
                if (window.twinpaws) {
                    window.twinpaws.flushes = storage.done;
                }
            }
            if (storage.again) {
                storage.again = false;
                storage.queued = true;
                setTimeout(copy, 0);
            }
        });
    };
    storage.queued = true;
    setTimeout(copy, 0);
});

EM_JS(char*, TwinPawsStorageRefusal, (), {
    const refusal = Module.twinPawsStorageRefusal;
    if (!refusal) {
        return 0;
    }
    const size = lengthBytesUTF8(refusal) + 1;
    const text = _malloc(size);
    stringToUTF8(refusal, text, size);
    return text;
});

EM_JS(int, TwinPawsDataFolderTaken, (), {
    return Module.twinPawsDataFolderTaken ? 1 : 0;
});
// clang-format on

namespace engine {
namespace {

// The method tables of the files SQLite's own layer opens, each copied once with its sync replaced.
std::map<const sqlite3_io_methods*, sqlite3_io_methods>& PatchedMethods() {
    static std::map<const sqlite3_io_methods*, sqlite3_io_methods> tables;
    return tables;
}
std::map<const sqlite3_io_methods*, const sqlite3_io_methods*>& OriginalMethods() {
    static std::map<const sqlite3_io_methods*, const sqlite3_io_methods*> originals;
    return originals;
}

int SyncAndFlush(sqlite3_file* file, int flags) {
    const int code = OriginalMethods().at(file->pMethods)->xSync(file, flags);
    if (code == SQLITE_OK) {
        BrowserStorage::Flush();
    }
    return code;
}

sqlite3_vfs* Real(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

// The file is SQLite's own file; only its method table is swapped for one whose sync also flushes.
int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int code = Real(vfs)->xOpen(Real(vfs), name, file, flags, outFlags);
    if (code != SQLITE_OK || file->pMethods == nullptr) {
        return code;
    }
    const sqlite3_io_methods* original = file->pMethods;
    auto [patched, made] = PatchedMethods().try_emplace(original, *original);
    if (made) {
        patched->second.xSync = SyncAndFlush;
        OriginalMethods()[&patched->second] = original;
    }
    file->pMethods = &patched->second;
    return code;
}

// Removing a journal is a change the browser's storage must see as well.
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    const int code = Real(vfs)->xDelete(Real(vfs), name, syncDir);
    if (code == SQLITE_OK) {
        BrowserStorage::Flush();
    }
    return code;
}

}  // namespace

bool BrowserStorage::heldByAnotherPage() {
    return TwinPawsDataFolderTaken() != 0;
}

std::optional<std::string> BrowserStorage::refusal() {
    char* text = TwinPawsStorageRefusal();
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string reason = text;
    std::free(text);
    return reason;
}

bool BrowserStorage::RegisterVfs() {
    static sqlite3_vfs vfs{};
    if (sqlite3_vfs_find(kVfs) != nullptr) {
        return true;
    }
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    if (real == nullptr) {
        Log::Error("browser storage: SQLite has no file layer to build on");
        return false;
    }
    vfs = *real;
    vfs.zName = kVfs;
    vfs.pNext = nullptr;
    vfs.pAppData = real;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) {
        Log::Error("browser storage: SQLite refused its file layer");
        return false;
    }
    return true;
}

void BrowserStorage::Flush() {
    TwinPawsFlushStorage();
}

}  // namespace engine
