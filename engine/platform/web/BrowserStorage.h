#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The browser's persistent storage under the data folder: the page mounts IndexedDB (Emscripten's IDBFS)
// at kRoot and fills it from the browser's storage before the game starts (BrowserStorage.js). Files
// change in memory; Flush copies the changed ones back to the browser's storage, in the background.
//
// The preference store opens its file through kVfs, SQLite's own file layer with one change: every sync
// SQLite makes (each commit makes one) is followed by a Flush, so a value the store reports written is
// on its way to the browser's storage before the next frame, and a closed tab loses nothing acknowledged.
class BrowserStorage {
  public:
    static constexpr const char* kVfs = "browser-storage";
    static inline const std::filesystem::path kRoot = "/data";

    // Another tab of the game holds the data folder (the browser's lock on it, taken before the game
    // starts); this one must not run on it.
    static bool heldByAnotherPage();
    // Why the browser's storage does not keep the data folder this run (it could not be read); nothing
    // when it does.
    static std::optional<std::string> refusal();
    // Registers kVfs with SQLite; false, with a log line, when it cannot be.
    static bool RegisterVfs();
    // Copies the changed files to the browser's storage just after the current frame; a flush asked for
    // while one runs follows it, so the last change is always copied. Each completed copy counts up
    // window.twinpaws.flushes, which tests wait on.
    static void Flush();
};

}  // namespace engine
