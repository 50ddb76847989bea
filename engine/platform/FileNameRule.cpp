#include "engine/platform/FileNameRule.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool IsAllowedCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// The name as it may appear in a log line: printable ASCII kept, anything else as \xNN, cut short.
std::string Printable(std::string_view name) {
    constexpr std::size_t kShown = 64;
    std::string shown;
    for (char c : name.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    if (name.size() > kShown) {
        shown += "...";
    }
    return shown;
}

}  // namespace

bool FileNameRule::IsAllowed(std::string_view name) {
    if (name.empty() || name.size() > kMaxLength || name.front() == '.' ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    for (char c : name) {
        if (!IsAllowedCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool FileNameRule::Check(std::string_view name) {
    if (IsAllowed(name)) {
        return true;
    }
    Log::Warning("refused file name \"" + Printable(name) + "\"");
    return false;
}

}  // namespace engine
