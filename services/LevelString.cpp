#include "services/LevelString.h"

#include <charconv>
#include <optional>

#include "engine/scene/Log.h"

namespace {

std::optional<int> ParsePiece(std::string_view piece) {
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    if (error != std::errc() || stop != end || piece.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<int> LevelString::Split(std::string_view text) {
    if (text.size() > kMaxLength) {
        engine::Log::Warning("level string of " + std::to_string(text.size()) +
                             " characters refused, longest is " + std::to_string(kMaxLength));
        return {};
    }
    std::vector<int> values;
    if (text.empty()) {
        return values;
    }
    int unreadable = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t stop = text.find(kSeparator, start);
        const std::optional<int> value = ParsePiece(text.substr(start, stop - start));
        unreadable += value ? 0 : 1;
        values.push_back(value.value_or(0));
        if (stop == std::string_view::npos) {
            break;
        }
        start = stop + 1;
    }
    if (unreadable > 0) {
        engine::Log::Warning("level string has " + std::to_string(unreadable) +
                             " piece(s) that are not whole numbers, read as 0");
    }
    return values;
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
