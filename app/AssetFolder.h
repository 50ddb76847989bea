#pragma once

#include <filesystem>

// Where the game's baked assets are. An installed game keeps them at a fixed place relative to its
// executable (../share/twinpaws/assets from bin/); a game run from its build tree finds none there and
// uses the source tree's folder it was built from. A folder counts only when it holds a manifest.
class AssetFolder {
  public:
    // The installed folder when it holds a manifest, else the build tree's; one log line names which.
    static std::filesystem::path Find(const std::filesystem::path& executable,
                                      const std::filesystem::path& installedFromExecutable,
                                      const std::filesystem::path& buildTree);
    // The running executable's path, from /proc/self/exe; empty when it cannot be read.
    static std::filesystem::path RunningExecutable();
};
