// Tests of the line splitter the text readers share (board files, input scripts, play traces).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Lines.h"

namespace {

using engine::Lines;

struct Case {
    // Shown by SCOPED_TRACE when a check in this case fails.
    const char* name;
    std::string_view text;
    // The expected lines without their line ends; an empty view stands for a blank line.
    std::vector<std::string_view> lines;
};

TEST(LinesTest, SplitsTextIntoNumberedViewsOfItsLines) {
    const std::vector<Case> cases = {
        {"empty text", "", {}},
        {"a last line without newline", "ab", {"ab"}},
        {"a newline at the end starts no line", "ab\n", {"ab"}},
        {"a torn last line", "ab\ncd", {"ab", "cd"}},
        {"blank lines count", "\nab\n\n\ncd\n", {"", "ab", "", "", "cd"}},
        {"a lone newline", "\n", {""}},
        {"CRLF line ends", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"a lone CRLF", "\r\n", {""}},
        {"a carriage return ending the text", "ab\r", {"ab"}},
        {"only one carriage return goes", "ab\r\r\n", {"ab\r"}},
        {"a carriage return inside a line stays", "a\rb\n", {"a\rb"}},
        {"spaces and tabs stay", " \tab \n", {" \tab "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines(c.text);
        std::vector<std::string_view> read;
        while (const auto line = lines.Next()) {
            EXPECT_EQ(line->number, static_cast<int>(read.size()) + 1);
            // A view into the text, not a copy: readers keep lines while they read on.
            EXPECT_GE(line->text.data(), c.text.data());
            // The end of a line may equal the end of the text, as with "ab", which has no newline
            // after it.
            EXPECT_LE(line->text.data() + line->text.size(), c.text.data() + c.text.size());
            read.push_back(line->text);
        }
        EXPECT_EQ(read, c.lines);
        // Asking again after the last line must still give nothing, rather than start over or read
        // past the end.
        EXPECT_FALSE(lines.Next().has_value());
    }
}

}  // namespace
