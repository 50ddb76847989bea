// The dead-end search plays boards the game deals into a position with tiles and no move.

#include <gtest/gtest.h>

#include "app/StuckPlan.h"
#include "board/LevelData.h"
#include "engine/base/Random.h"

namespace {

// Seeds the random streams before the level is set up and dealt, so that a seed and level name a
// repeatable board.
LinkBoard DealtBoard(std::uint64_t seed, int level) {
    engine::Random::SeedStreams(seed);
    LevelData::init();
    const Level dealt = LevelData::getLevelOfInfinite(level);
    LinkBoard board;
    board.PlaceLayout(dealt.mapData);
    return board;
}

TEST(StuckPlanTest, EveryMoveLinksAndTheLastLeavesTilesWithoutAMove) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        for (const int level : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", level " << level);
            LinkBoard board = DealtBoard(seed, level);
            const std::vector<LinkPair> plan = StuckPlan::Find(board);
            ASSERT_FALSE(plan.empty());
            // Replays the plan in order, emptying both cells after each pair, because a later pair
            // may link only through cells that earlier ones cleared.
            for (const LinkPair& pair : plan) {
                const int kind = board.GetMapXY(pair[0][0], pair[0][1]);
                // Without this, two empty cells would pass the next check as equal kinds.
                ASSERT_NE(kind, LinkBoard::Empty);
                ASSERT_EQ(board.GetMapXY(pair[1][0], pair[1][1]), kind);
                ASSERT_TRUE(board.isLinkable(pair[0][0], pair[0][1], pair[1][0], pair[1][1]));
                board.SetMapXY(pair[0][0], pair[0][1], LinkBoard::Empty);
                board.SetMapXY(pair[1][0], pair[1][1], LinkBoard::Empty);
            }
            // Being stuck takes both: no pair links, and the board still differs from an empty
            // one.
            EXPECT_FALSE(board.getLink());
            EXPECT_FALSE(board == LinkBoard());
        }
    }
}

TEST(StuckPlanTest, BoardsThatCanOnlyBeClearedHaveNoPlan) {
    EXPECT_TRUE(StuckPlan::Find(LinkBoard()).empty());
    // With a single pair the only move clears the board, so no dead end exists and the plan is
    // empty.
    LinkBoard onePair;
    onePair.SetMapXY(1, 1, 0);
    onePair.SetMapXY(8, 10, 0);
    EXPECT_TRUE(StuckPlan::Find(onePair).empty());
}

}  // namespace
