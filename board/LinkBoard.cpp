#include "board/LinkBoard.h"

#include <algorithm>
#include <bit>

#include "engine/scene/Log.h"

namespace {

constexpr int kBitsPerWord = 64;

// Bits of the positions walked from `from` toward `to`: `to` excluded, `from` too when skipFrom.
constexpr std::uint32_t WalkBits(int from, int to, bool skipFrom) {
    const int skip = skipFrom ? 1 : 0;
    const int low = from < to ? from + skip : to + 1;
    const int high = from < to ? to - 1 : from - skip;
    return low > high ? 0u : ((2u << high) - 1u) & ~((1u << low) - 1u);
}

constexpr int StepToward(int from, int to) {
    return from < to ? 1 : -1;
}

std::string CellText(int i, int j) {
    return "(" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

// One family of routes seen in its own frame. A column route runs along the first tile's row to the
// turn column, along that column to the second tile's row, then along that row; a row route is the
// same with rows and columns exchanged. In the frame a cell is (position on its line, line): `along`
// holds the occupancy of the lines of the first and last segments, `across` that of the turn lines.
class RouteFrame {
  public:
    RouteFrame(std::span<const std::uint16_t> rowBits, std::span<const std::uint16_t> columnBits,
               BoardCell from, BoardCell to, bool turnsInColumn)
        : along_(turnsInColumn ? rowBits : columnBits),
          across_(turnsInColumn ? columnBits : rowBits),
          axis_(turnsInColumn ? 0 : 1),
          fromPos_(from[axis_]),
          fromLine_(from[1 - axis_]),
          toPos_(to[axis_]),
          toLine_(to[1 - axis_]) {}

    // The walk lists every cell it passes except the second tile's, and drops its first cell (the first
    // tile's own), which leads the first non-empty segment.
    bool IsClear(int turn) const {
        const bool firstSegmentEmpty = turn == fromPos_;
        const bool middleSegmentEmpty = fromLine_ == toLine_;
        return ((along_[Index(fromLine_)] & WalkBits(fromPos_, turn, true)) |
                (across_[Index(turn)] & WalkBits(fromLine_, toLine_, firstSegmentEmpty)) |
                (along_[Index(toLine_)] & WalkBits(turn, toPos_, firstSegmentEmpty && middleSegmentEmpty))) ==
               0;
    }

    LinkPath Walk(int turn) const {
        LinkPath path;
        bool first = true;
        const auto visit = [&](int position, int line) {
            if (first) {
                first = false;
                return;
            }
            path.push_back(axis_ == 0 ? BoardCell{position, line} : BoardCell{line, position});
        };
        for (int p = fromPos_; p != turn; p += StepToward(fromPos_, turn)) {
            visit(p, fromLine_);
        }
        for (int line = fromLine_; line != toLine_; line += StepToward(fromLine_, toLine_)) {
            visit(turn, line);
        }
        for (int p = turn; p != toPos_; p += StepToward(turn, toPos_)) {
            visit(p, toLine_);
        }
        return path;
    }

  private:
    static std::size_t Index(int line) { return static_cast<std::size_t>(line); }

    std::span<const std::uint16_t> along_;
    std::span<const std::uint16_t> across_;
    int axis_;
    int fromPos_;
    int fromLine_;
    int toPos_;
    int toLine_;
};

}  // namespace

LinkBoard::LinkBoard() {
    cells_.fill(Empty);
}

bool LinkBoard::IsInGrid(int i, int j) {
    return i >= 0 && i < xLen && j >= 0 && j < yLen;
}

bool LinkBoard::IsBorder(int i, int j) {
    return i == 0 || i == xLen - 1 || j == 0 || j == yLen - 1;
}

int LinkBoard::GetMapXY(int i, int j) const {
    if (!IsInGrid(i, j)) {
        engine::Log::Warning("LinkBoard: cell " + CellText(i, j) + " is outside the board");
        return Empty;
    }
    return At(i, j);
}

void LinkBoard::SetMapXY(int i, int j, int kind) {
    if (!IsInGrid(i, j)) {
        engine::Log::Warning("LinkBoard: cell " + CellText(i, j) + " is outside the board");
        return;
    }
    if (kind < Empty || kind >= GameConfig::typeNum) {
        engine::Log::Warning("LinkBoard: " + std::to_string(kind) + " is not a tile kind");
        return;
    }
    if (kind != Empty && IsBorder(i, j)) {
        engine::Log::Warning("LinkBoard: border cell " + CellText(i, j) + " cannot hold a tile");
        return;
    }
    const auto row = static_cast<std::size_t>(j);
    const auto column = static_cast<std::size_t>(i);
    const int kindBit = i * yLen + j;
    const auto word = static_cast<std::size_t>(kindBit / kBitsPerWord);
    const std::uint64_t kindMask = std::uint64_t{1} << (kindBit % kBitsPerWord);
    const int previous = At(i, j);
    if (previous != Empty) {
        rowBits_[row] &= static_cast<LineBits>(~(1u << i));
        columnBits_[column] &= static_cast<LineBits>(~(1u << j));
        kindCells_[static_cast<std::size_t>(previous)][word] &= ~kindMask;
    }
    if (kind != Empty) {
        rowBits_[row] |= static_cast<LineBits>(1u << i);
        columnBits_[column] |= static_cast<LineBits>(1u << j);
        kindCells_[static_cast<std::size_t>(kind)][word] |= kindMask;
    }
    cells_[static_cast<std::size_t>(i + j * xLen)] = static_cast<std::int8_t>(kind);
}

void LinkBoard::Clear() {
    *this = LinkBoard();
}

void LinkBoard::PlaceLayout(std::span<const int> layout) {
    Clear();
    std::size_t next = 0;
    for (int j = 1; j <= yNum; ++j) {
        for (int i = 1; i <= xNum && next < layout.size(); ++i) {
            SetMapXY(i, j, layout[next++]);
        }
    }
}

std::string LinkBoard::FindName(int i, int j) {
    return "gamessY" + std::to_string(i) + "X" + std::to_string(j);
}

int LinkBoard::Get2AryInt(std::span<const BoardCell> tmpAry, int rowIndex, int colIndex) {
    if (rowIndex < 0 || rowIndex >= static_cast<int>(tmpAry.size()) || colIndex < 0 || colIndex > 1) {
        engine::Log::Warning("LinkBoard: no element " + std::to_string(colIndex) + " of cell " +
                             std::to_string(rowIndex) + " in a list of " + std::to_string(tmpAry.size()));
        return Empty;
    }
    return tmpAry[static_cast<std::size_t>(rowIndex)][static_cast<std::size_t>(colIndex)];
}

bool LinkBoard::check1(int i, int j, int k) const {
    if (!IsInGrid(i, j) || IsBorder(i, j)) {
        engine::Log::Warning("LinkBoard: check1 asked for " + CellText(i, j) +
                             ", which is not an interior cell");
        return false;
    }
    return HasOpenSide(i, j, k);
}

bool LinkBoard::HasOpenSide(int i, int j, int k) const {
    const auto open = [&](int x, int y) {
        const int value = At(x, y);
        return value == Empty || value == k;
    };
    return open(i, j - 1) || open(i + 1, j) || open(i, j + 1) || open(i - 1, j);
}

int LinkBoard::CollectCandidates(int kind, CandidateCells& cells) const {
    int count = 0;
    const KindCells& words = kindCells_[static_cast<std::size_t>(kind)];
    for (std::size_t w = 0; w < words.size(); ++w) {
        for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
            const int bit = static_cast<int>(w) * kBitsPerWord + std::countr_zero(bits);
            const int i = bit / yLen;
            const int j = bit % yLen;
            if (HasOpenSide(i, j, kind)) {
                cells[static_cast<std::size_t>(count++)] = BoardCell{i, j};
            }
        }
    }
    return count;
}

std::vector<BoardCell> LinkBoard::getTypeMap(int Type) const {
    if (Type < 0 || Type >= GameConfig::typeNum) {
        engine::Log::Warning("LinkBoard: " + std::to_string(Type) + " is not a tile kind");
        return {};
    }
    CandidateCells cells;
    const int count = CollectCandidates(Type, cells);
    return {cells.begin(), cells.begin() + count};
}

std::optional<LinkPath> LinkBoard::isLinkable(int ary_1, int ary_2, int ary_3, int ary_4) const {
    if (!IsInGrid(ary_1, ary_2) || !IsInGrid(ary_3, ary_4)) {
        engine::Log::Warning("LinkBoard: cannot link " + CellText(ary_1, ary_2) + " and " +
                             CellText(ary_3, ary_4) + ", a cell is outside the board");
        return std::nullopt;
    }
    if (ary_1 == ary_3 && ary_2 == ary_4) {
        engine::Log::Warning("LinkBoard: cannot link cell " + CellText(ary_1, ary_2) + " with itself");
        return std::nullopt;
    }
    const BoardCell from{ary_1, ary_2};
    const BoardCell to{ary_3, ary_4};
    const std::optional<Route> route = FindRoute(from, to);
    if (!route) {
        return std::nullopt;
    }
    return RouteFrame(rowBits_, columnBits_, from, to, route->turnsInColumn).Walk(route->turn);
}

// Routes turning inside the pair's bounding box have the least possible length; each step further out
// makes a route two cells longer. So trying the routes by growing distance, columns before rows and each
// ascending, meets them in the order of a stable sort of all candidates by length: the first clear one
// is the answer.
std::optional<LinkBoard::Route> LinkBoard::FindRoute(BoardCell from, BoardCell to) const {
    const RouteFrame columnRoutes(rowBits_, columnBits_, from, to, true);
    const RouteFrame rowRoutes(rowBits_, columnBits_, from, to, false);
    const int minX = std::min(from[0], to[0]);
    const int maxX = std::max(from[0], to[0]);
    const int minY = std::min(from[1], to[1]);
    const int maxY = std::max(from[1], to[1]);
    for (int c = minX; c <= maxX; ++c) {
        if (columnRoutes.IsClear(c)) {
            return Route{true, c};
        }
    }
    for (int r = minY; r <= maxY; ++r) {
        if (rowRoutes.IsClear(r)) {
            return Route{false, r};
        }
    }
    for (int d = 1; minX - d >= 0 || maxX + d < xLen || minY - d >= 0 || maxY + d < yLen; ++d) {
        if (minX - d >= 0 && columnRoutes.IsClear(minX - d)) {
            return Route{true, minX - d};
        }
        if (maxX + d < xLen && columnRoutes.IsClear(maxX + d)) {
            return Route{true, maxX + d};
        }
        if (minY - d >= 0 && rowRoutes.IsClear(minY - d)) {
            return Route{false, minY - d};
        }
        if (maxY + d < yLen && rowRoutes.IsClear(maxY + d)) {
            return Route{false, maxY + d};
        }
    }
    return std::nullopt;
}

std::vector<LinkPath> LinkBoard::pathFilter(std::span<const LinkPath> paths) const {
    std::vector<LinkPath> clear;
    for (const LinkPath& path : paths) {
        const bool allEmpty = std::ranges::all_of(path, [&](const BoardCell& cell) {
            if (!IsInGrid(cell[0], cell[1])) {
                engine::Log::Warning("LinkBoard: path cell " + CellText(cell[0], cell[1]) +
                                     " is outside the board");
                return false;
            }
            return At(cell[0], cell[1]) == Empty;
        });
        if (allEmpty) {
            clear.push_back(path);
        }
    }
    return clear;
}

std::optional<LinkPair> LinkBoard::getLink() const {
    CandidateCells cells;
    for (int kind = 0; kind < GameConfig::typeNum; ++kind) {
        const int count = CollectCandidates(kind, cells);
        for (int a = 0; a < count; ++a) {
            for (int b = a + 1; b < count; ++b) {
                const BoardCell& first = cells[static_cast<std::size_t>(a)];
                const BoardCell& second = cells[static_cast<std::size_t>(b)];
                if (FindRoute(first, second)) {
                    return LinkPair{first, second};
                }
            }
        }
    }
    return std::nullopt;
}

int LinkBoard::SortByLen::Compare(const LinkPath& x, const LinkPath& y) {
    return x.size() < y.size() ? -1 : 1;
}
