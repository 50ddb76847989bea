/*
 * Finds the shortest link between two cells by trying one three-leg walk for each column and each
 * row of the board. ShortestLink passes the walks from Candidates through the board's pathFilter
 * and sorts what is left.
 */
#include "tools/trace_check/ReferenceLinkSearch.h"

#include <algorithm>

namespace {

// Equal arguments give -1, which is never used: each loop that calls this ends before its first
// step when its two ends coincide.
int StepToward(int from, int to) {
    return from < to ? 1 : -1;
}

// Walks from the first cell along its line to `turn`, across to the second cell's line, then along it
// to the second cell; `swap` exchanges x and y so the same walk serves both candidate families.
LinkPath CandidateWalk(BoardCell from, BoardCell to, int turn, bool swap) {
    const auto cell = [swap](int a, int b) { return swap ? BoardCell{b, a} : BoardCell{a, b}; };
    const int a1 = swap ? from[1] : from[0];
    const int b1 = swap ? from[0] : from[1];
    const int a2 = swap ? to[1] : to[0];
    const int b2 = swap ? to[0] : to[1];
    std::vector<BoardCell> walk;
    for (int a = a1; a != turn; a += StepToward(a1, turn)) {
        walk.push_back(cell(a, b1));
    }
    for (int b = b1; b != b2; b += StepToward(b1, b2)) {
        walk.push_back(cell(turn, b));
    }
    for (int a = turn; a != a2; a += StepToward(turn, a2)) {
        walk.push_back(cell(a, b2));
    }
    // The walk begins with `from` and stops short of `to`, so dropping its first cell leaves the
    // cells between them: [1,1] to [3,1] with turn 1 gives just [2,1].
    LinkPath path;
    for (std::size_t i = 1; i < walk.size(); ++i) {
        path.push_back(walk[i]);
    }
    return path;
}

}  // namespace

std::vector<LinkPath> ReferenceLinkSearch::Candidates(BoardCell from, BoardCell to) {
    std::vector<LinkPath> candidates;
    for (int column = 0; column < LinkBoard::xLen; ++column) {
        candidates.push_back(CandidateWalk(from, to, column, false));
    }
    for (int row = 0; row < LinkBoard::yLen; ++row) {
        candidates.push_back(CandidateWalk(from, to, row, true));
    }
    return candidates;
}

std::optional<LinkPath> ReferenceLinkSearch::ShortestLink(const LinkBoard& board, BoardCell from,
                                                          BoardCell to) {
    std::vector<LinkPath> survivors = board.pathFilter(Candidates(from, to));
    if (survivors.empty()) {
        return std::nullopt;
    }
    // The sort is stable so that walks of equal rank keep the order in which pathFilter returned
    // them.
    std::stable_sort(survivors.begin(), survivors.end(), [](const LinkPath& x, const LinkPath& y) {
        return LinkBoard::SortByLen::Compare(x, y) < 0;
    });
    return survivors.front();
}
