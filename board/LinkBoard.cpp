#include "board/LinkBoard.h"

#include <algorithm>
#include <bit>

#include "engine/base/Log.h"

namespace {

constexpr int kBitsPerWord = 64;

// Bits low to high; none when low > high.
constexpr std::uint32_t SpanBits(int low, int high) {
    return low > high ? 0u : ((2u << high) - 1u) & ~((1u << low) - 1u);
}

// Bits of the positions walked from `from` toward `to`: `to` excluded, `from` too when skipFrom.
constexpr std::uint32_t WalkBits(int from, int to, bool skipFrom) {
    return SpanBits(std::min(from, to), std::max(from, to)) & ~(1u << to) &
           ~(static_cast<std::uint32_t>(skipFrom) << from);
}

constexpr int StepToward(int from, int to) {
    return from < to ? 1 : -1;
}

std::string CellText(int i, int j) {
    return "(" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

// The nearest occupied position below p on a line, or -1.
int NearestBelow(std::uint32_t bits, int p) {
    const std::uint32_t below = bits & ((1u << p) - 1u);
    return below == 0 ? -1 : std::bit_width(below) - 1;
}

// The nearest occupied position above p on a line, or 32.
int NearestAbove(std::uint32_t bits, int p) {
    const std::uint32_t above = bits & ~((2u << p) - 1u);
    return above == 0 ? 32 : std::countr_zero(above);
}

constexpr int kColumnRoutes = 0;
constexpr int kRowRoutes = 1;

// One family of routes seen in its own frame. A column route runs along the first tile's row to the
// turn column, along that column to the second tile's row, then along that row; a row route is the
// same with rows and columns exchanged. In the frame a cell is (position on its line, line), and the
// walk lists every cell it passes except the second tile's and its own first cell (the first tile's).
template <int Axis>
class RouteFrame {
  public:
    RouteFrame(const std::uint16_t* rowBits, const std::uint16_t* columnBits, BoardCell from, BoardCell to)
        : fromPos_(from[Axis]),
          fromLine_(from[1 - Axis]),
          toPos_(to[Axis]),
          toLine_(to[1 - Axis]),
          lines_(Axis == kColumnRoutes ? rowBits : columnBits),
          turnLines_(Axis == kColumnRoutes ? columnBits : rowBits) {}

    // Bit t set when the route turning at t is clear. Away from the first tile's position a route is
    // clear when its first segment reaches the turn past empty cells and its last segment runs from the
    // turn to the second tile over empty cells, which bounds the turns to one interval found by two bit
    // scans per line, and when the turn line is empty from the corner on the first tile's line to the
    // second tile's line, one mask test per turn inside that interval.
    std::uint32_t ClearTurns() const {
        const std::uint32_t fromLine = Line(fromLine_);
        const std::uint32_t toLine = Line(toLine_);
        const int low = std::max({NearestBelow(fromLine, fromPos_), NearestBelow(toLine, toPos_) + 1, 0});
        const int high =
            std::min({NearestAbove(fromLine, fromPos_), NearestAbove(toLine, toPos_) - 1, kTurns - 1});
        const std::uint32_t own = 1u << fromPos_;
        const std::uint32_t middleLines = WalkBits(fromLine_, toLine_, false);
        std::uint32_t clear = OwnTurnIsClear() ? own : 0u;
        for (std::uint32_t turns = SpanBits(low, high) & ~own; turns != 0; turns &= turns - 1) {
            const int turn = std::countr_zero(turns);
            clear |= (turnLines_[static_cast<std::size_t>(turn)] & middleLines) == 0 ? 1u << turn : 0u;
        }
        return clear;
    }

    // Appends the cells of the route turning at `turn` to an empty path.
    void Walk(int turn, LinkPath& path) const {
        bool first = true;
        const auto visit = [&](int position, int line) {
            if (first) {
                first = false;
                return;
            }
            path.push_back(Axis == kColumnRoutes ? BoardCell{position, line} : BoardCell{line, position});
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
    }

  private:
    static constexpr int kTurns = Axis == kColumnRoutes ? LinkBoard::xLen : LinkBoard::yLen;

    std::uint32_t Line(int line) const { return lines_[static_cast<std::size_t>(line)]; }

    // Turning at the first tile's own position, the walk has no first segment, so it drops the corner
    // cell (the tile's own) instead, and with no middle segment either, the last segment's first cell.
    bool OwnTurnIsClear() const {
        const bool middleSegmentEmpty = fromLine_ == toLine_;
        return ((turnLines_[static_cast<std::size_t>(fromPos_)] & WalkBits(fromLine_, toLine_, true)) |
                (Line(toLine_) & WalkBits(fromPos_, toPos_, middleSegmentEmpty))) == 0;
    }

    int fromPos_;
    int fromLine_;
    int toPos_;
    int toLine_;
    const std::uint16_t* lines_;
    const std::uint16_t* turnLines_;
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
    const Route route = FindRoute(from, to);
    if (!route.Found()) {
        return std::nullopt;
    }
    // Built in place, and only for a found link.
    std::optional<LinkPath> path(std::in_place);
    if (route.axis == kColumnRoutes) {
        RouteFrame<kColumnRoutes>(rowBits_.data(), columnBits_.data(), from, to).Walk(route.turn, *path);
    } else {
        RouteFrame<kRowRoutes>(rowBits_.data(), columnBits_.data(), from, to).Walk(route.turn, *path);
    }
    return path;
}

// Routes turning inside the pair's bounding box have the least possible length; each step further out
// makes a route two cells longer. Taking the nearest clear turn, columns before rows and lower turns
// first, therefore gives the first of the shortest clear routes in candidate order.
LinkBoard::Route LinkBoard::FindRoute(BoardCell from, BoardCell to) const {
    const int minX = std::min(from[0], to[0]);
    const int maxX = std::max(from[0], to[0]);
    const int minY = std::min(from[1], to[1]);
    const int maxY = std::max(from[1], to[1]);
    const std::uint32_t columns =
        RouteFrame<kColumnRoutes>(rowBits_.data(), columnBits_.data(), from, to).ClearTurns();
    if (const std::uint32_t inBox = columns & SpanBits(minX, maxX)) {
        return Route{kColumnRoutes, std::countr_zero(inBox)};
    }
    const std::uint32_t rows =
        RouteFrame<kRowRoutes>(rowBits_.data(), columnBits_.data(), from, to).ClearTurns();
    if (const std::uint32_t inBox = rows & SpanBits(minY, maxY)) {
        return Route{kRowRoutes, std::countr_zero(inBox)};
    }
    Route nearest = NoRoute;
    int nearestDistance = 0;
    const auto consider = [&](std::uint32_t turns, bool below, int edge, int axis) {
        if (turns == 0) {
            return;
        }
        const int turn = below ? std::bit_width(turns) - 1 : std::countr_zero(turns);
        const int distance = below ? edge - turn : turn - edge;
        if (!nearest.Found() || distance < nearestDistance) {
            nearest = Route{axis, turn};
            nearestDistance = distance;
        }
    };
    consider(columns & SpanBits(0, minX - 1), true, minX, kColumnRoutes);
    consider(columns & ~SpanBits(0, maxX), false, maxX, kColumnRoutes);
    consider(rows & SpanBits(0, minY - 1), true, minY, kRowRoutes);
    consider(rows & ~SpanBits(0, maxY), false, maxY, kRowRoutes);
    return nearest;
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
                if (FindRoute(first, second).Found()) {
                    return LinkPair{first, second};
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<LinkPair> LinkBoard::FindRearrangedLink() const {
    const bool kindStandsTwice = std::ranges::any_of(kindCells_, [](const KindCells& words) {
        int count = 0;
        for (const std::uint64_t word : words) {
            count += std::popcount(word);
        }
        return count >= 2;
    });
    if (!kindStandsTwice) {
        return std::nullopt;
    }
    LinkBoard oneKind;
    for (int j = 1; j <= yNum; ++j) {
        for (int i = 1; i <= xNum; ++i) {
            if (At(i, j) != Empty) {
                oneKind.SetMapXY(i, j, 0);
            }
        }
    }
    return oneKind.getLink();
}

int LinkBoard::SortByLen::Compare(const LinkPath& x, const LinkPath& y) {
    return x.size() < y.size() ? -1 : 1;
}
