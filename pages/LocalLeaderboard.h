#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct LocalDateTime;
}

// The player's best scores on this device with the day each was made, best first, at most kSize of
// them, kept in one preference string: entries "SCORE:YYYYMMDD" joined by ";". The stored text comes
// from outside (the preference file), so each entry is checked as it is read and a bad one is skipped
// with a log line.
class LocalLeaderboard {
  public:
    struct Entry {
        int score = 0;
        int year = 0;
        int month = 0;
        int day = 0;

        // The day as the bitmap font can write it: "2026.12.01".
        std::string DateText() const;
        bool operator==(const Entry&) const = default;
    };

    static constexpr std::size_t kSize = 10;
    static constexpr const char* kPreferenceKey = "DesktopLeaderboard";

    // The stored entries, best first (equal scores in the order they were made).
    static std::vector<Entry> Read();
    // Adds a score made on `when` and stores the list. Returns the entry's rank from 1, or nothing
    // (logged) when the score is already listed or falls below the list.
    static std::optional<std::size_t> Submit(int score, const engine::LocalDateTime& when);

    // A score as the bridge writes it: decimal digits alone, from 1 to the largest int; nothing for
    // anything else.
    static std::optional<int> ParseScore(std::string_view text);
    static std::string Format(const std::vector<Entry>& entries);
    // The entries of a stored text, checked, sorted, at most kSize.
    static std::vector<Entry> Parse(std::string_view text);
};
