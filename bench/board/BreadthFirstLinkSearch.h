#pragma once

#include "board/LinkBoard.h"

// The textbook link search, kept as the yardstick for LinkBoard: a breadth-first search over
// (cell, direction, turns) states with at most two turns, through empty cells of the bordered grid. It
// allocates its state per query on purpose, as a plain implementation would.
class BreadthFirstLinkSearch {
  public:
    static bool Links(const LinkBoard& board, BoardCell from, BoardCell to);
};
