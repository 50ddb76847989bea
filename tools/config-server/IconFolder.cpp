/*
 * Looks up a PNG by name in one folder and returns its bytes. Read tests the name before building
 * a path from it, then the file's type and size before loading the contents.
 */
#include "tools/config-server/IconFolder.h"

#include <fstream>
#include <iterator>

namespace config_server {

// Dots and slashes are not in the accepted set, so "../a" fails at its first character.
bool IconFolder::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > kMaxName) {
        return false;
    }
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> IconFolder::Read(const std::string& name) const {
    if (folder_.empty() || !IsPlainName(name)) {
        return std::nullopt;
    }
    const std::filesystem::path file = folder_ / (name + ".png");
    std::error_code error;
    // The error-code overloads do not throw; a failed file_size returns the largest value and so
    // also fails the limit.
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > kMaxBytes || error) {
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream.good() && !stream.eof()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace config_server
