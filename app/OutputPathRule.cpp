/*
 * Checks the output paths of a run in two stages: first the place, then the kind of what stands
 * there. Check gathers the data folders and asks Refusal about each output that was given. Refusal
 * resolves the path and compares it with the protected places, so both sides have been through
 * Resolved before IsWithin compares their text.
 */
#include "app/OutputPathRule.h"

#include <array>
#include <system_error>
#include <vector>

#include "engine/platform/DataFolder.h"

namespace fs = std::filesystem;

namespace {

// More links in a row than the system itself follows.
constexpr int kMaxLinkHops = 40;

// The path with every link followed, the final one too even when it dangles (a write would create its
// target), and every "." and ".." taken out.
fs::path Resolved(const fs::path& given) {
    std::error_code error;
    fs::path path = fs::absolute(given, error);
    for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(fs::symlink_status(path, error)); ++hop) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            break;
        }
        // A relative target counts from the link's own folder: /tmp/a pointing to b becomes
        // /tmp/b.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    // Resolves links among the parent folders too, and accepts a tail that does not exist yet.
    fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

// The slash after the prefix keeps neighbours apart: /data/app holds /data/app/x but not
// /data/app2. Trailing slashes go first; the root folder is thereby reduced to an empty prefix and
// holds every absolute path.
bool IsWithin(const fs::path& path, const fs::path& folder) {
    std::string prefix = folder.string();
    while (!prefix.empty() && prefix.back() == '/') {
        prefix.pop_back();
    }
    const std::string text = path.string();
    return text == prefix || text.starts_with(prefix + "/");
}

// The folder itself and the targets of the links among its entries, resolved.
std::vector<fs::path> ProtectedPlaces(const fs::path& folder) {
    std::vector<fs::path> places{Resolved(folder)};
    std::error_code error;
    // A folder that cannot be opened, or does not exist yet, ends the loop at once and leaves just
    // its own place.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_symlink(error)) {
            places.push_back(Resolved(entry->path()));
        }
    }
    return places;
}

}  // namespace

std::optional<std::string> OutputPathRule::Refusal(const fs::path& output, Kind kind,
                                                   std::span<const fs::path> dataFolders) {
    const fs::path resolved = Resolved(output);
    for (const fs::path& folder : dataFolders) {
        // Comes before the test for existence, so a file yet to be created there is refused as
        // well.
        for (const fs::path& place : ProtectedPlaces(folder)) {
            if (IsWithin(resolved, place)) {
                return "is in the data folder " + folder.string() + "; writing there would replace the " +
                       "player's data";
            }
        }
    }
    std::error_code error;
    const fs::file_status status = fs::status(resolved, error);
    if (!fs::exists(status)) {
        return std::nullopt;
    }
    if (kind == Kind::File && !fs::is_regular_file(status)) {
        return "is not a regular file (a pipe, a device or a folder)";
    }
    if (kind == Kind::Folder && !fs::is_directory(status)) {
        return "is not a folder";
    }
    return std::nullopt;
}

bool OutputPathRule::Check(const AppOptions& options, std::ostream& err) {
    // The default folder stays protected when the options name another.
    std::vector<fs::path> dataFolders{engine::DataFolder::DefaultRoot()};
    if (options.dataDir) {
        dataFolders.emplace_back(*options.dataDir);
    }
    struct Output {
        std::string_view option;
        const std::optional<std::string>& path;
        Kind kind;
    };
    const std::array<Output, 4> outputs = {{
        {"--trace", options.traceFile, Kind::File},
        {"--screenshot", options.screenshotFile, Kind::File},
        {"--record", options.recordFile, Kind::File},
        {"--tour", options.tourDir, Kind::Folder},
    }};
    for (const Output& output : outputs) {
        if (!output.path) {
            continue;
        }
        if (const auto why = Refusal(*output.path, output.kind, dataFolders)) {
            err << "twinpaws: " << output.option << " " << *output.path << " " << *why << "\n";
            return false;
        }
    }
    return true;
}
