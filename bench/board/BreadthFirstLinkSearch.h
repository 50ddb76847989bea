#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "board/LinkBoard.h"

// The yardstick for LinkBoard's link search: a careful breadth-first search over (cell, direction)
// states, layered by the turns taken and stopped after two, through the empty cells of the bordered
// grid. It answers the game's queries about two tile cells as LinkBoard does (whether they link, and the
// hint pair), without allocating: the board is copied once into a grid walled in by one more ring, and
// the queues and the marks of states seen are fixed buffers reused by every query.
class BreadthFirstLinkSearch {
  public:
    explicit BreadthFirstLinkSearch(const LinkBoard& board);

    // Whether the tiles in two cells link; false for a cell outside the grid or a cell with itself.
    bool Links(BoardCell from, BoardCell to);
    // The first linkable pair of the lowest kind, among the cells of each kind with an open side taken
    // column by column; nothing on a board without a move.
    std::optional<LinkPair> FindPair();

  private:
    static constexpr int kWidth = LinkBoard::xLen + 2;
    static constexpr int kHeight = LinkBoard::yLen + 2;
    static constexpr int kCells = kWidth * kHeight;
    static constexpr int kDirections = 4;
    static constexpr int kMaxTurns = 2;
    // A layer queues every state at most once, plus the four starting states at the first tile.
    static constexpr int kQueueCapacity = kCells * kDirections + kDirections;

    // A state: the cell the walk stands on and the direction of its next step, as cell * 4 + direction.
    using State = std::uint16_t;
    using Layer = std::array<State, kQueueCapacity>;

    static int IndexOf(BoardCell cell) { return (cell[1] + 1) * kWidth + cell[0] + 1; }
    bool HasOpenSide(int index, int kind) const;

    // The kind in each cell of the walled grid; the wall ring holds kWall, empty cells LinkBoard::Empty.
    std::array<std::int8_t, kCells> kinds_{};
    // seen_[state] is stamp_ plus the fewest turns the current query has queued the state with; marks
    // below stamp_ are left from earlier queries, so no query clears the buffer.
    static constexpr std::uint32_t kStampStep = kMaxTurns + 1;
    std::array<std::uint32_t, kCells * kDirections> seen_{};
    std::uint32_t stamp_ = 0;
    std::array<Layer, kMaxTurns + 1> layers_;
};
