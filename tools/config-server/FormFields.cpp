/*
 * Reads typed values out of a posted form and remembers the first thing wrong with it. Each typed
 * read goes through Find, which insists on exactly one value per name, then applies its own check
 * and reports through Refuse. Callers can read several fields in a row and look at the problem
 * once at the end.
 */
#include "tools/config-server/FormFields.h"

#include <charconv>

namespace config_server {

// The returned pointer leads into the caller's multimap, which must outlive this object.
const std::string* FormFields::Find(const std::string& name) {
    const auto [first, last] = fields_.equal_range(name);
    if (first == last) {
        Refuse(name, "is missing");
        return nullptr;
    }
    if (std::next(first) != last) {
        Refuse(name, "is given more than once");
        return nullptr;
    }
    return &first->second;
}

void FormFields::Refuse(const std::string& name, const std::string& why) {
    if (problem_.empty()) {
        problem_ = "field \"" + name + "\" " + why;
    }
}

std::optional<int> FormFields::Int(const std::string& name, int low, int high) {
    const std::string* text = Find(name);
    if (!text) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [next, error] = std::from_chars(text->data(), end, value);
    // Requiring next to equal end refuses trailing characters, as in "12a". Overflow such as
    // "99999999999" sets error, and from_chars itself takes no leading space or plus sign.
    if (text->empty() || error != std::errc() || next != end || value < low || value > high) {
        Refuse(name, "must be an int in " + std::to_string(low) + ".." + std::to_string(high));
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> FormFields::Text(const std::string& name, std::size_t maxLength) {
    const std::string* text = Find(name);
    if (!text) {
        return std::nullopt;
    }
    if (text->size() > maxLength) {
        Refuse(name, "is longer than " + std::to_string(maxLength) + " bytes");
        return std::nullopt;
    }
    return *text;
}

std::optional<std::string> FormFields::PhoneType(const std::string& name) {
    std::optional<std::string> text = Text(name);
    if (text && *text != "android" && *text != "iphone") {
        Refuse(name, "must be \"android\" or \"iphone\"");
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> FormFields::LevelString(const std::string& name) {
    std::optional<std::string> text = Text(name, kMaxLevelString);
    // Only the characters are checked, so "3|12|0" passes, but so do "" and "1||2".
    if (text && text->find_first_not_of("0123456789|") != std::string::npos) {
        Refuse(name, "must hold only digits and \"|\"");
        return std::nullopt;
    }
    return text;
}

}  // namespace config_server
