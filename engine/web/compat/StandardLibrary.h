#pragma once

// What the browser compiler's standard library (libc++ of Emscripten 3.1.6) lacks of C++20 and the
// game uses: std::bit_cast, the range algorithms the game calls, and the floating-point forms of
// to_chars and from_chars. The browser build includes this header ahead of every file; the shortest
// round-trip text of to_chars matches the desktop's, digit for digit, so traces compare byte for byte.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string_view>
#include <system_error>
#include <type_traits>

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

namespace twinpaws_compat {

template <class Number>
Number ReadBack(const char* text) {
    if constexpr (std::is_same_v<Number, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// The shortest digits that read back as the value, written the shorter way of fixed and scientific
// notation (fixed on a tie), as the standard's to_chars does.
template <class Number>
to_chars_result ShortestText(char* first, char* last, Number value) {
    char text[64];
    int length = 0;
    if (std::isnan(value) || std::isinf(value)) {
        length = std::snprintf(text, sizeof text, "%s%s", std::signbit(value) ? "-" : "",
                               std::isnan(value) ? "nan" : "inf");
    } else if (value == 0) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        constexpr int kMostDigits = std::is_same_v<Number, float> ? 9 : 17;
        char scientific[40];
        int digits = 1;
        for (; digits < kMostDigits; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
            if (ReadBack<Number>(scientific) == value) {
                break;
            }
        }
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        // scientific: [-]d[.ddd]e(+|-)XX
        const char* at = scientific;
        std::string_view sign = *at == '-' ? "-" : "";
        at += sign.size();
        char mantissa[24];
        int count = 0;
        for (; *at != 'e'; ++at) {
            if (*at != '.') {
                mantissa[count++] = *at;
            }
        }
        const int exponent = std::atoi(at + 1);
        char fixed[400];
        int fixedLength = 0;
        auto put = [&](char c) { fixed[fixedLength++] = c; };
        for (const char c : sign) {
            put(c);
        }
        if (exponent < 0) {
            put('0');
            put('.');
            for (int i = 0; i < -exponent - 1; ++i) {
                put('0');
            }
            for (int i = 0; i < count; ++i) {
                put(mantissa[i]);
            }
        } else {
            for (int i = 0; i < std::max(count, exponent + 1); ++i) {
                if (i == exponent + 1) {
                    put('.');
                }
                put(i < count ? mantissa[i] : '0');
            }
        }
        const int scientificLength = static_cast<int>(std::strlen(scientific));
        if (fixedLength <= scientificLength) {
            std::memcpy(text, fixed, static_cast<std::size_t>(fixedLength));
            length = fixedLength;
        } else {
            std::memcpy(text, scientific, static_cast<std::size_t>(scientificLength));
            length = scientificLength;
        }
    }
    if (length > last - first) {
        return {last, errc::value_too_large};
    }
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, errc()};
}

template <class Number>
from_chars_result ParseNumber(const char* first, const char* last, Number& value) {
    char text[128];
    const auto length = static_cast<std::size_t>(last - first);
    // The standard's form: no leading whitespace or plus sign, and no hexadecimal.
    if (length == 0 || length >= sizeof text || *first == '+' ||
        std::isspace(static_cast<unsigned char>(*first)) ||
        std::string_view(first, length).find_first_of("xX") != std::string_view::npos) {
        return {first, errc::invalid_argument};
    }
    std::memcpy(text, first, length);
    text[length] = '\0';
    char* end = nullptr;
    const Number parsed = std::is_same_v<Number, float> ? static_cast<Number>(std::strtof(text, &end))
                                                        : static_cast<Number>(std::strtod(text, &end));
    if (end == text) {
        return {first, errc::invalid_argument};
    }
    if (std::isinf(parsed) &&
        std::string_view(text, static_cast<std::size_t>(end - text)).find_first_of("iI") ==
            std::string_view::npos) {
        return {first + (end - text), errc::result_out_of_range};
    }
    value = parsed;
    return {first + (end - text), errc()};
}

}  // namespace twinpaws_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return twinpaws_compat::ShortestText(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return twinpaws_compat::ShortestText(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return twinpaws_compat::ParseNumber(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return twinpaws_compat::ParseNumber(first, last, value);
}

}  // namespace std
