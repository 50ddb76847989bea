/*
 * Picks the asset folder by looking for manifest.json at the installed place, and falls back to
 * the build tree's folder without checking it.
 */
#include "app/AssetFolder.h"

#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

fs::path AssetFolder::Find(const fs::path& executable, const fs::path& installedFromExecutable,
                           const fs::path& buildTree) {
    // An empty path, which RunningExecutable gives on failure, must skip this step, or the
    // relative path would be tried against the working directory.
    if (!executable.empty()) {
        const fs::path installed = (executable.parent_path() / installedFromExecutable).lexically_normal();
        // With an error_code a failed lookup reads as false instead of throwing.
        std::error_code error;
        if (fs::is_regular_file(installed / "manifest.json", error)) {
            engine::Log::Info("twinpaws: assets from the installation, " + installed.string());
            return installed;
        }
    }
    engine::Log::Info("twinpaws: assets from the build tree, " + buildTree.string());
    return buildTree;
}

fs::path AssetFolder::RunningExecutable() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable;
}
