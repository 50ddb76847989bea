#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The level string: per-level whole numbers in decimal joined by "|", with no separator at either end.
// These strings also come from outside (the preference file, the server, the phone side), so Split
// checks them: a piece that is not a decimal int reads as 0, and a string longer than kMaxLength is
// refused whole; either writes one log line.
class LevelString {
  public:
    static constexpr char kSeparator = '|';
    static constexpr std::size_t kMaxLength = 4096;

    // The values of the pieces in order; none for an empty or refused string.
    static std::vector<int> Split(std::string_view text);
    static std::string Join(const std::vector<int>& values);
};
