/*
 * Checks the parser of board text files: what it accepts, which line it reports as the start of
 * each board, and the exact message for malformed text. Parse returns no value on failure and puts
 * the reason in its error argument, which the tests print or compare. Accepted boards are also
 * formatted back to text and compared with their source rows.
 */
#include "board/BoardFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kFullRow = "aabbccdd\n";
const std::string kEmptyRow = "........\n";

std::string Rows(int count, const std::string& row = kEmptyRow) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += row;
    }
    return text;
}

TEST(BoardFileTest, ReadsBoardsBetweenBlankLinesAndComments) {
    const std::string first = "ab......\n" + Rows(8) + "ba......\n";
    const std::string second = Rows(10, kFullRow);
    const std::string text = "# two boards\n\n" + first + "\n\n# the second\n" + second;
    std::string error;

    const std::optional<BoardFile> file = BoardFile::Parse(text, error);

    ASSERT_TRUE(file.has_value()) << error;
    ASSERT_EQ(file->boards().size(), 2u);
    EXPECT_EQ(file->firstLines(), (std::vector<int>{3, 16}));
    EXPECT_EQ(file->boards()[0].GetMapXY(1, 1), 0);
    EXPECT_EQ(file->boards()[0].GetMapXY(2, 1), 1);
    EXPECT_EQ(file->boards()[0].GetMapXY(1, 10), 1);
    EXPECT_EQ(file->boards()[0].GetMapXY(3, 5), LinkBoard::Empty);
    EXPECT_EQ(BoardFile::Format(file->boards()[0]), first);
    EXPECT_EQ(BoardFile::Format(file->boards()[1]), second);
}

TEST(BoardFileTest, AcceptsWindowsLineEndsAndTheLastKind) {
    std::string text;
    for (int i = 0; i < 10; ++i) {
        // Two rows hold 'u' because a kind must occur an even number of times. The carriage return
        // must not count as a ninth byte of the row.
        text += i < 2 ? "u.......\r\n" : "........\r\n";
    }
    std::string error;
    const std::optional<BoardFile> file = BoardFile::Parse(text, error);
    ASSERT_TRUE(file.has_value()) << error;
    EXPECT_EQ(file->boards()[0].GetMapXY(1, 2), GameConfig::typeNum - 1);
}

TEST(BoardFileTest, MalformedBoardsNameTheBoardAndLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const std::string good = Rows(10) + "\n";
    const std::vector<Case> cases{
        {"too few rows", good + Rows(9), "board 2, lines 12-20: 9 rows, expected 10"},
        {"no blank line between boards", Rows(11),
         "board 1, line 11: more than 10 rows (boards are separated by a blank line)"},
        {"a single row", "........\n", "board 1, line 1: 1 row, expected 10"},
        {"short row", good + Rows(3) + ".......\n", "board 2, line 15: row has 7 bytes, expected 8"},
        {"long row", Rows(2) + "......a..\n", "board 1, line 3: row has 9 bytes, expected 8"},
        {"a two-byte character", "\xc3\xa9.......\n", "board 1, line 1: row has 9 bytes, expected 8"},
        {"unknown kind", "...v....\n", "board 1, line 1: unknown character 'v' in column 4"},
        {"upper case", "A.......\n", "board 1, line 1: unknown character 'A' in column 1"},
        {"tab inside a row", ".\t......\n", "board 1, line 1: unknown character byte 0x09 in column 2"},
        {"odd count", Rows(2) + "a.a.....\n" + Rows(3) + "..a.....\n" + Rows(3),
         "board 1, line 7: kind 'a' occurs 3 times, an odd count"},
        {"a lone tile", Rows(4) + "...b....\n" + Rows(5),
         "board 1, line 5: kind 'b' occurs once, an odd count"},
        {"empty", "", "no boards (only blank lines and comments)"},
        {"comments only", "# nothing yet\n#\n", "no boards (only blank lines and comments)"},
        {"blank lines only", "\n  \r\n\t\n", "no boards (only blank lines and comments)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(BoardFile::Parse(c.text, error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
