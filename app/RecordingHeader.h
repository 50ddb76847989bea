#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The comment lines a recorded run's file starts with: the seed and the start date that make the run
// repeat, so that a replay needs nothing but the file. Input scripts skip them as comments.
struct RecordingHeader {
    std::optional<std::uint64_t> seed;
    // The calendar's start, in seconds since 1970-01-01 00:00 UTC.
    std::optional<std::int64_t> startDate;

    std::string Text() const;
    // The header of a file's leading comment lines; lines it does not know are left alone.
    static RecordingHeader Read(std::string_view text);
};
