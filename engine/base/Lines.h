#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The lines of a text, one at a time, as views into it. A line ends at "\n", and one carriage return
// at its end is not part of it, so "\r\n" line ends read like "\n" ones. Every line counts, blank ones
// too; the last line needs no newline, and a newline at the very end starts no further line.
class Lines {
  public:
    struct Line {
        // The line's number, from 1.
        int number = 0;
        std::string_view text;
    };

    explicit Lines(std::string_view text) : rest_(text) {}

    // The next line, or nothing once the text is used up.
    std::optional<Line> Next();

  private:
    std::string_view rest_;
    int number_ = 0;
};

}  // namespace engine
