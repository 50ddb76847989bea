/*
 * Checks the board's link search, its hints and its cell access on small drawn boards. Two tiles
 * link when a walk through empty cells with at most two turns joins them, and the path returned
 * holds only the cells between them. Table-driven cases fix which route or pair wins when several
 * would do, and a separate breadth-first search confirms whether a link exists at all. The
 * remaining tests cover the path filter, the lists of tiles per kind, the effect of each write on
 * later answers, and calls with cells or kinds out of range, which are logged and refused.
 */
#include "board/LinkBoard.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/board/BreadthFirstLinkSearch.h"
#include "engine/base/Log.h"
#include "tests/board/BoardRows.h"
#include "tests/support/CaseName.h"
#include "tools/trace_check/ReferenceLinkSearch.h"

namespace {

using Cells = std::vector<BoardCell>;

// Copies a path into a plain vector so that it can be compared with a braced list of cells.
Cells CellsOf(const LinkPath& path) {
    return {path.begin(), path.end()};
}

// One pair of cells and the route between them, listed from the first cell towards the second
// without the two ends. An empty list means the tiles touch; no value means they do not link.
struct LinkCase {
    std::string name;
    LinkBoard board;
    BoardCell from;
    BoardCell to;
    std::optional<Cells> expected;

    // GoogleTest finds this through the argument's type and prints the case name in its messages
    // instead of the raw bytes of the object.
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
};

class LinkRuleTest : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkRuleTest, FindsTheShortestRouteInCandidateOrder) {
    const LinkCase& c = GetParam();
    const std::optional<LinkPath> path = c.board.isLinkable(c.from[0], c.from[1], c.to[0], c.to[1]);
    // Stops here when the two disagree, because the comparison below reads both values.
    ASSERT_EQ(path.has_value(), c.expected.has_value());
    if (path) {
        EXPECT_EQ(CellsOf(*path), *c.expected);
    }
    // The expected routes are written by hand; this second search follows its own method, so a
    // wrong rule would have to be wrong in both to pass.
    EXPECT_EQ(path.has_value(), BreadthFirstLinkSearch(c.board).Links(c.from, c.to));
}

// The corridor (3,2) (4,2) (4,3) (4,4) (5,4) (6,4) (6,3) joins the two a tiles only with three turns.
LinkBoard ThreeTurnPockets() {
    // The runs are right, down, right and up, which makes three turns. The c tiles along the sides
    // and in the first and fifth rows keep both a tiles from reaching the border, so there is no
    // other way round.
    return BoardFromRows({"cccccccc", "ca..cacc", "ccc.c.cc", "ccc...cc", "cccccccc"});
}

// Cells are {column, row}, and rows not drawn are empty. Column 0 and row 0 belong to the border
// round the tiles, which routes may use: the a tiles at (1,1) and (4,1) in a crowded top row link
// through row 0.
INSTANTIATE_TEST_SUITE_P(
    Boards, LinkRuleTest,
    testing::Values(
        LinkCase{"SideBySide", BoardFromRows({"aa......"}), {1, 1}, {2, 1}, Cells{}},
        LinkCase{
            "OneAboveTheOther", BoardFromRows({"........", ".a......", ".a......"}), {2, 2}, {2, 3}, Cells{}},
        LinkCase{
            "StraightAlongARow", BoardFromRows({"a...a..."}), {1, 1}, {5, 1}, Cells{{2, 1}, {3, 1}, {4, 1}}},
        LinkCase{"StraightDownAColumn",
                 BoardFromRows({"........", ".a......", "........", ".a......"}),
                 {2, 4},
                 {2, 2},
                 Cells{{2, 3}}},
        // Rows 1 and 3 give equally short detours; the one in the lower-numbered row comes first.
        LinkCase{"BlockedRowGoesAroundWithTwoTurns",
                 BoardFromRows({"........", "a.b.a..."}),
                 {1, 2},
                 {5, 2},
                 Cells{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        // Turning in column 2 and turning in row 2 are equally short; column routes come first.
        LinkCase{"CornerPrefersTheColumnRoute",
                 BoardFromRows({"........", ".a......", "........", "...a...."}),
                 {2, 2},
                 {4, 4},
                 Cells{{2, 3}, {2, 4}, {3, 4}}},
        LinkCase{"TopRowThroughTheBorderAbove",
                 BoardFromRows({"abba....", "cddc...."}),
                 {1, 1},
                 {4, 1},
                 Cells{{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        LinkCase{"LeftColumnThroughTheBorderBeside",
                 BoardFromRows({"ab......", "cb......", "cb......", "ab......"}),
                 {1, 4},
                 {1, 1},
                 Cells{{0, 4}, {0, 3}, {0, 2}, {0, 1}}},
        LinkCase{"ThreeTurnsIsNeverALink", ThreeTurnPockets(), {2, 2}, {6, 2}, std::nullopt},
        LinkCase{"WalledInTileHasNoLink",
                 BoardFromRows({".b......", "bab...a.", ".b......"}),
                 {2, 2},
                 {7, 2},
                 std::nullopt}),
    CaseName());

TEST(LinkBoardTest, DoublingBackCandidatesAreDroppedBecauseTheTilesStandInTheirCells) {
    const LinkBoard board = BoardFromRows({"........", "........", "........", "........", ".a..a..."});
    const BoardCell from{2, 5};
    const BoardCell to{5, 5};
    // Turning in column 7 walks past the second tile and back.
    const LinkPath doublingBack = ReferenceLinkSearch::Candidates(from, to)[7];
    // Makes sure the chosen candidate really runs over the second tile; without that the two
    // filter checks below would say nothing about doubling back.
    ASSERT_NE(std::ranges::find(doublingBack, to), doublingBack.end());

    // The same candidate is dropped on the board with tiles and kept on an empty one. So it is the
    // tile at (5,5) that rules it out, not a test for turning back.
    EXPECT_TRUE(board.pathFilter(std::vector{doublingBack}).empty());
    EXPECT_EQ(LinkBoard().pathFilter(std::vector{doublingBack}).size(), 1u);
    EXPECT_EQ(CellsOf(*board.isLinkable(2, 5, 5, 5)), (Cells{{3, 5}, {4, 5}}));
}

TEST(LinkBoardTest, PathFilterKeepsAllEmptyPathsInOrder) {
    const LinkBoard board = BoardFromRows({".a......"});
    LinkPath throughTile;
    throughTile.push_back({1, 1});
    throughTile.push_back({2, 1});
    LinkPath clear;
    clear.push_back({3, 1});
    LinkPath outside;
    outside.push_back({-1, 0});
    const LinkPath neighbours;
    engine::CaptureLog log;

    // throughTile starts on an empty cell and is dropped for its second, (2,1). outside leaves the
    // board and is dropped with the one log line. The path without cells stays, since touching
    // tiles have nothing between them to be blocked.
    const std::vector<LinkPath> kept = board.pathFilter(std::vector{throughTile, clear, outside, neighbours});

    EXPECT_EQ(kept, (std::vector{clear, neighbours}));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(LinkBoardTest, SortByLenNeverReportsEqual) {
    LinkPath one;
    one.push_back({1, 0});
    LinkPath two = one;
    two.push_back({2, 0});
    // A tie is answered like a longer first path: two paths of one cell give 1, not 0. Code that
    // calls this cannot learn from the result that two lengths are equal.
    EXPECT_EQ(LinkBoard::SortByLen::Compare(one, two), -1);
    EXPECT_EQ(LinkBoard::SortByLen::Compare(two, one), 1);
    EXPECT_EQ(LinkBoard::SortByLen::Compare(one, one), 1);
}

// A tile is open when at least one of its four neighbours is empty or of its own kind. Each open
// case leaves a single side free, so a side that is not looked at makes its case fail.
TEST(LinkBoardTest, WallsInOnlyByFourOtherKinds) {
    struct Case {
        const char* name;
        LinkBoard board;
        bool open;
    };
    const std::vector<Case> cases{
        {"walled in", BoardFromRows({".b......", "bab.....", ".b......"}), false},
        {"open above", BoardFromRows({"........", "bab.....", ".b......"}), true},
        {"open to the right", BoardFromRows({".b......", "ba......", ".b......"}), true},
        {"open below", BoardFromRows({".b......", "bab.....", "........"}), true},
        {"open to the left", BoardFromRows({".b......", ".ab.....", ".b......"}), true},
        {"same kind beside", BoardFromRows({".b......", "baa.....", ".b......"}), true},
    };
    const BoardCell cell{2, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.board.check1(cell[0], cell[1], 0), c.open);
        // getTypeMap must leave out exactly the tiles that check1 calls walled in, as they cannot
        // link to anything.
        const std::vector<BoardCell> candidates = c.board.getTypeMap(0);
        EXPECT_EQ(std::ranges::find(candidates, cell) != candidates.end(), c.open);
    }
}

TEST(LinkBoardTest, TypeMapRunsColumnByColumn) {
    const LinkBoard board = BoardFromRows({".a.....a", "........", "a.......", ".b......"});
    // The tile at (1,3) comes first although it is lowest, because columns are walked from left to
    // right and rows only within a column. The hint search depends on this order.
    EXPECT_EQ(board.getTypeMap(0), (Cells{{1, 3}, {2, 1}, {8, 1}}));
    EXPECT_TRUE(board.getTypeMap(2).empty());
}

// A board and the pair its hint must name, in search order; no value means the board is stuck.
struct HintCase {
    std::string name;
    LinkBoard board;
    std::optional<LinkPair> expected;

    friend void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }
};

class GetLinkTest : public testing::TestWithParam<HintCase> {};

TEST_P(GetLinkTest, TakesTheFirstLinkablePairOfTheLowestKind) {
    EXPECT_EQ(GetParam().board.getLink(), GetParam().expected);
}

// Adds two tiles of the given kind to the pocket board, whose own two a tiles cannot link. In row
// 7, below the drawn rows, the new tiles have free cells around them and link with each other.
LinkBoard ThreeTurnPocketsWith(int kind, BoardCell first, BoardCell second) {
    LinkBoard board = ThreeTurnPockets();
    board.SetMapXY(first[0], first[1], kind);
    board.SetMapXY(second[0], second[1], kind);
    return board;
}

// The cases pin down the order in which kinds and pairs are tried. In PairsInColumnOrder the a
// tiles stand at (1,5), (2,1) and (8,1) in search order, so the answer starts with (1,5) and takes
// (2,1) as its partner. CrossedPairsAreStuck is the smallest deadlock: a way round from (1,1) to
// (2,2) needs three turns.
INSTANTIATE_TEST_SUITE_P(
    Boards, GetLinkTest,
    testing::Values(HintCase{"KindZeroStuckKindOneLinks", ThreeTurnPocketsWith(1, {3, 7}, {6, 7}),
                             LinkPair{{{3, 7}, {6, 7}}}},
                    // (1,7) comes before both pocketed tiles and links with neither; (8,7) comes after them.
                    HintCase{"SkipsUnlinkablePairsOfTheKind", ThreeTurnPocketsWith(0, {1, 7}, {8, 7}),
                             LinkPair{{{1, 7}, {8, 7}}}},
                    HintCase{"PairsInColumnOrder",
                             BoardFromRows({".a.....a", "........", "........", "........", "a......."}),
                             LinkPair{{{1, 5}, {2, 1}}}},
                    HintCase{"CrossedPairsAreStuck", BoardFromRows({"ab......", "ba......"}), std::nullopt},
                    HintCase{"SingleTilesAreStuck", BoardFromRows({"abcdefgh"}), std::nullopt}),
    CaseName());

// A board and whether moving its tiles about, on the cells they already fill, could give it a
// move.
struct RearrangedCase {
    std::string name;
    LinkBoard board;
    bool rearrangeable;

    friend void PrintTo(const RearrangedCase& c, std::ostream* os) { *os << c.name; }
};

class FindRearrangedLinkTest : public testing::TestWithParam<RearrangedCase> {};

// The pair found is two tile cells that link once one kind stands on both.
TEST_P(FindRearrangedLinkTest, FindsTwoTileCellsThatLinkWhenTheyHoldOneKind) {
    const RearrangedCase& c = GetParam();
    const std::optional<LinkPair> pair = c.board.FindRearrangedLink();
    ASSERT_EQ(pair.has_value(), c.rearrangeable);
    if (!pair) {
        return;
    }
    const auto [first, second] = *pair;
    ASSERT_NE(first, second);
    // The two cells may hold different kinds now. Only the kind of the first is needed, to be put
    // on both.
    const int kind = c.board.GetMapXY(first[0], first[1]);
    ASSERT_NE(kind, LinkBoard::Empty);
    ASSERT_NE(c.board.GetMapXY(second[0], second[1]), LinkBoard::Empty);
    LinkBoard arranged = c.board;
    // Changing the kind of a tile does not empty or fill a cell, so the routes open on the copy
    // are those of the original board.
    arranged.SetMapXY(second[0], second[1], kind);
    EXPECT_TRUE(BreadthFirstLinkSearch(arranged).Links(first, second));
}

// Any two tiles stand on two cells that join: two tiles next to each other along a row or a column with
// nothing between them, or, when no row or column holds two, the corner between any two of them. So
// only a board on which no kind stands twice has no arrangement with a move.
INSTANTIATE_TEST_SUITE_P(
    Boards, FindRearrangedLinkTest,
    testing::Values(RearrangedCase{"CrossedPairs", BoardFromRows({"ab......", "ba......"}), true},
                    // Each pair's ways round run through the other pair's tiles.
                    RearrangedCase{"CrossedPairsFarApart", BoardFromRows({"a......b", "b......a"}), true},
                    RearrangedCase{"ALinkableBoardAsItStands", BoardFromRows({"a......a"}), true},
                    RearrangedCase{"NoTiles", LinkBoard(), false},
                    RearrangedCase{"OneTile", BoardFromRows({"...a...."}), false},
                    RearrangedCase{"NoKindStandsTwice", BoardFromRows({"abcdefgh"}), false}),
    CaseName());

// Takes the cells through each sort of change: empty to tile, tile to another kind, tile to empty,
// and clearing the board. After each one the searches must answer for the new cells, with nothing
// left over from the old.
TEST(LinkBoardTest, EveryWriteKeepsTheSearchInStep) {
    LinkBoard board = BoardFromRows({"a.a....."});
    EXPECT_EQ(CellsOf(*board.isLinkable(1, 1, 3, 1)), (Cells{{2, 1}}));

    board.SetMapXY(2, 1, 1);
    // The new tile blocks the straight way. Rows 0 and 2 offer detours of the same length, and the
    // lower-numbered row wins.
    EXPECT_EQ(CellsOf(*board.isLinkable(1, 1, 3, 1)), (Cells{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(board.getTypeMap(1), (Cells{{2, 1}}));

    board.SetMapXY(2, 1, 2);
    // Overwriting must take the cell out of its old kind's list as well as add it to the new one.
    EXPECT_TRUE(board.getTypeMap(1).empty());
    EXPECT_EQ(board.getTypeMap(2), (Cells{{2, 1}}));

    board.SetMapXY(2, 1, LinkBoard::Empty);
    // (3,1) was the second a tile, so kind 0 is left with (1,1) alone.
    board.SetMapXY(3, 1, 2);
    EXPECT_EQ(board.getTypeMap(0), (Cells{{1, 1}}));
    EXPECT_EQ(board.getTypeMap(2), (Cells{{3, 1}}));

    board.Clear();
    EXPECT_FALSE(board.getLink().has_value());
    EXPECT_EQ(board.GetMapXY(1, 1), LinkBoard::Empty);
}

TEST(LinkBoardTest, RefusedWritesAndReadsAreLoggedAndSkipped) {
    LinkBoard board;
    engine::CaptureLog log;

    // Column 0 and column xLen lie outside the cells that take tiles, typeNum is one past the last
    // kind, and -2 is neither a kind nor Empty.
    board.SetMapXY(0, 3, 0);
    board.SetMapXY(4, 4, GameConfig::typeNum);
    board.SetMapXY(4, 4, -2);
    board.SetMapXY(LinkBoard::xLen, 1, 0);

    EXPECT_EQ(board, LinkBoard());
    EXPECT_EQ(board.GetMapXY(-1, 0), LinkBoard::Empty);
    EXPECT_FALSE(board.isLinkable(1, 1, 1, 1).has_value());
    EXPECT_FALSE(board.isLinkable(1, 1, 1, LinkBoard::yLen).has_value());
    EXPECT_FALSE(board.check1(0, 5, 0));
    EXPECT_TRUE(board.getTypeMap(GameConfig::typeNum).empty());
    // Four writes, one read, two link queries, one check1 and one getTypeMap are refused: nine
    // calls and nine lines.
    EXPECT_EQ(log.Lines().size(), 9u);
}

TEST(LinkBoardTest, PlaceLayoutFillsTheInteriorRowByRow) {
    // Ten entries, two more than a row: index 1 is cell (2,1) and index 8 is cell (1,2).
    std::vector<int> layout(LinkBoard::xNum + 2, LinkBoard::Empty);
    layout[1] = 4;
    layout[LinkBoard::xNum] = 7;
    LinkBoard board = BoardFromRows({"ccc"});

    board.PlaceLayout(layout);

    EXPECT_EQ(board.GetMapXY(2, 1), 4);
    EXPECT_EQ(board.GetMapXY(1, 2), 7);
    EXPECT_EQ(board.GetMapXY(1, 1), LinkBoard::Empty);
    // A tile stood here before, so this shows that the old board is wiped. The last cell lies past
    // the end of the short layout and must be empty too.
    EXPECT_EQ(board.GetMapXY(3, 1), LinkBoard::Empty);
    EXPECT_EQ(board.GetMapXY(LinkBoard::xNum, LinkBoard::yNum), LinkBoard::Empty);
}

TEST(LinkBoardTest, TileNamesCarryTheCell) {
    // The first argument, the column, goes after the Y and the second after the X, without
    // padding. Code that finds tiles by name depends on this exact form.
    EXPECT_EQ(LinkBoard::FindName(1, 1), "gamessY1X1");
    EXPECT_EQ(LinkBoard::FindName(3, 7), "gamessY3X7");
    EXPECT_EQ(LinkBoard::FindName(8, 10), "gamessY8X10");
}

TEST(LinkBoardTest, Get2AryIntReadsOneCoordinate) {
    const std::vector<BoardCell> cells{{1, 2}, {3, 4}};
    // The first index picks the cell and the second its coordinate, so (1, 0) reads the 3 of {3,
    // 4}.
    EXPECT_EQ(LinkBoard::Get2AryInt(cells, 1, 0), 3);
    EXPECT_EQ(LinkBoard::Get2AryInt(cells, 0, 1), 2);
    engine::CaptureLog log;
    EXPECT_EQ(LinkBoard::Get2AryInt(cells, 2, 0), LinkBoard::Empty);
    EXPECT_EQ(LinkBoard::Get2AryInt(cells, 0, 2), LinkBoard::Empty);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
