/*
 * Converts between lists of whole numbers and their joined text. Read does the parsing and records
 * what was wrong without logging; Split builds on it, logs any fault and keeps just the values.
 * Join is the way back to text.
 */
#include "services/LevelString.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/base/Log.h"

namespace {

std::optional<int> ParsePiece(std::string_view piece) {
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" fails the stop test; a
    // number too large for int fails through the error code.
    if (error != std::errc() || stop != end || piece.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string LevelString::Reading::Fault() const {
    if (overlong) {
        return std::to_string(length) + " characters, longest is " + std::to_string(kMaxLength);
    }
    if (unreadable > 0) {
        return std::to_string(unreadable) + " piece(s) that are not whole numbers";
    }
    return {};
}

LevelString::Reading LevelString::Read(std::string_view text) {
    Reading reading;
    reading.length = text.size();
    if (text.size() > kMaxLength) {
        reading.overlong = true;
        return reading;
    }
    if (text.empty()) {
        return reading;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t stop = text.find(kSeparator, start);
        // At the last piece stop is npos, and substr cuts the oversized count back to the end of
        // the text.
        const std::optional<int> value = ParsePiece(text.substr(start, stop - start));
        reading.unreadable += value ? 0 : 1;
        // The 0 keeps later pieces at their own level: "3||5" gives 3, 0, 5 with one unreadable
        // piece, not 3, 5.
        reading.values.push_back(value.value_or(0));
        if (stop == std::string_view::npos) {
            break;
        }
        start = stop + 1;
    }
    return reading;
}

std::vector<int> LevelString::Split(std::string_view text) {
    Reading reading = Read(text);
    if (reading.overlong) {
        engine::Log::Warning("level string refused: " + reading.Fault());
    } else if (!reading.clean()) {
        engine::Log::Warning("level string has " + reading.Fault() + ", read as 0");
    }
    return std::move(reading.values);
}

std::string LevelString::Join(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += kSeparator;
        }
        text += std::to_string(values[i]);
    }
    return text;
}
