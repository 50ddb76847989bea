// The trace checker itself: a trace that keeps the rules passes, and each broken rule is caught.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/trace_check/TraceChecker.h"

namespace {

// Two pairs: a's side by side in the top row, b's three apart in the row below with nothing between.
const std::string kBoard =
    R"(["..........",".aa.......",".b..b.....","..........","..........","..........","..........",)"
    R"("..........","..........","..........","..........",".........."])";

// Two crossed pairs: each pair's only ways round run through a tile of the other.
const std::string kCrossed =
    R"(["..........",".ab.......",".ba.......","..........","..........","..........","..........",)"
    R"("..........","..........","..........","..........",".........."])";

// The board goes in unquoted because it is a JSON array already. The run starts with 2 gems at
// time 0.5, and the events in these traces take their later times and gem counts from there.
std::string Level(const std::string& board = kBoard) {
    return R"({"ev":"level","t":0.5,"level":1,"kinds":2,"gems":2,"board":)" + board + "}";
}

// Stamped 1.5 so that it fits between kNoMore at 1 and a link at 2; the checker reports a trace
// whose time goes back.
std::string Reshuffled(const std::string& board) {
    return R"({"ev":"reshuffle","t":1.5,"board":)" + board + "}";
}

const std::string kNoMore = R"({"ev":"nomore","t":1,"times":1})";

// The first link of a level: combo 1, 20 points, and a running score of 20.
const std::string kLinkA =
    R"({"ev":"link","t":2,"cells":[[1,1],[2,1]],"path":[[1,1],[2,1]],"combo":1,"points":20,"timeLeft":40,"tmpScore":20})";
// Comes one second after kLinkA, which is still inside the combo window, so the combo is 2, the
// points are 2 * 20 = 40 and the score is 20 + 40 = 60. The path crosses the two empty cells
// between the b tiles.
const std::string kLinkB =
    R"({"ev":"link","t":3,"cells":[[1,2],[4,2]],"path":[[1,2],[2,2],[3,2],[4,2]],"combo":2,"points":40,"timeLeft":41,"tmpScore":60})";
// Fits only after both links: the board is empty, the 37 whole seconds of 37.8 give a bonus of 370
// at ten each, and the score is 60 + 370 = 430.
const std::string kClear = R"({"ev":"clear","t":3.25,"level":1,"timeLeft":37.8,"bonus":370,"tmpScore":430})";

// One checker reads the whole trace, because it judges a line by the board, gems, combo and time
// that earlier lines left. The line numbers in its messages count from 1 within this list.
std::vector<std::string> Problems(const std::vector<std::string>& lines) {
    TraceChecker checker;
    for (const std::string& line : lines) {
        checker.Check(line);
    }
    return checker.problems();
}

TEST(TraceCheckerTest, APlayedLevelThatKeepsTheRulesPasses) {
    // The two wrong pairs take the time from 40 to 39.6 and then 39.2, 0.4 each. The tool spends
    // one of the 2 gems and stands between the links without ending the combo, as kLinkB's combo
    // of 2 shows.
    const std::vector<std::string> lines = {
        Level(),
        R"({"ev":"timer","t":1.5,"state":"start","timeLeft":40})",
        R"({"ev":"wrong","t":1.75,"why":"kind","cells":[[1,1],[1,2]],"timeLeft":39.6})",
        R"({"ev":"wrong","t":1.8,"why":"same","cells":[[1,2],[1,2]],"timeLeft":39.2})",
        kLinkA,
        R"({"ev":"tool","t":2.5,"name":"Search","gems":1})",
        kLinkB,
        kClear,
    };
    EXPECT_EQ(Problems(lines), std::vector<std::string>{});
}

TEST(TraceCheckerTest, EachBrokenRuleIsCaught) {
    struct Case {
        // Labels the case in failure output; the checker never sees it.
        const char* rule;
        std::vector<std::string> lines;
        std::string problem;
    };
    // Most traces are good up to their last line, so the expected message names that line. The
    // first two cases enclose the combo window: a link 1 s after the previous one continues the
    // combo, one 1.75 s after starts again at 1. In the tool case Frush costs 2, so the 2 gems of
    // the level line must drop to 0.
    const std::vector<Case> cases = {
        {"a combo inside the window",
         {Level(), kLinkA,
          R"({"ev":"link","t":3,"cells":[[1,2],[4,2]],"path":[[1,2],[2,2],[3,2],[4,2]],"combo":1,"points":20,"timeLeft":41,"tmpScore":40})"},
         "line 3: combo 1, expected 2"},
        {"no combo after the window",
         {Level(), kLinkA,
          R"({"ev":"link","t":3.75,"cells":[[1,2],[4,2]],"path":[[1,2],[2,2],[3,2],[4,2]],"combo":2,"points":40,"timeLeft":41,"tmpScore":60})"},
         "line 3: combo 2, expected 1"},
        {"the pair's points",
         {Level(),
          R"({"ev":"link","t":2,"cells":[[1,1],[2,1]],"path":[[1,1],[2,1]],"combo":1,"points":30,"timeLeft":40,"tmpScore":30})"},
         "line 2: points 30, expected 20"},
        {"a longer path than the shortest",
         {Level(), kLinkA,
          R"({"ev":"link","t":3,"cells":[[1,2],[4,2]],"path":[[1,2],[1,3],[2,3],[3,3],[4,3],[4,2]],"combo":2,"points":40,"timeLeft":41,"tmpScore":60})"},
         "line 3: link path is not a shortest one from the first tile to the second"},
        {"two kinds linked",
         {Level(),
          R"({"ev":"link","t":2,"cells":[[1,1],[1,2]],"path":[[1,1],[1,2]],"combo":1,"points":20,"timeLeft":40,"tmpScore":20})"},
         "line 2: link [1,1] [1,2] is not two tiles of one kind"},
        {"the clear bonus",
         {Level(), kLinkA, kLinkB,
          R"({"ev":"clear","t":3.25,"level":1,"timeLeft":37.8,"bonus":380,"tmpScore":440})"},
         "line 4: clear bonus 380, expected 370"},
        {"a clear with tiles left",
         {Level(), kLinkA, R"({"ev":"clear","t":3.25,"level":1,"timeLeft":10,"bonus":100,"tmpScore":120})"},
         "line 3: a level cleared with tiles on the board"},
        {"a tool's price",
         {Level(), R"({"ev":"tool","t":1,"name":"Frush","gems":1})"},
         "line 2: Frush left 1 gems, expected 0"},
        {"a reshuffle that changes the tiles",
         {Level(),
          R"({"ev":"reshuffle","t":1,"board":["..........",".cc.......",".b..b.....","..........","..........","..........","..........","..........","..........","..........","..........",".........."]})"},
         "line 2: a reshuffle changed the tiles on the board"},
        {"a reshuffle that moves a tile onto an empty cell",
         {Level(),
          R"({"ev":"reshuffle","t":1,"board":["..........",".aa.......",".bb.......","..........","..........","..........","..........","..........","..........","..........","..........",".........."]})"},
         "line 2: a reshuffle changed which cells hold tiles"},
        {"a reshuffle that leaves crossed pairs crossed",
         {Level(kCrossed), kNoMore, Reshuffled(kCrossed)},
         "line 3: a reshuffle left no move though an arrangement of the tiles has one"},
        {"no-more-moves with a move left",
         {Level(), R"({"ev":"nomore","t":1,"times":1})"},
         "line 2: no-more-moves on a board with a linkable pair"},
        {"a linkable pair called pathless",
         {Level(), R"({"ev":"wrong","t":1,"why":"nopath","cells":[[1,2],[4,2]],"timeLeft":39.6})"},
         "line 2: wrong pair [1,2] [4,2] is not \"nopath\""},
        {"a penalty below zero",
         {Level(), R"({"ev":"wrong","t":1,"why":"kind","cells":[[1,1],[1,2]],"timeLeft":-0.4})"},
         "line 2: a wrong pair left the time below 0"},
        {"keys out of order",
         {R"({"ev":"timer","t":1,"timeLeft":40,"state":"start"})"},
         "line 1: the keys of \"timer\" are not the event's keys in order"},
        {"time going back",
         {Level(), R"({"ev":"timer","t":0.25,"state":"start","timeLeft":40})"},
         "line 2: time goes back"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = Problems(c.lines);
        // Stops the test before front() is called on an empty list, which would be undefined
        // behaviour.
        ASSERT_FALSE(problems.empty()) << c.rule;
        // Only the first message is compared; a line that breaks one rule may lead to further
        // messages after it.
        EXPECT_EQ(problems.front(), c.problem) << c.rule;
    }
}

TEST(TraceCheckerTest, AStuckBoardMustBeReportedAndTheThirdReportEndsTheRun) {
    // No reshuffle between the reports: every board of paired tiles has an arrangement with a move, so a
    // reshuffle that leaves one stuck breaks a rule of its own (above).
    const std::string stuckOver = R"({"ev":"gameover","t":3,"level":1,"why":"stuck","score":0,"tmpScore":0})";
    // The reports count 1, 2, 3 on an unchanged crossed board, and the stuck game over is accepted
    // only after the third. It carries the same time as that report, which is allowed: time may
    // stand still but not go back.
    EXPECT_EQ(Problems({Level(kCrossed), kNoMore, R"({"ev":"nomore","t":2,"times":2})",
                        R"({"ev":"nomore","t":3,"times":3})", stuckOver}),
              std::vector<std::string>{});
    // Without a report before it, the same game over line is the problem, although the board
    // really has no move.
    EXPECT_EQ(Problems({Level(kCrossed), stuckOver}),
              std::vector<std::string>{"line 2: a stuck game over without three searches in a row"});
}

TEST(TraceCheckerTest, AReshuffleMayPutAPairOfAKindSideBySideInsteadOfExchangingPairs) {
    // The four tiles of kCrossed in the same four cells, with a pair in each row. Tiles and
    // occupied cells are unchanged and a move exists now, so the reshuffle passes.
    const std::string sideBySide =
        R"(["..........",".aa.......",".bb.......","..........","..........","..........","..........",)"
        R"("..........","..........","..........","..........",".........."])";
    // The link afterwards joins the two a tiles in the top row, which is valid only on the
    // reshuffled board, so the checker must have taken that board over.
    EXPECT_EQ(
        Problems(
            {Level(kCrossed), kNoMore, Reshuffled(sideBySide),
             R"({"ev":"link","t":2,"cells":[[1,1],[2,1]],"path":[[1,1],[2,1]],"combo":1,"points":20,"timeLeft":40,"tmpScore":20})"}),
        std::vector<std::string>{});
}

}  // namespace
