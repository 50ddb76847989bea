#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/LinkPath.h"
#include "config/GameConfig.h"

// Two cells of the board, as the hint pair.
using LinkPair = std::array<BoardCell, 2>;

// The board grid, xNum by yNum interior cells inside an empty border ring, each holding a tile kind or
// -1, and the link search over it. Two tiles link when a path of at most three straight segments joins
// them through empty cells; the border ring may be used, the grid never left.
//
// Every write goes through SetMapXY, which keeps occupancy bits per row and per column and the set of
// cells of each kind in step with the cells. The search decides whether a stretch of a row or column is
// empty with one mask test, and only builds the path of the route it returns.
class LinkBoard {
  public:
    static constexpr int xNum = GameConfig::xNum;
    static constexpr int yNum = GameConfig::yNum;
    static constexpr int xLen = xNum + 2;
    static constexpr int yLen = yNum + 2;
    static constexpr int tWidth = GameConfig::tileWidth;
    static constexpr int tHeight = GameConfig::tileHeigh;
    static constexpr int mapWidth = xLen * tWidth;
    static constexpr int mapHeight = yLen * tHeight;
    static constexpr int Empty = -1;

    // An empty board.
    LinkBoard();

    // The kind in cell (i, j), or -1 when it is empty.
    int GetMapXY(int i, int j) const;
    // Puts a kind (or -1) in a cell. Writes outside the grid, of unknown kinds, or of a kind into the
    // border ring are logged and skipped.
    void SetMapXY(int i, int j, int kind);
    // Empties every cell.
    void Clear();
    // Empties the board, then fills the interior row by row (x fastest) from a level layout; interior
    // cells past the end of the layout stay empty.
    void PlaceLayout(std::span<const int> layout);

    // The name of the tile standing in cell (i, j): "gamessY<i>X<j>".
    static std::string FindName(int i, int j);
    // Element colIndex of the cell at rowIndex of a list of cells.
    static int Get2AryInt(std::span<const BoardCell> tmpAry, int rowIndex, int colIndex);

    // Whether the interior cell (i, j) has a neighbour that is empty or holds kind k.
    bool check1(int i, int j, int k) const;
    // The cells of a kind that are not walled in (check1), column by column; empty when there are none.
    std::vector<BoardCell> getTypeMap(int Type) const;
    // The shortest link between cells (ary_1, ary_2) and (ary_3, ary_4), or nothing. Routes turning in a
    // column (columns ascending) come before routes turning in a row (rows ascending); among equally
    // short routes the first in that order wins.
    std::optional<LinkPath> isLinkable(int ary_1, int ary_2, int ary_3, int ary_4) const;
    // The paths, in order, whose cells are all empty.
    std::vector<LinkPath> pathFilter(std::span<const LinkPath> paths) const;
    // The hint pair: the first linkable pair of the lowest kind, in getTypeMap order; nothing on a
    // board without a move.
    std::optional<LinkPair> getLink() const;
    // Two tile cells that would link if they held tiles of one kind, when some kind stands on two
    // cells; nothing otherwise. Whether two cells link depends only on which cells hold tiles, and
    // moving the tiles among their cells keeps that, so some arrangement of the tiles on their cells has
    // a move exactly when this finds a pair: the tiles of a kind that stands twice, placed on it.
    std::optional<LinkPair> FindRearrangedLink() const;

    // Orders paths by length: -1 when x is shorter than y, 1 otherwise (never 0).
    class SortByLen {
      public:
        static int Compare(const LinkPath& x, const LinkPath& y);
    };

    bool operator==(const LinkBoard& other) const { return cells_ == other.cells_; }

  private:
    // Occupancy of one row (bit x) or one column (bit y).
    using LineBits = std::uint16_t;
    // Cells of one kind, bit x * yLen + y, so that ascending bits run column by column.
    using KindCells = std::array<std::uint64_t, (xLen * yLen + 63) / 64>;
    using CandidateCells = std::array<BoardCell, xNum * yNum>;

    // A candidate route: from the first cell along its row to column `turn`, along that column to the
    // second cell's row, then to the second cell (axis 0); or the same with rows and columns exchanged
    // (axis 1). A plain pair of ints, so that returning one costs no more than two registers.
    struct Route {
        int axis;
        int turn;
        bool Found() const { return turn >= 0; }
    };
    static constexpr Route NoRoute{0, -1};

    static bool IsInGrid(int i, int j);
    static bool IsBorder(int i, int j);
    int At(int i, int j) const { return cells_[static_cast<std::size_t>(i + j * xLen)]; }
    bool HasOpenSide(int i, int j, int k) const;
    int CollectCandidates(int kind, CandidateCells& cells) const;
    Route FindRoute(BoardCell from, BoardCell to) const;

    std::array<std::int8_t, xLen * yLen> cells_;
    std::array<LineBits, yLen> rowBits_{};
    std::array<LineBits, xLen> columnBits_{};
    std::array<KindCells, GameConfig::typeNum> kindCells_{};
};
