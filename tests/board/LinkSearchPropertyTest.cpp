/*
 * Compares the board's link search with two slower searches, one that goes through all candidate
 * routes and one that goes breadth first. The boards come from a seeded generator, which varies
 * how full they are and overwrites cells afterwards, or from the benchmark's own board file. Paths
 * must match the candidate rule cell for cell, while the breadth-first search confirms whether a
 * link exists and which pair is the hint. Counters at the end of the tests make sure that the
 * boards gave enough of each answer for the comparison to mean something.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/board/BreadthFirstLinkSearch.h"
#include "board/BoardFile.h"
#include "board/LinkBoard.h"
#include "engine/base/Random.h"
#include "tools/trace_check/ReferenceLinkSearch.h"

namespace {

constexpr int kBoards = 40;
constexpr int kExtraWrites = 30;

// Random boards of varied fill, then overwritten and emptied here and there so that the search sees
// cells written more than once. Few kinds make many pairs to link; many kinds make stuck boards.
std::vector<LinkBoard> RandomBoards(int kindsInUse) {
    // A fixed seed, set anew on each call, so a board that fails can be met again on the next run.
    engine::Random random(20240611);
    std::vector<LinkBoard> boards;
    for (int b = 0; b < kBoards; ++b) {
        // Rises from 10 percent for the first board to 97 for the last: with b = 20 it is 10 +
        // 1800 / 40 = 55.
        const int fillPercent = 10 + 90 * b / kBoards;
        LinkBoard board;
        for (int j = 1; j <= LinkBoard::yNum; ++j) {
            for (int i = 1; i <= LinkBoard::xNum; ++i) {
                if (random.Range(0, 100) < fillPercent) {
                    board.SetMapXY(i, j, random.Range(0, kindsInUse));
                }
            }
        }
        for (int w = 0; w < kExtraWrites; ++w) {
            // Range leaves out its upper bound, hence the + 1 to reach the last column and row.
            // Starting the kinds at Empty lets some of these writes remove a tile.
            board.SetMapXY(random.Range(1, LinkBoard::xNum + 1), random.Range(1, LinkBoard::yNum + 1),
                           random.Range(LinkBoard::Empty, kindsInUse));
        }
        boards.push_back(board);
    }
    return boards;
}

// Includes the border cells round the tiles, where routes may run although no tile can stand
// there. The order is column by column.
std::vector<BoardCell> AllCells() {
    std::vector<BoardCell> cells;
    for (int i = 0; i < LinkBoard::xLen; ++i) {
        for (int j = 0; j < LinkBoard::yLen; ++j) {
            cells.push_back({i, j});
        }
    }
    return cells;
}

bool AreNeighbours(const BoardCell& a, const BoardCell& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) == 1;
}

// The walk from one tile through the path to the other: steps between neighbours through empty cells,
// with at most two changes of direction.
void ExpectSoundLink(const LinkBoard& board, const BoardCell& from, const BoardCell& to,
                     const LinkPath& path) {
    // The path leaves out its two ends, so they are added here; a pair that touches then becomes a
    // walk of one step.
    std::vector<BoardCell> walk{from};
    walk.insert(walk.end(), path.begin(), path.end());
    walk.push_back(to);
    int turns = 0;
    for (std::size_t k = 1; k < walk.size(); ++k) {
        ASSERT_TRUE(AreNeighbours(walk[k - 1], walk[k]));
        // The last cell is the second tile and is not empty, so only the cells before it are
        // tested.
        if (k + 1 < walk.size()) {
            EXPECT_EQ(board.GetMapXY(walk[k][0], walk[k][1]), LinkBoard::Empty);
        }
        if (k >= 2) {
            // Compares this step with the one before. From (1,1) to (1,0) to (2,0) the steps are
            // (0,-1) and (1,0), which differ, so that is a turn.
            const bool straight = walk[k][0] - walk[k - 1][0] == walk[k - 1][0] - walk[k - 2][0] &&
                                  walk[k][1] - walk[k - 1][1] == walk[k - 1][1] - walk[k - 2][1];
            turns += straight ? 0 : 1;
        }
    }
    EXPECT_LE(turns, 2);
    // No candidate that is clear on this board may be shorter than the path found.
    for (const LinkPath& other : board.pathFilter(ReferenceLinkSearch::Candidates(from, to))) {
        EXPECT_LE(path.size(), other.size());
    }
}

TEST(LinkSearchPropertyTest, FastSearchMatchesTheCandidateRuleAndTheBreadthFirstSearch) {
    const std::vector<BoardCell> cells = AllCells();
    int linkedTilePairs = 0;
    int unlinkedTilePairs = 0;
    for (const LinkBoard& board : RandomBoards(4)) {
        SCOPED_TRACE(BoardFile::Format(board));
        BreadthFirstLinkSearch yardstick(board);
        for (std::size_t a = 0; a < cells.size(); ++a) {
            // Starting after a takes each pair once and never pairs a cell with itself, which the
            // search refuses.
            for (std::size_t b = a + 1; b < cells.size(); ++b) {
                const BoardCell& from = cells[a];
                const BoardCell& to = cells[b];
                const std::optional<LinkPath> path = board.isLinkable(from[0], from[1], to[0], to[1]);
                // Compares the whole path, not just its presence, so the choice between equally
                // short routes is checked too. Empty and border cells count as ends here as well.
                ASSERT_EQ(path, ReferenceLinkSearch::ShortestLink(board, from, to))
                    << "(" << from[0] << "," << from[1] << ") (" << to[0] << "," << to[1] << ")";
                const bool tiles = board.GetMapXY(from[0], from[1]) != LinkBoard::Empty &&
                                   board.GetMapXY(to[0], to[1]) != LinkBoard::Empty;
                // The remaining checks are asked only of two tiles. An empty end cell would not
                // rule out a candidate that runs over it and back.
                if (!tiles) {
                    continue;
                }
                ASSERT_EQ(path.has_value(), yardstick.Links(from, to));
                if (path) {
                    ++linkedTilePairs;
                    ExpectSoundLink(board, from, to, *path);
                } else {
                    ++unlinkedTilePairs;
                }
            }
        }
    }
    // The boards must exercise both answers, or the comparison above proves little.
    EXPECT_GT(linkedTilePairs, 1000);
    EXPECT_GT(unlinkedTilePairs, 1000);
}

// The benchmark times both searches on these boards, so its ratio means something only if they agree
// there on every query it makes (and every other pair of tiles), and on the hint pair.
TEST(LinkSearchPropertyTest, BreadthFirstSearchAnswersAsTheFastSearchOnTheBenchmarkBoards) {
    std::ifstream in(TWINPAWS_BENCH_BOARDS, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<BoardFile> file = BoardFile::Parse(text.str(), error);
    // A file that cannot be opened leaves the text empty, which Parse rejects, so the test stops
    // here with the path in its message instead of passing on no boards.
    ASSERT_TRUE(file.has_value()) << TWINPAWS_BENCH_BOARDS << ": " << error;
    int linkedEqualPairs = 0;
    int unlinkedEqualPairs = 0;
    int boardsWithoutAMove = 0;
    for (const LinkBoard& board : file->boards()) {
        SCOPED_TRACE(BoardFile::Format(board));
        BreadthFirstLinkSearch yardstick(board);
        std::vector<BoardCell> tiles;
        for (const BoardCell& cell : AllCells()) {
            if (board.GetMapXY(cell[0], cell[1]) != LinkBoard::Empty) {
                tiles.push_back(cell);
            }
        }
        for (const BoardCell& from : tiles) {
            // Asks each pair in both directions, so an answer that depended on which tile comes
            // first would show up.
            for (const BoardCell& to : tiles) {
                if (from == to) {
                    continue;
                }
                const bool linked = board.isLinkable(from[0], from[1], to[0], to[1]).has_value();
                ASSERT_EQ(yardstick.Links(from, to), linked)
                    << "(" << from[0] << "," << from[1] << ") (" << to[0] << "," << to[1] << ")";
                // Only pairs of one kind are counted, as only these are moves in the game; the
                // comparison above covers all tiles.
                if (board.GetMapXY(from[0], from[1]) == board.GetMapXY(to[0], to[1])) {
                    (linked ? linkedEqualPairs : unlinkedEqualPairs) += 1;
                }
            }
        }
        const std::optional<LinkPair> hint = board.getLink();
        // Covers the stuck boards too: both must then return no pair.
        EXPECT_EQ(yardstick.FindPair(), hint);
        boardsWithoutAMove += hint ? 0 : 1;
    }
    EXPECT_GT(linkedEqualPairs, 100);
    EXPECT_GT(unlinkedEqualPairs, 100);
    EXPECT_GT(boardsWithoutAMove, 0);
}

TEST(LinkSearchPropertyTest, BreadthFirstSearchRefusesWhatTheFastSearchRefuses) {
    const LinkBoard board = RandomBoards(4).back();
    BreadthFirstLinkSearch yardstick(board);
    // A cell paired with itself, then cells just outside the board on the left, on the right and
    // below. Both searches must say no instead of reading outside their cells.
    const std::vector<LinkPair> refused{{BoardCell{2, 3}, BoardCell{2, 3}},
                                        {BoardCell{-1, 3}, BoardCell{1, 3}},
                                        {BoardCell{1, 1}, BoardCell{LinkBoard::xLen, 1}},
                                        {BoardCell{1, LinkBoard::yLen}, BoardCell{1, 1}}};
    for (const auto& [from, to] : refused) {
        EXPECT_FALSE(board.isLinkable(from[0], from[1], to[0], to[1]));
        EXPECT_FALSE(yardstick.Links(from, to));
    }
}

// Works out the hint directly from its rule, kind by kind and pair by pair with the slow candidate
// search, and expects both fast answers to name that same pair. All kinds are in use here, so many
// boards have few tiles of each.
TEST(LinkSearchPropertyTest, HintIsTheFirstLinkablePairOfTheLowestKind) {
    int hintsPastTheFirstKind = 0;
    for (const LinkBoard& board : RandomBoards(GameConfig::typeNum)) {
        SCOPED_TRACE(BoardFile::Format(board));
        std::optional<LinkPair> expected;
        // The loops stop at the first pair that links. That makes the lowest kind win, and within
        // it the earliest first tile and then the earliest second.
        for (int kind = 0; kind < GameConfig::typeNum && !expected; ++kind) {
            std::vector<BoardCell> candidates;
            for (int i = 1; i <= LinkBoard::xNum; ++i) {
                for (int j = 1; j <= LinkBoard::yNum; ++j) {
                    if (board.GetMapXY(i, j) == kind && board.check1(i, j, kind)) {
                        candidates.push_back({i, j});
                    }
                }
            }
            // The order must match as well as the cells, since it decides which pair is found
            // first.
            ASSERT_EQ(board.getTypeMap(kind), candidates);
            for (std::size_t a = 0; a < candidates.size() && !expected; ++a) {
                for (std::size_t b = a + 1; b < candidates.size() && !expected; ++b) {
                    if (ReferenceLinkSearch::ShortestLink(board, candidates[a], candidates[b])) {
                        expected = LinkPair{candidates[a], candidates[b]};
                    }
                }
            }
        }
        EXPECT_EQ(board.getLink(), expected);
        EXPECT_EQ(BreadthFirstLinkSearch(board).FindPair(), expected);
        // Counts boards whose hint is of a kind above 0 and boards without a hint; in both cases
        // the search had to give up on kind 0 first.
        hintsPastTheFirstKind +=
            !expected || board.GetMapXY((*expected)[0][0], (*expected)[0][1]) > 0 ? 1 : 0;
    }
    // Some searches must get past kind 0, or the kind order goes unchecked.
    EXPECT_GT(hintsPastTheFirstKind, 5);
}

}  // namespace
