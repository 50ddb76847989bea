#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys the game answers: the desktop's stand-ins for its buttons and a cursor over the board.
enum class Key { Escape, Enter, Left, Right, Up, Down, P, H, R, M, S, X };

// The key of a script name ("escape", "enter", "left", "right", "up", "down", "p", "h", "r", "m", "s",
// "x"); nothing for any other word.
std::optional<Key> KeyFromName(std::string_view name);
// The script name of a key.
std::string_view KeyName(Key key);

}  // namespace engine
