/*
 * Reads, checks, ranks and writes back the list of best scores kept in one preference string.
 * Parse cuts the text into pieces, ParseEntry passes those with a valid score and day, and the
 * survivors are sorted by Better and cut to kSize. Submit starts from that list, finds the new
 * score's place with the same Better, and stores the result through Format in the form ParseEntry
 * reads. No list is held between calls, so the preference is the only state.
 */
#include "pages/LocalLeaderboard.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <tuple>

#include "engine/base/Calendar.h"
#include "engine/base/Log.h"
#include "services/publicMethods.h"

namespace {

constexpr char kEntrySeparator = ';';
constexpr char kFieldSeparator = ':';
constexpr std::size_t kDateDigits = 8;
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 9999;

bool AllDigits(std::string_view text) {
    // The empty text needs its own test, because all_of is true for an empty range.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool ValidDay(int year, int month, int day) {
    // The month is tested before DaysInMonth is called, since it indexes a table of twelve there.
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

// Best first; of equal scores the earlier day first.
bool Better(const LocalLeaderboard::Entry& a, const LocalLeaderboard::Entry& b) {
    if (a.score != b.score) {
        return a.score > b.score;
    }
    // Year decides first, then month, then day: 2025.12.31 comes before 2026.01.01.
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

std::optional<LocalLeaderboard::Entry> ParseEntry(std::string_view text) {
    const std::size_t colon = text.find(kFieldSeparator);
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> score = LocalLeaderboard::ParseScore(text.substr(0, colon));
    const std::string_view date = text.substr(colon + 1);
    if (!score || date.size() != kDateDigits || !AllDigits(date)) {
        return std::nullopt;
    }
    const auto number = [date](std::size_t at, std::size_t length) {
        int value = 0;
        std::from_chars(date.data() + at, date.data() + at + length, value);
        return value;
    };
    // The size check above keeps these offsets in range: "20261201" gives 2026, 12 and 1.
    const LocalLeaderboard::Entry entry{*score, number(0, 4), number(4, 2), number(6, 2)};
    if (!ValidDay(entry.year, entry.month, entry.day)) {
        return std::nullopt;
    }
    return entry;
}

}  // namespace

std::string LocalLeaderboard::Entry::DateText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", year, month, day);
    return text;
}

std::optional<int> LocalLeaderboard::ParseScore(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    if (!AllDigits(text)) {
        return std::nullopt;
    }
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Digits alone can still be too large for an int: 2147483648 makes from_chars report an error.
    // Zero is refused too, while leading zeros pass, so "007" is 7.
    if (error != std::errc() || stop != end || value < 1) {
        return std::nullopt;
    }
    return value;
}

std::string LocalLeaderboard::Format(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& entry : entries) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", entry.year, entry.month, entry.day);
        if (!text.empty()) {
            text += kEntrySeparator;
        }
        text += std::to_string(entry.score) + kFieldSeparator + date;
    }
    return text;
}

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::Parse(std::string_view text) {
    std::vector<Entry> entries;
    while (!text.empty()) {
        // After the last separator find returns npos, which min turns into the length of the rest.
        // The second min does the same for the step over the separator, as remove_prefix must not
        // go past the end.
        const std::size_t end = std::min(text.find(kEntrySeparator), text.size());
        const std::string_view piece = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (const std::optional<Entry> entry = ParseEntry(piece)) {
            entries.push_back(*entry);
        } else {
            engine::Log::Warning("LocalLeaderboard: stored entry \"" + std::string(piece.substr(0, 40)) +
                                 "\" is not a score and a day; skipped");
        }
    }
    std::stable_sort(entries.begin(), entries.end(), Better);
    // The cut comes after the sort, so it drops the lowest entries wherever they stood in the
    // text.
    if (entries.size() > kSize) {
        engine::Log::Warning("LocalLeaderboard: " + std::to_string(entries.size()) +
                             " stored entries; the best " + std::to_string(kSize) + " are kept");
        entries.resize(kSize);
    }
    return entries;
}

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::Read() {
    return Parse(publicMethods::ReadStringPrefs(kPreferenceKey, ""));
}

std::optional<std::size_t> LocalLeaderboard::Submit(int score, const engine::LocalDateTime& when) {
    std::vector<Entry> entries = Read();
    // Only the score is compared, so a listed score made again on a later day keeps its first
    // date.
    if (std::any_of(entries.begin(), entries.end(), [score](const Entry& e) { return e.score == score; })) {
        engine::Log::Info("LocalLeaderboard: " + std::to_string(score) + " is already listed");
        return std::nullopt;
    }
    const Entry made{score, when.year, when.month, when.day};
    // This finds the first entry that the new one beats. With 90, 70 and 50 listed, a 60 lands at
    // index 2, before the 50, and the returned rank is 3.
    const auto at = std::upper_bound(entries.begin(), entries.end(), made, Better);
    const auto rank = static_cast<std::size_t>(at - entries.begin());
    // A place at the end is still good while the list is short; in a full list it is index kSize,
    // which is refused.
    if (rank >= kSize) {
        engine::Log::Info("LocalLeaderboard: " + std::to_string(score) + " is below the best " +
                          std::to_string(kSize));
        return std::nullopt;
    }
    entries.insert(at, made);
    if (entries.size() > kSize) {
        entries.pop_back();
    }
    // The whole text is replaced, so pieces that Parse skipped are gone from the preference after
    // this.
    publicMethods::SaveStringPrefs(kPreferenceKey, Format(entries));
    return rank + 1;
}
