#pragma once

#include <vector>

#include "board/LinkBoard.h"

// A way of playing a board into a dead end: a list of linkable pairs that, removed in order, leave
// tiles on the board and no pair that links. Found by playing the board to its end with random moves,
// game after game, until one ends with tiles left. On the boards the game deals, about one random game
// in fifty does; a few boards in twenty hardly ever get stuck, and the bound on the games gives up on them.
class StuckPlan {
  public:
    static constexpr int kMostGames = 5000;
    static constexpr unsigned kSeed = 1;

    // The pairs, first move first; nothing when no dead end was found within the bound (or the board
    // is empty or already stuck).
    static std::vector<LinkPair> Find(const LinkBoard& board);

  private:
    // Every pair of one kind that links, kinds ascending.
    static std::vector<LinkPair> Moves(const LinkBoard& board);
};
