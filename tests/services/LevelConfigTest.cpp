// The level unlock table: the first page of positions and its extension by copies of whole pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "pages/RunState.h"
#include "services/LevelConfig.h"

namespace {

class LevelConfigTest : public ::testing::Test {
  protected:
    // The table and its counters are static, so each test resets the run state and loads the table
    // again, and the destructor resets once more for whatever runs next.
    LevelConfigTest() {
        RunState::Reset();
        LevelConfig::init();
    }
    ~LevelConfigTest() override { RunState::Reset(); }

    engine::CaptureLog log;
};

TEST_F(LevelConfigTest, InitHoldsOnePageOfTwoRowsOfFour) {
    ASSERT_EQ(LevelConfig::map.size(), 1u);
    EXPECT_EQ(LevelConfig::map[0], (std::vector<std::string>{"156|160", "314|160", "471|160", "637|160",
                                                             "156|320", "314|320", "471|320", "637|320"}));
    EXPECT_EQ(LevelConfig::unlock_level, -1);
    EXPECT_EQ(LevelConfig::total_level, 0);
}

TEST_F(LevelConfigTest, SetMapLengthAppendsWholePagesOnceOnly) {
    // Pages hold 8 positions, so 20 levels need three of them: 8 and 16 are too few, 24 is enough.
    LevelConfig::total_level = 20;
    LevelConfig::SetMapLength();
    ASSERT_EQ(LevelConfig::map.size(), 3u);
    EXPECT_EQ(LevelConfig::map[2], LevelConfig::map[0]);
    EXPECT_EQ(LevelConfig::mapLength, 24);

    // 40 levels would need five pages, but the table has been extended already and stays at 24.
    LevelConfig::total_level = 40;
    LevelConfig::SetMapLength();
    EXPECT_EQ(LevelConfig::GetMapTotalCount(), 24);
}

TEST_F(LevelConfigTest, NoLevelsKeepTheFirstPage) {
    LevelConfig::SetMapLength();
    EXPECT_EQ(LevelConfig::mapLength, 8);
    EXPECT_EQ(LevelConfig::map.size(), 1u);
}

TEST_F(LevelConfigTest, PagesAreCopiedInTurn) {
    // With pages of 8 and 1 positions the copies alternate: 8 + 1 + 8 + 1 = 18, just enough for
    // the 18 levels.
    LevelConfig::map.push_back({"1|1"});
    LevelConfig::total_level = 18;
    LevelConfig::SetMapLength();
    ASSERT_EQ(LevelConfig::map.size(), 4u);
    EXPECT_EQ(LevelConfig::map[2], LevelConfig::map[0]);
    EXPECT_EQ(LevelConfig::map[3], (std::vector<std::string>{"1|1"}));
    EXPECT_EQ(LevelConfig::mapLength, 18);
}

TEST_F(LevelConfigTest, TableWithoutPositionsStopsAndMissingPageIsLogged) {
    // A page without positions adds 0 however often it is copied, so the extension has to give up
    // instead of looping towards 5.
    LevelConfig::map = {{}};
    LevelConfig::total_level = 5;
    LevelConfig::SetMapLength();
    EXPECT_EQ(LevelConfig::mapLength, 0);

    LevelConfig::AddToMap(3);
    EXPECT_EQ(LevelConfig::map.size(), 1u);
    EXPECT_TRUE(log.Contains("level map has no page 3"));
}

}  // namespace
