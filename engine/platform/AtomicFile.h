#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// Whole-file reads of untrusted files and crash-safe writes. A write goes to a temporary file in the target's
// folder, is flushed to the disk, and is then renamed over the target, so after a crash the target holds
// either its old or its new content, never a mix. Temporary files carry kTemporaryPrefix; the ones a crash
// left behind are removed by RemoveStaleTemporaries at start. Failures write one log line.
class AtomicFile {
  public:
    static constexpr std::string_view kTemporaryPrefix = ".tmp-";

    // Who may read the file written. Shared: anyone the umask lets, as a file any program creates (0666
    // less the umask, so 0644 under the usual 022). Private: the owner alone (0600 less the umask).
    enum class Access { Shared, Private };

    static bool Write(const std::filesystem::path& target, std::string_view bytes,
                      Access access = Access::Shared);
    // The same write, adding its failure's line to problems instead of writing it to the log: for a
    // write off the thread that owns the log.
    static bool Write(const std::filesystem::path& target, std::string_view bytes, Access access,
                      std::vector<LogLine>& problems);
    // The file's bytes, when it is a regular file of at most maxBytes. A symbolic link is not followed,
    // and a pipe, device or folder is refused without waiting on it or reading from it. Every refusal
    // writes one log line naming the file and why; a missing file is an ordinary absence and writes none.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::size_t maxBytes);
    // Removes the temporary files in the folder; returns how many it removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);
};

}  // namespace engine
