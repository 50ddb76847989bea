/*
 * Tests names against an allow-list, so a character not named there is refused. IsAllowed answers
 * silently, and Check adds the log line.
 */
#include "engine/platform/FileNameRule.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace engine {

namespace {

// How much of a refused name its log line shows.
constexpr std::size_t kShownLength = 64;

bool IsAllowedCharacter(char c) {
    // Explicit ASCII ranges keep the answer independent of the locale; slashes, spaces and
    // non-ASCII bytes fail.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

}  // namespace

bool FileNameRule::IsAllowed(std::string_view name) {
    // "a.b" passes, while ".a" and "a..b" are refused.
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
    // The name is escaped and shortened, so an outside name cannot break up or flood the log.
    Log::Warning("refused file name \"" + Printable(name, kShownLength) + "\"");
    return false;
}

}  // namespace engine
