/*
 * Turns a board file into a text report. The text is read under a size limit and parsed as a whole
 * before anything is printed, so a file that fails to parse leaves out untouched and sends its
 * message to err. Each board's tiles are grouped by kind, the pairs within a group are tested for
 * a link, and a last line gives the pair the board's own search finds.
 */
#include "app/AnalyseCommand.h"

#include <array>
#include <vector>

#include "board/BoardFile.h"
#include "engine/platform/AtomicFile.h"

namespace {

constexpr int kMalformedFile = 2;

std::ostream& operator<<(std::ostream& out, const BoardCell& cell) {
    return out << '(' << cell[0] << ',' << cell[1] << ')';
}

// The tiles of each kind, column by column like the hint search walks them.
std::array<std::vector<BoardCell>, GameConfig::typeNum> TilesByKind(const LinkBoard& board) {
    std::array<std::vector<BoardCell>, GameConfig::typeNum> tiles;
    for (int i = 1; i <= LinkBoard::xNum; ++i) {
        for (int j = 1; j <= LinkBoard::yNum; ++j) {
            const int kind = board.GetMapXY(i, j);
            if (kind != LinkBoard::Empty) {
                // The kind serves directly as the array index, so this relies on a non-empty cell
                // holding a value from 0 to typeNum - 1.
                tiles[static_cast<std::size_t>(kind)].push_back(BoardCell{i, j});
            }
        }
    }
    return tiles;
}

void PrintPair(std::ostream& out, const LinkBoard& board, const BoardCell& a, const BoardCell& b) {
    out << BoardFile::KindChar(board.GetMapXY(a[0], a[1])) << ' ' << a << '-' << b;
}

void AnalyseBoard(std::ostream& out, const LinkBoard& board) {
    for (const std::vector<BoardCell>& tiles : TilesByKind(board)) {
        for (std::size_t a = 0; a < tiles.size(); ++a) {
            // Starting b after a gives each pair once and no tile paired with itself: three tiles
            // of a kind give 0-1, 0-2 and 1-2.
            for (std::size_t b = a + 1; b < tiles.size(); ++b) {
                PrintPair(out, board, tiles[a], tiles[b]);
                const std::optional<LinkPath> path =
                    board.isLinkable(tiles[a][0], tiles[a][1], tiles[b][0], tiles[b][1]);
                if (!path) {
                    out << ": not linked\n";
                    continue;
                }
                out << ": linked, path:";
                // An empty path is still a link; only a missing path means not linked.
                if (path->empty()) {
                    out << " adjacent";
                }
                for (const BoardCell& cell : *path) {
                    out << ' ' << cell;
                }
                out << '\n';
            }
        }
    }
    out << "hint: ";
    if (const std::optional<LinkPair> hint = board.getLink()) {
        PrintPair(out, board, (*hint)[0], (*hint)[1]);
        out << '\n';
    } else {
        out << "none\n";
    }
}

}  // namespace

int RunAnalyseCommand(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> text = engine::AtomicFile::Read(path, kMaxBoardFileBytes);
    if (!text) {
        err << path << ": cannot read the file\n";
        return kMalformedFile;
    }
    std::string error;
    const std::optional<BoardFile> file = BoardFile::Parse(*text, error);
    if (!file) {
        err << path << ": " << error << '\n';
        return kMalformedFile;
    }
    for (std::size_t index = 0; index < file->boards().size(); ++index) {
        // firstLines() runs parallel to boards(), so one index serves both; the printed number
        // counts from 1.
        out << (index == 0 ? "" : "\n") << "board " << index + 1 << ", line " << file->firstLines()[index]
            << '\n';
        AnalyseBoard(out, file->boards()[index]);
    }
    return 0;
}
