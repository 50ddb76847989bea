/*
 * Translates ease types to names and back through one table. An enum value is used directly as an
 * index and a found index is cast back to the enum, so both directions depend on the table
 * following the enum's order.
 */
#include "engine/base/EaseType.h"

#include <array>
#include <cctype>

namespace easing {
namespace {

// Too many names fail to compile, but a missing one only leaves an empty entry at the end.
constexpr std::array<std::string_view, kEaseTypeCount> kNames = {
    "easeInQuad",     "easeOutQuad",      "easeInOutQuad",  "easeInCubic", "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",    "easeOutQuart",     "easeInOutQuart", "easeInQuint", "easeOutQuint",  "easeInOutQuint",
    "easeInSine",     "easeOutSine",      "easeInOutSine",  "easeInExpo",  "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "linear",      "spring",        "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",     "easeOutBack", "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold,
        // hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view EaseTypeName(EaseType type) {
    const auto index = static_cast<std::size_t>(type);
    // A value outside the table gives an empty name.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<EaseType> ParseEaseType(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (EqualIgnoringCase(kNames[i], text)) {
            return static_cast<EaseType>(i);
        }
    }
    return std::nullopt;
}

}  // namespace easing
