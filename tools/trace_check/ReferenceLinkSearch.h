#pragma once

#include <optional>
#include <vector>

#include "board/LinkBoard.h"

// The link rule computed the long way, as the oracle for LinkBoard::isLinkable: every candidate walk is
// built cell by cell, filtered with pathFilter and stably sorted with SortByLen.
class ReferenceLinkSearch {
  public:
    // The candidate walks in order: turning in columns 0 to xLen - 1, then in rows 0 to yLen - 1.
    static std::vector<LinkPath> Candidates(BoardCell from, BoardCell to);
    static std::optional<LinkPath> ShortestLink(const LinkBoard& board, BoardCell from, BoardCell to);
};
