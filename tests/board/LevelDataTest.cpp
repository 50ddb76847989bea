/*
 * Checks how levels get their records and their tile layouts: the random draw of kinds, the
 * dealing of pairs onto a template, and the lookup of classic and infinite levels. The level
 * tables, the game mode and the random generator are shared by the whole program, so the fixture
 * resets the run state, initialises the level data and seeds the generator before each test. Tests
 * then replace a template or empty a table where they need an odd case. Layouts are judged mostly
 * by how many tiles each kind has, since the places are random.
 */
#include "board/LevelData.h"
#include "pages/RunState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

constexpr std::uint64_t kSeed = 77;

// Tiles per kind in a layout.
std::map<int, int> CountKinds(const std::vector<int>& layout) {
    // Empty cells (-1) are left out, so the size of the map is the number of different kinds on
    // the board.
    std::map<int, int> counts;
    for (const int kind : layout) {
        if (kind != -1) {
            ++counts[kind];
        }
    }
    return counts;
}

Level LevelWithKinds(int gemNum) {
    Level level;
    level.levelNum = 1;
    level.gemNum = gemNum;
    return level;
}

class LevelDataTest : public testing::Test {
  protected:
    void SetUp() override {
        RunState::Reset();
        LevelData::init();
        engine::Random::Shared().Seed(kSeed);
    }
    void TearDown() override { RunState::Reset(); }

    // The kinds creatMap will draw, read off a replay of the same random sequence.
    static std::vector<int> KindDrawOf(int gemNum) {
        // Seeds, draws and seeds again, so that the next creatMap starts from the same point and
        // draws the same kinds. This holds only while creatMap draws its kinds before anything
        // else random, and while the caller draws nothing in between.
        engine::Random::Shared().Seed(kSeed);
        std::vector<int> kinds = *LevelData::getRandom(gemNum, GameConfig::typeNum);
        engine::Random::Shared().Seed(kSeed);
        return kinds;
    }
};

TEST_F(LevelDataTest, GetRandomDrawsDistinctNumbersOrNothing) {
    const std::vector<int> five = *LevelData::getRandom(5, 5);
    // Five numbers out of five leave no choice but the order, so the draw must be a permutation of
    // 0 to 4.
    EXPECT_TRUE(std::is_permutation(five.begin(), five.end(), std::vector{0, 1, 2, 3, 4}.begin()));
    // Asking for none succeeds with an empty list, while asking for more distinct numbers than
    // there are gives no value at all.
    EXPECT_EQ(LevelData::getRandom(0, 21), std::vector<int>{});
    EXPECT_FALSE(LevelData::getRandom(22, 21).has_value());

    const std::vector<int> drawn = *LevelData::getRandom(15, 21);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 15u);
    EXPECT_TRUE(std::ranges::all_of(drawn, [](int value) { return value >= 0 && value < 21; }));
}

TEST_F(LevelDataTest, CreatMapDealsPairsOfTheDrawnKindsInDrawOrder) {
    struct Case {
        int kinds;
        int kindsWithMorePairs;
        int morePairs;
    };
    // The 80 cells hold 40 pairs, dealt round the kinds in turn. With 15 kinds each gets 2 pairs
    // and 10 are left over, so the first 10 drawn have 3; with 21 kinds each gets 1 and the first
    // 19 have 2.
    for (const Case c : {Case{15, 10, 3}, Case{21, 19, 2}}) {
        SCOPED_TRACE(c.kinds);
        const std::vector<int> kinds = KindDrawOf(c.kinds);
        const std::vector<int> layout = LevelData::creatMap(LevelWithKinds(c.kinds));
        ASSERT_EQ(layout.size(), 80u);
        const std::map<int, int> counts = CountKinds(layout);
        EXPECT_EQ(counts.size(), static_cast<std::size_t>(c.kinds));
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            // The position in the draw decides, not the kind number: with 15 kinds, k = 9 still
            // expects 3 pairs and k = 10 expects 2.
            const int pairs = static_cast<int>(k) < c.kindsWithMorePairs ? c.morePairs : c.morePairs - 1;
            EXPECT_EQ(counts.at(kinds[k]), 2 * pairs) << "kind " << kinds[k] << " drawn at " << k;
        }
    }
}

TEST_F(LevelDataTest, LayoutsHoldEvenCountsOfDrawnKindsOnly) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Shared().Seed(seed);
        // Seeds 1 to 20 pass through levels 1 to 8, which covers each kind count from 15 to 21.
        const Level level = LevelData::getLevelOfInfinite(static_cast<int>(seed % 8) + 1);
        const std::map<int, int> counts = CountKinds(level.mapData);
        EXPECT_EQ(static_cast<int>(counts.size()), level.gemNum);
        for (const auto& [kind, count] : counts) {
            EXPECT_GE(kind, 0);
            EXPECT_LT(kind, GameConfig::typeNum);
            EXPECT_EQ(count % 2, 0) << "kind " << kind;
        }
    }
}

TEST_F(LevelDataTest, OnlyTemplateOnesTakeTiles) {
    // Only the 1s at positions 0, 2, 4 and 5 may take tiles; 0, 2 and -1 all mean no tile here.
    // Four cells make two pairs, one for each of the two kinds.
    LevelData::map = {{1, 0, 1, 2, 1, 1, -1}};
    const std::vector<int> layout = LevelData::creatMap(LevelWithKinds(2));
    ASSERT_EQ(layout.size(), 7u);
    EXPECT_EQ(layout[1], -1);
    EXPECT_EQ(layout[3], -1);
    EXPECT_EQ(layout[6], -1);
    const std::map<int, int> counts = CountKinds(layout);
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_TRUE(std::ranges::all_of(counts, [](const auto& entry) { return entry.second == 2; }));
}

TEST_F(LevelDataTest, UnpairedLastTemplateCellStaysEmpty) {
    // Three 1s hold one pair and a cell over. A tile there could never be matched, so it stays
    // empty and one line is logged.
    LevelData::map = {{1, 1, 0, 1}};
    engine::CaptureLog log;
    const std::vector<int> layout = LevelData::creatMap(LevelWithKinds(3));
    ASSERT_EQ(layout.size(), 4u);
    EXPECT_EQ(layout[0], layout[1]);
    EXPECT_NE(layout[0], -1);
    EXPECT_EQ(layout[3], -1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LevelDataTest, ClassicRecordAskingForMoreKindsThanExistGetsAllKinds) {
    GameConfig::GameMode = GameConfig::ClassicMode;
    engine::CaptureLog log;
    const std::shared_ptr<Level> level = LevelData::getLevel(1);
    ASSERT_NE(level, nullptr);
    // The record keeps the 25 it asks for; only the draw is cut down to the kinds that exist, so
    // gemNum can be larger than the number of kinds in the layout.
    EXPECT_EQ(level->gemNum, 25);
    const std::map<int, int> counts = CountKinds(level->mapData);
    EXPECT_EQ(counts.size(), static_cast<std::size_t>(GameConfig::typeNum));
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0,
                              [](int sum, const auto& e) { return sum + e.second; }),
              80);
    EXPECT_TRUE(std::ranges::all_of(counts, [](const auto& entry) { return entry.second % 2 == 0; }));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LevelDataTest, NoKindsLeaveTheTemplateEmpty) {
    engine::CaptureLog log;
    const std::vector<int> layout = LevelData::creatMap(LevelWithKinds(0));
    // The layout keeps its full 80 cells even when there is nothing to deal.
    EXPECT_EQ(layout, std::vector<int>(80, -1));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LevelDataTest, InfiniteLevelsAddOneKindPerLevelUpToAll) {
    // The count is 14 plus the level number, capped at 21: level 6 gives 20, level 7 reaches 21
    // and level 100 stays there.
    for (const auto& [num, kinds] : {std::pair{1, 15}, {6, 20}, {7, 21}, {100, 21}}) {
        const Level level = LevelData::getLevelOfInfinite(num);
        EXPECT_EQ(level.levelNum, num);
        EXPECT_EQ(level.gemNum, kinds) << "level " << num;
        EXPECT_EQ(CountKinds(level.mapData).size(), static_cast<std::size_t>(kinds));
        EXPECT_EQ(level.allTime, 150.0f);
        EXPECT_EQ(level.startTime, 150.0f);
        EXPECT_EQ(level.addTime, 0.5f);
        EXPECT_EQ(level.timeSpeed, 0);
        EXPECT_EQ(level.ad, 0);
    }
}

TEST_F(LevelDataTest, ClassicRecordsComeFromTheTableAndAreReused) {
    engine::CaptureLog log;
    const std::shared_ptr<Level> first = LevelData::getLevel(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelNum, 1);
    EXPECT_EQ(first->allTime, 20.0f);
    EXPECT_EQ(first->startTime, 15.0f);
    EXPECT_EQ(first->timeSpeed, 1000);
    EXPECT_EQ(first->addTime, 2.0f);
    EXPECT_EQ(first->ad, 0);
    // Must be a copy: the next getLevel(1) returns the same record with a new layout dealt into
    // it, so first->mapData changes as well.
    const std::vector<int> firstLayout = first->mapData;

    const std::shared_ptr<Level> again = LevelData::getLevel(1);
    EXPECT_EQ(again, first);
    EXPECT_NE(again->mapData, firstLayout);

    const std::shared_ptr<Level> beyond = LevelData::getLevel(5);
    EXPECT_EQ(beyond, first);
    EXPECT_EQ(beyond->levelNum, 1);
    // One line for each of the three getLevel calls, since each deals a layout anew, even when the
    // record is reused.
    EXPECT_EQ(log.Count("LevelData: level 1 asks for 25 tile kinds; 21 are drawn"), 3);
}

TEST_F(LevelDataTest, MissingRecordsAreLoggedNotRead) {
    engine::CaptureLog log;
    EXPECT_EQ(LevelData::getLevel(0), nullptr);
    LevelData::init();
    // With this table emptied level 1 has no kind count, and getLevel must answer null instead of
    // reading past the end.
    LevelData::gemNums.clear();
    EXPECT_EQ(LevelData::getLevel(1), nullptr);
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(LevelDataTest, TemplatesCountFromOne) {
    EXPECT_EQ(LevelData::levelNum, 1);
    // The one template is all 1s, so a standard board starts full. Numbers on either side of it, 0
    // and 2, give no value.
    EXPECT_EQ(LevelData::getMap(1), std::vector<int>(80, 1));
    EXPECT_FALSE(LevelData::getMap(0).has_value());
    EXPECT_FALSE(LevelData::getMap(2).has_value());
}

}  // namespace
