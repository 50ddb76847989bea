#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The level string: per-level whole numbers in decimal joined by "|", with no separator at either end.
// These strings also come from outside (the preference file, the server, the phone side), so they are
// checked as they are read: a piece that is not a decimal int reads as 0, and a string longer than
// kMaxLength is refused whole.
class LevelString {
  public:
    static constexpr char kSeparator = '|';
    static constexpr std::size_t kMaxLength = 4096;

    // A string as read: the values of its pieces in order, 0 for each piece that is not a decimal int,
    // and what was wrong with it.
    struct Reading {
        std::vector<int> values;
        int unreadable = 0;
        // Refused whole for its length: values is empty.
        bool overlong = false;
        std::size_t length = 0;

        bool clean() const { return unreadable == 0 && !overlong; }
        // What is wrong with the string, for a log line; empty when it is clean.
        std::string Fault() const;
    };

    // Reads without a log line, so that a caller who refuses a faulty string writes the only line.
    static Reading Read(std::string_view text);
    // The values of the pieces, 0 for the unreadable ones; none for an empty or overlong string. A faulty
    // string writes one log line.
    static std::vector<int> Split(std::string_view text);
    static std::string Join(const std::vector<int>& values);
};
