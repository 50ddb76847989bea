#pragma once

#include <string_view>

namespace engine {

// Decides whether a file name that came from outside (a server reply, a stored preference) may name a
// file in one of the game's folders. Only plain names pass: letters, digits, '_', '-' and '.', at most
// kMaxLength characters, no leading dot (which also rules out "." and ".."), and no ".." anywhere, so
// a name can never leave its folder, hide a file or collide with the folder's temporary files.
class FileNameRule {
  public:
    static constexpr std::size_t kMaxLength = 128;

    static bool IsAllowed(std::string_view name);
    // IsAllowed, with one log line naming the refused name (control characters shown escaped).
    static bool Check(std::string_view name);
};

}  // namespace engine
