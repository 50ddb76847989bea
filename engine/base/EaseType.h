#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace easing {

// The ease types of the tween engine, in their fixed numeric order. Members 0 to 31 each select the
// curve of the same name; punch selects none.
enum class EaseType : std::int32_t {
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,
};

inline constexpr int kEaseTypeCount = 33;
inline constexpr EaseType kDefaultEaseType = EaseType::easeOutExpo;

// The member's name as written above ("easeOutExpo").
std::string_view EaseTypeName(EaseType type);

// The member whose name equals text without regard to letter case ("EASEOUTBACK" gives easeOutBack,
// "punch" gives punch); nothing for any other text, "none" and "" included.
std::optional<EaseType> ParseEaseType(std::string_view text);

}  // namespace easing
