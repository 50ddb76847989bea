/*
 * Both lookups search one table, so a name from KeyName reads back through KeyFromName as the same
 * key.
 */
#include "engine/input/Key.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<Key, std::string_view>, 12> kKeyNames = {{
    {Key::Escape, "escape"},
    {Key::Enter, "enter"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::P, "p"},
    {Key::H, "h"},
    {Key::R, "r"},
    {Key::M, "m"},
    {Key::S, "s"},
    {Key::X, "x"},
}};

}  // namespace

// The match is exact, case included: "escape" is found, "Escape" is not.
std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& [key, keyName] : kKeyNames) {
        if (keyName == name) {
            return key;
        }
    }
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    for (const auto& [named, keyName] : kKeyNames) {
        if (named == key) {
            return keyName;
        }
    }
    // Every key of the enum has a row, so a listed key never gets here.
    return "";
}

}  // namespace engine
