#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// Floating-point numbers to and from text as the standard's to_chars and from_chars do, for a standard
// library that lacks their floating-point forms (the browser compiler's). To text: the shortest digits
// that read back as the same number, in the shorter of fixed and scientific notation (fixed on a tie),
// a whole number in fixed notation with its exact digits, so that the browser's traces match the
// desktop's byte for byte. From text: the standard's plain decimal form (no leading space, plus sign or
// hexadecimal), read as far as it goes.
class NumberText {
  public:
    template <class Number>
    static std::to_chars_result Shortest(char* first, char* last, Number value) {
        char text[400];
        int length = 0;
        if (std::isnan(value) || std::isinf(value)) {
            length = std::snprintf(text, sizeof text, "%s%s", std::signbit(value) ? "-" : "",
                                   std::isnan(value) ? "nan" : "inf");
        } else if (value == 0) {
            length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
        } else {
            length = ShortestOfTwoNotations(text, sizeof text, value);
        }
        if (length > last - first) {
            return {last, std::errc::value_too_large};
        }
        std::memcpy(first, text, static_cast<std::size_t>(length));
        return {first + length, std::errc()};
    }

    template <class Number>
    static std::from_chars_result Parse(const char* first, const char* last, Number& value) {
        std::string_view number(first, static_cast<std::size_t>(last - first));
        char text[128];
        if (number.empty() || number.size() >= sizeof text || number.front() == '+' ||
            std::isspace(static_cast<unsigned char>(number.front())) != 0) {
            return {first, std::errc::invalid_argument};
        }
        // A number that starts with a digit or a point is read up to its last character of decimal
        // notation, and of "0x1" only the "0"; one that starts with a letter can only be "inf" or "nan".
        const std::size_t body = number.front() == '-' ? 1 : 0;
        if (body < number.size() &&
            (std::isdigit(static_cast<unsigned char>(number[body])) != 0 || number[body] == '.')) {
            number =
                number.substr(0, std::min(number.find_first_not_of("0123456789.eE+-", body), number.size()));
            if (number.substr(body, 2) == "0x" || number.substr(body, 2) == "0X") {
                number = number.substr(0, body + 1);
            }
        }
        number.copy(text, number.size());
        text[number.size()] = '\0';
        char* end = nullptr;
        const Number parsed = std::is_same_v<Number, float> ? static_cast<Number>(std::strtof(text, &end))
                                                            : static_cast<Number>(std::strtod(text, &end));
        const std::size_t read = static_cast<std::size_t>(end - text);
        if (read == 0) {
            return {first, std::errc::invalid_argument};
        }
        if (std::isinf(parsed) &&
            std::string_view(text, read).find_first_of("iI") == std::string_view::npos) {
            return {first + read, std::errc::result_out_of_range};
        }
        value = parsed;
        return {first + read, std::errc()};
    }

  private:
    template <class Number>
    static int ShortestOfTwoNotations(char* text, std::size_t size, Number value) {
        constexpr int kMostDigits = std::is_same_v<Number, float> ? 9 : 17;
        char scientific[40];
        for (int digits = 1; digits <= kMostDigits; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
            if (ReadBack<Number>(scientific) == value) {
                break;
            }
        }
        // scientific is [-]d[.ddd]e(+|-)XX: its digits and its exponent give the fixed notation.
        const bool negative = scientific[0] == '-';
        char digits[24];
        int count = 0;
        const char* at = scientific + (negative ? 1 : 0);
        for (; *at != 'e'; ++at) {
            if (*at != '.') {
                digits[count++] = *at;
            }
        }
        const int exponent = std::atoi(at + 1);
        char fixed[400];
        int fixedLength = 0;
        if (exponent >= count - 1) {
            fixedLength = std::snprintf(fixed, sizeof fixed, "%.0f", static_cast<double>(value));
        } else {
            if (negative) {
                fixed[fixedLength++] = '-';
            }
            if (exponent < 0) {
                fixed[fixedLength++] = '0';
                fixed[fixedLength++] = '.';
                for (int i = 0; i < -exponent - 1; ++i) {
                    fixed[fixedLength++] = '0';
                }
            }
            for (int i = 0; i < count; ++i) {
                if (exponent >= 0 && i == exponent + 1) {
                    fixed[fixedLength++] = '.';
                }
                fixed[fixedLength++] = digits[i];
            }
        }
        const int scientificLength = static_cast<int>(std::strlen(scientific));
        const bool fixedWins = fixedLength <= scientificLength;
        const int length = fixedWins ? fixedLength : scientificLength;
        std::memcpy(text, fixedWins ? fixed : scientific, std::min(static_cast<std::size_t>(length), size));
        return length;
    }

    template <class Number>
    static Number ReadBack(const char* text) {
        if constexpr (std::is_same_v<Number, float>) {
            return std::strtof(text, nullptr);
        } else {
            return std::strtod(text, nullptr);
        }
    }
};

}  // namespace engine
