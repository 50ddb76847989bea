#pragma once

#include <string_view>

// Whether text follows a pattern of the identifier form: 'x' stands for a lower-case hexadecimal
// digit, 'y' for one of the variant digits 8, 9, a and b, and every other character for itself. A
// plain loop rather than a regular expression, which would cost a test source seconds to compile.
inline bool MatchesGuidPattern(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        const bool matches = pattern[i] == 'x'   ? hex
                             : pattern[i] == 'y' ? std::string_view("89ab").find(c) != std::string_view::npos
                                                 : c == pattern[i];
        if (!matches) {
            return false;
        }
    }
    return true;
}
