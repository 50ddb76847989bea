/*
 * Converts between board text and LinkBoard objects. Parse checks each row's width and characters
 * as it reads, gathers the rows, and hands them to AddBoard at a blank line or at the end of the
 * text. AddBoard checks what only a whole board can show, its row count and its pairs, then stores
 * it. The first failure ends the parse with a message, and the boards read before it are dropped.
 */
#include "board/BoardFile.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/base/Lines.h"

namespace {

constexpr char kEmptyChar = '.';
constexpr char kFirstKindChar = 'a';

// An empty optional means a character no board may hold, which is distinct from LinkBoard::Empty
// for a valid empty cell. The kind is the distance from 'a', so 'c' gives 2.
std::optional<int> KindOfChar(char c) {
    if (c == kEmptyChar) {
        return LinkBoard::Empty;
    }
    if (c >= kFirstKindChar && c < kFirstKindChar + GameConfig::typeNum) {
        return c - kFirstKindChar;
    }
    return std::nullopt;
}

std::string Quoted(char c) {
    // Plain char may be signed, so without the cast a byte such as 0xC3 would be negative and
    // print with extra leading F digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
        return std::string("'") + c + "'";
    }
    std::array<char, 8> code{};
    std::snprintf(code.data(), code.size(), "0x%02X", byte);
    return std::string("byte ") + code.data();
}

bool IsBlank(std::string_view line) {
    // An empty line also counts as blank, since all_of holds for an empty range.
    return std::ranges::all_of(line, [](char c) { return c == ' ' || c == '\t'; });
}

// "1 row", "9 rows".
std::string Counted(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// "once", "3 times".
std::string Occurrences(int count) {
    return count == 1 ? "once" : std::to_string(count) + " times";
}

std::string Where(std::size_t board, int line) {
    return "board " + std::to_string(board) + ", line " + std::to_string(line) + ": ";
}

std::string Where(std::size_t board, int firstLine, int lastLine) {
    return firstLine == lastLine ? Where(board, firstLine)
                                 : "board " + std::to_string(board) + ", lines " + std::to_string(firstLine) +
                                       "-" + std::to_string(lastLine) + ": ";
}

}  // namespace

std::optional<BoardFile> BoardFile::Parse(std::string_view text, std::string& error) {
    BoardFile file;
    std::vector<Row> rows;
    engine::Lines lines(text);
    while (const auto next = lines.Next()) {
        const auto [lineNumber, line] = *next;
        // Tested before the blank check and without touching the rows, so a comment between two
        // rows does not split a board. The '#' must be the first character; after a space the line
        // is read as a row.
        if (line.starts_with('#')) {
            continue;
        }
        if (IsBlank(line)) {
            if (!rows.empty()) {
                if (auto failure = file.AddBoard(rows)) {
                    error = *failure;
                    return std::nullopt;
                }
                rows.clear();
            }
            continue;
        }
        const std::size_t board = file.boards_.size() + 1;
        // Checked before the row is added, so the message names the first line too many.
        if (rows.size() == LinkBoard::yNum) {
            error = Where(board, lineNumber) + "more than " + std::to_string(LinkBoard::yNum) +
                    " rows (boards are separated by a blank line)";
            return std::nullopt;
        }
        // The length is in bytes, so a character that takes several bytes in the text counts more
        // than once.
        if (line.size() != LinkBoard::xNum) {
            error = Where(board, lineNumber) + "row has " + Counted(line.size(), "byte") + ", expected " +
                    std::to_string(LinkBoard::xNum);
            return std::nullopt;
        }
        for (std::size_t column = 0; column < line.size(); ++column) {
            if (!KindOfChar(line[column])) {
                error = Where(board, lineNumber) + "unknown character " + Quoted(line[column]) +
                        " in column " + std::to_string(column + 1);
                return std::nullopt;
            }
        }
        rows.push_back(Row{lineNumber, line});
    }
    // The last board needs no blank line after it.
    if (!rows.empty()) {
        if (auto failure = file.AddBoard(rows)) {
            error = *failure;
            return std::nullopt;
        }
    }
    if (file.boards_.empty()) {
        error = "no boards (only blank lines and comments)";
        return std::nullopt;
    }
    return file;
}

// Rows arrive checked for width and characters; the board as a whole needs its row count and pairs.
std::optional<std::string> BoardFile::AddBoard(const std::vector<Row>& rows) {
    const std::size_t board = boards_.size() + 1;
    if (rows.size() != LinkBoard::yNum) {
        // Parse passes at least one row, so front and back exist here.
        return Where(board, rows.front().line, rows.back().line) + Counted(rows.size(), "row") +
               ", expected " + std::to_string(LinkBoard::yNum);
    }
    std::vector<int> layout;
    std::array<int, GameConfig::typeNum> counts{};
    std::array<int, GameConfig::typeNum> lastLines{};
    for (const Row& row : rows) {
        for (const char c : row.text) {
            // Parse has already refused unknown characters, so the optional holds a value.
            const int kind = *KindOfChar(c);
            layout.push_back(kind);
            if (kind != LinkBoard::Empty) {
                ++counts[static_cast<std::size_t>(kind)];
                lastLines[static_cast<std::size_t>(kind)] = row.line;
            }
        }
    }
    for (int kind = 0; kind < GameConfig::typeNum; ++kind) {
        const int count = counts[static_cast<std::size_t>(kind)];
        if (count % 2 != 0) {
            return Where(board, lastLines[static_cast<std::size_t>(kind)]) + "kind " +
                   Quoted(KindChar(kind)) + " occurs " + Occurrences(count) + ", an odd count";
        }
    }
    LinkBoard linkBoard;
    linkBoard.PlaceLayout(layout);
    boards_.push_back(linkBoard);
    // Grows together with boards_, so one index serves both lists.
    firstLines_.push_back(rows.front().line);
    return std::nullopt;
}

std::string BoardFile::Format(const LinkBoard& board) {
    std::string text;
    // Interior cells count from 1 because the border ring surrounds them; rows are the outer loop,
    // matching the order Parse reads.
    for (int j = 1; j <= LinkBoard::yNum; ++j) {
        for (int i = 1; i <= LinkBoard::xNum; ++i) {
            text.push_back(KindChar(board.GetMapXY(i, j)));
        }
        text.push_back('\n');
    }
    return text;
}

char BoardFile::KindChar(int kind) {
    return kind == LinkBoard::Empty ? kEmptyChar : static_cast<char>(kFirstKindChar + kind);
}
