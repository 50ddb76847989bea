#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace config_server {

// The folder of promotion icons served as "images/icon/NAME.png". Only plain names are looked up
// (letters, digits, "_" and "-", at most kMaxName bytes), so a request never reaches a path
// outside the folder; only regular files up to kMaxBytes are read.
class IconFolder {
  public:
    static constexpr std::size_t kMaxName = 64;
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

    explicit IconFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    static bool IsPlainName(const std::string& name);
    // The PNG bytes of the icon NAME, or nothing when the name is not plain, no folder was given, or
    // the file is missing, not a regular file, too large or unreadable.
    std::optional<std::string> Read(const std::string& name) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace config_server
