/*
 * Cuts numbered lines off the front of the remaining text, copying nothing, so the caller's text
 * must outlive the lines.
 */
#include "engine/base/Lines.h"

#include <algorithm>

namespace engine {

std::optional<Lines::Line> Lines::Next() {
    if (rest_.empty()) {
        return std::nullopt;
    }
    const std::size_t end = std::min(rest_.find('\n'), rest_.size());
    std::string_view text = rest_.substr(0, end);
    // Drops the newline too, if there is one.
    rest_.remove_prefix(std::min(end + 1, rest_.size()));
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    return Line{++number_, text};
}

}  // namespace engine
