#pragma once

// What the browser compiler's standard library (libc++ of Emscripten 3.1.6) lacks of C++20 and the
// game uses: std::bit_cast, the range algorithms the game calls, and the floating-point forms of
// to_chars and from_chars (NumberText). The browser build includes this header ahead of every file.

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>

#include "engine/web/compat/NumberText.h"

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

namespace ranges {

template <class Range, class Predicate>
constexpr bool all_of(Range&& range, Predicate predicate) {
    return std::all_of(std::begin(range), std::end(range), std::ref(predicate));
}
template <class Range, class Predicate>
constexpr bool any_of(Range&& range, Predicate predicate) {
    return std::any_of(std::begin(range), std::end(range), std::ref(predicate));
}
template <class Left, class Right>
constexpr bool equal(Left&& left, Right&& right) {
    return std::equal(std::begin(left), std::end(left), std::begin(right), std::end(right));
}
template <class Range, class Value, class Projection = std::identity>
constexpr auto find(Range&& range, const Value& value, Projection projection = {}) {
    return std::find_if(std::begin(range), std::end(range),
                        [&](const auto& item) { return std::invoke(projection, item) == value; });
}
template <class Range, class Predicate, class Projection = std::identity>
constexpr auto find_if(Range&& range, Predicate predicate, Projection projection = {}) {
    return std::find_if(std::begin(range), std::end(range), [&](const auto& item) {
        return std::invoke(predicate, std::invoke(projection, item));
    });
}

}  // namespace ranges

inline to_chars_result to_chars(char* first, char* last, float value) {
    return engine::NumberText::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return engine::NumberText::Shortest(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return engine::NumberText::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return engine::NumberText::Parse(first, last, value);
}

}  // namespace std
