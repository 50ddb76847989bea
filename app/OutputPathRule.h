#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "app/AppOptions.h"

// Keeps what a run writes (--trace, --screenshot, --tour) off the player's data: a file written into
// the data folder would replace the preference store, one of its journals or the lock, and the next
// start would set the store aside. Paths are compared resolved, links followed, so neither a link nor a
// ".." leads into the folder; a link in the folder that points elsewhere protects its target too. An
// output that exists must be a regular file (a folder for --tour): opening a named pipe or a device to
// write could wait for ever or write to hardware.
class OutputPathRule {
  public:
    enum class Kind { File, Folder };

    // Why `output` may not be written, as the end of a sentence that starts with its name; nothing when
    // it may.
    static std::optional<std::string> Refusal(const std::filesystem::path& output, Kind kind,
                                              std::span<const std::filesystem::path> dataFolders);
    // Checks each output the options name against the run's data folder and the default one; the first
    // refusal is one line on `err`, and false.
    static bool Check(const AppOptions& options, std::ostream& err);
};
