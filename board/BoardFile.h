#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LinkBoard.h"

// Boards as plain text. A board is LinkBoard::yNum lines of LinkBoard::xNum characters, the interior row
// by row from the top ('.' an empty cell, 'a' to 'u' kinds 0 to 20); the border ring is implied.
// Boards are separated by blank lines; lines starting with '#' are comments. Reading is strict: the
// first malformed board stops it with a message naming the board and the line, and a text without any
// board is malformed too.
class BoardFile {
  public:
    static std::optional<BoardFile> Parse(std::string_view text, std::string& error);

    // The board's rows as text, each ended by a newline.
    static std::string Format(const LinkBoard& board);
    // The character of a kind ('a' for 0), '.' for an empty cell.
    static char KindChar(int kind);

    const std::vector<LinkBoard>& boards() const { return boards_; }
    // Line number (from 1) of each board's first row.
    const std::vector<int>& firstLines() const { return firstLines_; }

  private:
    struct Row {
        int line;
        std::string_view text;
    };

    std::optional<std::string> AddBoard(const std::vector<Row>& rows);

    std::vector<LinkBoard> boards_;
    std::vector<int> firstLines_;
};
