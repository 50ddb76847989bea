// The game page's rules on the whole game, headless at 60 frames a second: the board and its search,
// the touch rules, combos, time, score and the ends of a level, the tools, the pause and the shop, and
// the free-gem offer.

#include "game/MainPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelData.h"
#include "core/display/ScreenAdaptation.h"
#include "game/HammerScript.h"
#include "pages/WindowsBase.h"
#include "services/PreferenceKey.h"
#include "tests/game/GamePageWorld.h"
#include "tools/trace_check/ReferenceLinkSearch.h"

namespace boardgametest {
namespace {

using Cells = std::vector<BoardCell>;

// Fixture for the tests of the whole page. A test either plays the level the page opened with or
// calls w.Deal to lay out a small board of its own. In a layout a letter is a kind and a dot is an
// empty cell. Cells are written {x, y} and counted from 1, so row 2 of the strings is y 2.
class MainPageTest : public ::testing::Test {
  protected:
    // The page is opened before the test body runs, so a test that deals nothing finds level 1
    // behind its level tip.
    MainPageTest() { w.Open(); }

    MainPage& page() { return *w.page; }
    // Touches two tiles as a pair.
    void Pair(int x1, int y1, int x2, int y2) {
        // A failed ASSERT here leaves Pair alone and not the calling test, so the test goes on and
        // fails again further down. Both touches happen without a frame in between.
        ASSERT_TRUE(w.Touch(x1, y1));
        ASSERT_TRUE(w.Touch(x2, y2));
    }
    // Past the link flash.
    void EndFlash() { w.Run(0.25f); }

    GamePageWorld w;
};

// ---- The board ----

TEST_F(MainPageTest, DealsTheLayoutRowByRowIntoNamedTilesStandingOnTheirCells) {
    w.Deal({"ab", ".a", "", "", "", "", "", "", "", "b"});
    EXPECT_EQ(page().endCount, 4);
    ASSERT_TRUE(page().mapData.has_value());
    // The map covers the whole board of 120 cells however few rows are dealt, while TileMap holds
    // entries for the tiles alone.
    EXPECT_EQ(page().mapData->size(), 120u);
    EXPECT_EQ(page().TileMap->size(), 4u);
    const Tile& first = w.At(1, 1);
    EXPECT_EQ(first.node().name(), "gamessY1X1");
    EXPECT_EQ(first.Type, 1);
    EXPECT_EQ(first.x(), static_cast<float>(GameConfig::mapX + 56));
    EXPECT_EQ(first.y(), static_cast<float>(GameConfig::mapY + 56));
    // The map holds the tile's Type less one, so the a with Type 1 reads 0 and the b reads 1. An
    // empty cell reads -1, which leaves 0 free to be a real kind.
    EXPECT_EQ(page().GetMapXY(1, 1), 0);
    EXPECT_EQ(page().GetMapXY(2, 1), 1);
    EXPECT_EQ(page().GetMapXY(1, 2), -1);
    EXPECT_EQ(page().GetMapXY(2, 2), 0);
    EXPECT_EQ(page().GetMapXY(1, 10), 1);
    // The border outside the board also reads as empty. Paths may therefore run through it, as the
    // top border case of the link test needs.
    EXPECT_EQ(page().GetMapXY(0, 0), -1);
    EXPECT_EQ(w.At(1, 10).yIndex, 10);
}

TEST_F(MainPageTest, ANewLevelReplacesEveryTileOfTheOldBoard) {
    w.Deal({"aabb"});
    // The Ref does not keep the tile alive. It turns false once the tile is destroyed, which is
    // why a frame is run after the second deal before it is checked.
    const engine::Ref<Tile> old = &w.At(1, 1);
    w.Deal({"cc"});
    w.world.Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(page().TileMap->size(), 2u);
    EXPECT_EQ(w.At(1, 1).Type, 3);
    EXPECT_EQ(page().GetTile("gamessY3X1"), nullptr);
}

// One board with a pair of cells to link, each cell as {x, y}. The name is what the trace prints
// when a case fails.
struct LinkCase {
    const char* name;
    std::vector<std::string> rows;
    BoardCell from;
    BoardCell to;
    bool links;
};

TEST_F(MainPageTest, LinksExactlyAsTheReferenceSearch) {
    // In the walled case the a at (2, 2) has a b on all four sides, so no path can leave it. In
    // the top border case the row below is full, and the way from (1, 1) to (3, 1) goes over (1,
    // 0), (2, 0) and (3, 0).
    const LinkCase cases[] = {
        {"neighbours", {"aa"}, {1, 1}, {2, 1}, true},
        {"straight", {"", "a...a"}, {1, 2}, {5, 2}, true},
        {"around a tile between", {"", "aba", ""}, {1, 2}, {3, 2}, true},
        {"through the top border", {"aba", "bbb"}, {1, 1}, {3, 1}, true},
        {"walled in", {".b", "bab", ".b", "", "....a"}, {2, 2}, {5, 5}, false},
        {"other corner", {"a", "", "", "...b", "...a"}, {1, 1}, {4, 5}, true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        LinkBoard board;
        std::vector<int> layout;
        // Rows are converted one at a time and joined. An empty string has to give a full row of
        // empty cells, or the a's of the straight case would not stand at y 2.
        for (const std::string& row : c.rows) {
            const std::vector<int> cells = GamePageWorld::Layout({row});
            layout.insert(layout.end(), cells.begin(), cells.end());
        }
        board.PlaceLayout(layout);
        // The page and the reference board get the same layout, so a difference in the result can
        // come from the searches alone.
        page().curLevel.mapData = layout;
        page().reset(&page().curLevel);
        const std::optional<MainPage::Path> path = page().isLinkable(c.from[0], c.from[1], c.to[0], c.to[1]);
        const std::optional<LinkPath> expected = ReferenceLinkSearch::ShortestLink(board, c.from, c.to);
        // Both results are checked against the table before either is dereferenced, and the page
        // agreeing with the reference is not enough if both are wrong.
        ASSERT_EQ(path.has_value(), c.links);
        ASSERT_EQ(expected.has_value(), c.links);
        if (path) {
            // The cells must match one by one and in order. Another path of the same length would
            // fail here.
            EXPECT_EQ(*path, Cells(expected->begin(), expected->end()));
        }
    }
}

TEST_F(MainPageTest, TheHintPairIsTheFirstLinkablePairOfTheLowestKindAndWalledTilesAreNoCandidates) {
    w.Deal({".b", "bab", ".b", "", "....a"});
    // Kind 0 stands at (2, 2) and (5, 5), but the first is walled in by b's and is dropped from
    // the candidates before any path is searched.
    EXPECT_EQ(page().getTypeMap(0), std::optional<Cells>(Cells{{5, 5}}));
    // The same cell gives two answers by the kind asked for. Its neighbours are all of kind 1, so
    // for kind 0 it has no way out, and for kind 1 it has a partner next to it.
    EXPECT_FALSE(page().check1(2, 2, 0));
    EXPECT_TRUE(page().check1(2, 2, 1));
    // A kind that is not on the board gives no value at all, not an empty list.
    EXPECT_EQ(page().getTypeMap(4), std::nullopt);
    // Kind 0 has one candidate left and so no pair, and the search moves on to kind 1. The b at
    // (1, 2) comes before the one at (2, 1), so the smaller x is met first. The two link round the
    // empty corner (1, 1).
    EXPECT_EQ(page().getLink(), std::optional<Cells>(Cells{{1, 2}, {2, 1}}));
    EXPECT_EQ(page().hintA, std::optional<BoardCell>(BoardCell{1, 2}));
    EXPECT_EQ(page().hintB, std::optional<BoardCell>(BoardCell{2, 1}));
    // The counter of failed searches stays at 0 when a pair is found.
    EXPECT_EQ(page().NoMoreTimes, 0);
}

TEST_F(MainPageTest, ThePathFilterKeepsInOrderThePathsOfEmptyCellsOnly) {
    w.Deal({"a.b"});
    // The first path is dropped because (3, 1) holds the b. The path without cells stays, since
    // nothing in it can be occupied, and the third runs through the border at y 0.
    const std::vector<MainPage::Path> candidates = {{{2, 1}, {3, 1}}, {}, {{1, 0}, {2, 0}}, {{2, 1}, {2, 2}}};
    EXPECT_EQ(page().pathFilter(candidates),
              (std::vector<MainPage::Path>{{}, {{1, 0}, {2, 0}}, {{2, 1}, {2, 2}}}));
    // Two paths of equal length compare as 1 and not as 0, so a caller cannot use 0 to recognise a
    // tie.
    EXPECT_EQ(MainPage::SortByLen::Compare({}, {}), 1);
    // The first index picks the inner list and the second the number in it: list 1 is {4, 5} and
    // its element 0 is 4.
    EXPECT_EQ(MainPage::Get2AryInt({{3, 7}, {4, 5}}, 1, 0), 4);
}

TEST_F(MainPageTest, TheRegistryFindsAPartnerOfTheKindAndATileWithinHalfACellOfAWorldPoint) {
    w.Deal({"ab.a", "", "", "", "", "", "", "", "", "b"});
    EXPECT_EQ(page().GetAnotherTile(&w.At(1, 1)), &w.At(4, 1));
    EXPECT_EQ(page().GetAnotherTile(&w.At(2, 1)), &w.At(1, 10));
    const engine::Vec3 centre = w.At(2, 1).node().position();
    // The limit lies between 0.27 and 0.29 and applies to each axis by itself. An offset of 0.27
    // on both axes is about 0.38 away in a straight line and still finds the tile, so the area is
    // a square and not a circle.
    EXPECT_EQ(page().GetTileByPostion(centre + engine::Vec3{0.27f, -0.27f, 0}), &w.At(2, 1));
    EXPECT_EQ(page().GetTileByPostion(centre + engine::Vec3{0.29f, 0, 0}), nullptr);
    EXPECT_EQ(page().GetTileByPostion(centre + engine::Vec3{0, 0.29f, 0}), nullptr);
}

// ---- Touches ----

struct TouchCase {
    const char* name;
    // The two cells touched, in this order. The order matters because a refused pair leaves the
    // second tile selected.
    BoardCell first;
    BoardCell second;
    // The selected tile afterwards; nothing when the pair went.
    std::optional<BoardCell> selected;
    bool errorSound;
};

TEST_F(MainPageTest, TouchRules) {
    const TouchCase cases[] = {
        {"the same tile again", {7, 1}, {7, 1}, BoardCell{7, 1}, true},
        {"another kind", {7, 1}, {1, 5}, BoardCell{1, 5}, false},
        {"a pair without a path", {7, 1}, {2, 2}, BoardCell{2, 2}, false},
        {"a linked pair", {7, 1}, {7, 5}, std::nullopt, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Eight tiles are dealt afresh for each case. The a at (2, 2) is walled in, so it is of
        // the same kind as (7, 1) but has no path to it, while (7, 1) and (7, 5) link straight
        // down column 7.
        w.Deal({".b....a", "bab", ".b", "", "c.....a"});
        // Sounds of the case before would otherwise be counted in this one.
        w.world.backend.ClearAudio();
        const float before = w.TimeLeft();
        Pair(c.first[0], c.first[1], c.second[0], c.second[1]);
        w.world.Frames(10);
        EXPECT_EQ(w.Played("error"), c.errorSound ? 1 : 0);
        // A refused pair does not raise the combo, and a first link counts as combo 1.
        EXPECT_EQ(page().combConut, 1);
        if (c.selected) {
            // The 0.4 seconds are taken for all three refusals, touching the same tile twice
            // included.
            EXPECT_FLOAT_EQ(w.TimeLeft(), before - 0.4f);
            ASSERT_TRUE(page().selectA);
            EXPECT_EQ(page().selectA.get(), &w.At((*c.selected)[0], (*c.selected)[1]));
            EXPECT_TRUE(page().selectA->Selected());
            EXPECT_FALSE(page().selectB);
            EXPECT_TRUE(page().can_select);
            EXPECT_EQ(page().endCount, 8);
            // In the same tile case the first tile is also the selected one, so it must not be
            // expected to be unselected.
            if (c.first != *c.selected) {
                EXPECT_FALSE(w.At(c.first[0], c.first[1]).Selected());
            }
        } else {
            EXPECT_FLOAT_EQ(w.TimeLeft(), before);
            EXPECT_FALSE(page().selectA);
            // The count and the map are already updated although no wait for the end of the flash
            // was made: 8 tiles less 2 leaves 6, and both cells read as empty.
            EXPECT_EQ(page().endCount, 6);
            EXPECT_EQ(page().GetMapXY(7, 1), -1);
            EXPECT_EQ(page().GetMapXY(7, 5), -1);
            EXPECT_EQ(page().tmpScore, 20);
        }
    }
}

TEST_F(MainPageTest, ALinkedPairFlashesItsLineBurstsAndAllowsTouchesOnlyAfterTheFlash) {
    w.Deal({"a..a", "bb"});
    Pair(1, 1, 4, 1);
    EXPECT_FALSE(page().can_select);
    EXPECT_TRUE(page().isFlashing());
    // Three lines are drawn over one shared array of points, so a change to the array through one
    // of them changes them all. The points include both ends: x 1, 2, 3 and 4 make a count of 4.
    EXPECT_EQ(page().LineArrs.size(), 3u);
    EXPECT_EQ(page().LineArrs[0]->MyArr->Count(), 4);
    EXPECT_EQ(page().LineArrs[0]->MyArr, page().LineArrs[2]->MyArr);
    EXPECT_TRUE(Norvane::Core::Display::ScreenAdaptation::canDraw);
    // The tile is marked as removed at once, but it can still be looked up until the flash is
    // over. Code that walks the tiles during the flash has to look at this mark.
    EXPECT_TRUE(w.At(1, 1).removed);
    // A touch during the flash is refused.
    ASSERT_TRUE(w.Touch(1, 2));
    EXPECT_FALSE(page().selectA);
    EndFlash();
    EXPECT_TRUE(page().can_select);
    EXPECT_TRUE(page().LineArrs.empty());
    EXPECT_FALSE(Norvane::Core::Display::ScreenAdaptation::canDraw);
    EXPECT_EQ(page().GetTile("gamessY1X1"), nullptr);
    EXPECT_EQ(page().GetTile("gamessY4X1"), nullptr);
    EXPECT_EQ(page().clearExoSprite->numChildren(), 2);
    EXPECT_EQ(w.Played("remove"), 1);
    // The end of the flash also starts the search for the next pair, which finds the b's in row 2.
    EXPECT_EQ(page().hintA, std::optional<BoardCell>(BoardCell{1, 2}));
}

TEST_F(MainPageTest, TheFirstTileTouchedIsReachedByATapOnTheScreen) {
    w.Deal({"aa"});
    for (int x : {1, 2}) {
        // This goes the whole way from a point on the screen to the tile, which w.Touch with its
        // cell numbers does not. The press and the release each get a frame so that both are seen.
        const engine::Vec3 at = w.ScreenOf(w.At(x, 1).x(), w.At(x, 1).y());
        w.world.Press(at.x, at.y);
        w.world.Frames(1);
        w.world.Release(at.x, at.y);
        w.world.Frames(1);
    }
    EXPECT_EQ(page().endCount, 0);
    EXPECT_EQ(page().tmpScore, 20);
}

TEST_F(MainPageTest, APairsPointsAreCreditedWhenItsTwoFlyingScoresLand) {
    w.Deal({"aabb"});
    Pair(1, 1, 2, 1);
    EXPECT_EQ(page().scoresSprite->numChildren(), 2);
    // Points are kept twice: tmpScore has what was earned as soon as the link is made, and score()
    // follows when the flying numbers land.
    EXPECT_EQ(page().tmpScore, 20);
    EXPECT_EQ(page().score(), 0);
    // A flight takes at most 1.5 s after a start delay of at most 0.5 s.
    w.Run(2.05f);
    EXPECT_EQ(page().score(), 20);
    EXPECT_EQ(page().scoresSprite->numChildren(), 0);
    w.Run(2);
    // The number on display counts up to the score and needs more time than the landing itself.
    EXPECT_EQ(page().Score_num->currentScore, 20);
}

// ---- Combos and time ----

TEST_F(MainPageTest, CombosWithinTheWindowMultiplyThePointsAndAddCappedTime) {
    // The bar starts at 100 so that there is room above it for the bonus seconds to show.
    w.Deal({"aabbccdd"}, 100);
    Pair(1, 1, 2, 1);
    EXPECT_EQ(page().combConut, 1);
    EXPECT_EQ(page().tmpScore, 20);
    w.Run(1.5f);
    float before = w.TimeLeft();
    Pair(3, 1, 4, 1);
    EXPECT_EQ(page().combConut, 2);
    // The second pair at combo 2 is worth 40, which gives 20 + 40 = 60. A pair is worth 20 times
    // the combo.
    EXPECT_EQ(page().tmpScore, 60);
    ASSERT_NE(page().node().FindChild("ComboTip"), nullptr);
    EXPECT_FLOAT_EQ(w.TimeLeft(), before + 0.5f);
    // Just past the window the combo starts again.
    w.world.Frames(97);
    before = w.TimeLeft();
    Pair(5, 1, 6, 1);
    EXPECT_EQ(page().combConut, 1);
    EXPECT_EQ(page().tmpScore, 80);
    EXPECT_FLOAT_EQ(w.TimeLeft(), before);
}

TEST_F(MainPageTest, TheComboTimeBonusReachesItsCapOfThreeSecondsAtComboSeven) {
    // The bonus is half a second for each combo step after the first. A start of 5 becomes combo 6
    // and gives 5 x 0.5 = 2.5, and combo 7 gives 3.0. Combo 8 would give 3.5 and is held at 3.0.
    for (const auto& [combo, bonus] : {std::pair{5, 2.5f}, std::pair{6, 3.0f}, std::pair{7, 3.0f}}) {
        SCOPED_TRACE(combo);
        w.Deal({"aa"}, 100);
        // The combo and the time of the last link are set by hand, so the next pair falls inside
        // the window without five or more pairs being played first.
        page().combConut = combo;
        page().timer = w.world.scene.time();
        w.world.Frames(1);
        const float before = w.TimeLeft();
        Pair(1, 1, 2, 1);
        EXPECT_EQ(page().combConut, combo + 1);
        EXPECT_FLOAT_EQ(w.TimeLeft(), before + bonus);
    }
}

TEST_F(MainPageTest, AWrongPairNeverTakesTheTimeBelowZero) {
    w.Deal({"abab"});
    w.SetTimeLeft(0.3f);
    // Touching one tile twice costs 0.4 seconds, which would leave -0.1 of the 0.3. The result has
    // to be exactly zero.
    Pair(1, 1, 1, 1);
    EXPECT_EQ(w.TimeLeft(), 0.0f);
}

TEST_F(MainPageTest, ClearingTheBoardAddsTenPointsPerWholeSecondLeft) {
    w.Deal({"aa"});
    Pair(1, 1, 2, 1);
    // With the timer halted the 37.8 seconds cannot run down while the flash ends, so the bonus
    // can be given as an exact number.
    page().gameTimer->pause();
    w.SetTimeLeft(37.8f);
    EndFlash();
    EXPECT_FALSE(page()._isGame);
    // 37 whole seconds give 370 points and the 0.8 is dropped. They are credited at once, while
    // the 20 of the pair are still flying, so score() has 370 and tmpScore 390. The stored best is
    // taken from tmpScore and so includes the flying points.
    EXPECT_EQ(page().score(), 370);
    EXPECT_EQ(page().tmpScore, 390);
    EXPECT_EQ(w.Played("win"), 1);
    EXPECT_EQ(GameData::getInstance().getHighScore(GameData::getInstance().scoreMode_Index), 390);
}

TEST_F(MainPageTest, AFirstScoreIsNoRecordButBeatingAStoredBestIsCelebratedOncePerRun) {
    ASSERT_EQ(page().levelHigh(), 0);
    // With no best to beat, the score becomes the best and newRecord is set, but no particles or
    // tip appear.
    page().setScore(20);
    EXPECT_TRUE(page().newRecord);
    EXPECT_EQ(page().levelHigh(), 20);
    EXPECT_EQ(page().particleSprite->numChildren(), 0);
    EXPECT_FALSE(page().TipContainer);

    // The first score has already set the flag, and while it is set no record is celebrated. It is
    // cleared here to stand for a new run with a best of 100.
    page().newRecord = false;
    page().setLevelHigh(100);
    page().setScore(150);
    EXPECT_TRUE(page().newRecord);
    EXPECT_EQ(page().BeforeHighScore, 100);
    EXPECT_EQ(page().levelHigh(), 150);
    EXPECT_EQ(page().particleSprite->numChildren(), 3);
    EXPECT_TRUE(page().TipContainer);
    // 200 beats the best of 150 again, but newRecord is still set, so the three particle nodes
    // stay three.
    page().setScore(200);
    EXPECT_EQ(page().particleSprite->numChildren(), 3);
}

// ---- Ends ----

TEST_F(MainPageTest, TimeRunningOutDuringTheFlashEndsTheGameWhenTheFlashEnds) {
    w.Deal({"aa", "bb"});
    Pair(1, 1, 2, 1);
    // The b's are still on the board, so the flash ends on an unfinished level. The end flags are
    // set at once, and the sound and the end itself wait for the flash.
    page().timeOutHandle();
    EXPECT_TRUE(page().isGameEnd);
    EXPECT_FALSE(page()._isGame);
    w.world.Frames(1);
    EXPECT_EQ(w.Played("over"), 0);
    EndFlash();
    EXPECT_EQ(w.Played("over"), 1);
    EXPECT_FALSE(page().mapSprite->visible());
    ASSERT_TRUE(w.Touch(1, 2));
    EXPECT_FALSE(page().selectA);
}

TEST_F(MainPageTest, ABoardClearedByTheLastLinkCountsAsClearedThoughTimeRanOutDuringTheFlash) {
    w.Deal({"aa"});
    Pair(1, 1, 2, 1);
    page().timeOutHandle();
    EndFlash();
    // When the flash ends, an empty board is looked at before the time out. The other order would
    // turn a level cleared in time into a game over.
    EXPECT_EQ(w.Played("win"), 1);
    EXPECT_EQ(w.Played("over"), 0);
}

TEST_F(MainPageTest, AStuckBoardOpensTheNoticeAndTheThirdSearchInARowEndsTheRun) {
    // One tile of each of two kinds: no arrangement of them has a move, so no reshuffle can help.
    w.Deal({"ab"});
    // The deal already runs one search, so the count is 1 before any notice has closed.
    EXPECT_EQ(page().NoMoreTimes, 1);
    EXPECT_TRUE(page().isPause);
    EXPECT_TRUE(page().gameTimer->_isPause);
    EXPECT_EQ(w.LogCount("No Link, need Feflash"), 1);
    w.world.Frames(2);
    EXPECT_EQ(w.Played("nomore"), 1);
    // Each notice closes by itself and reshuffles the board.
    w.Run(2.5f);
    EXPECT_EQ(page().NoMoreTimes, 2);
    EXPECT_FALSE(page().isGameEnd);
    EXPECT_EQ(w.Played("nomore"), 2);
    w.Run(2.5f);
    // Counts 1 and 2 each opened a notice with a reshuffle after it. The third failed search in a
    // row ends the run instead.
    EXPECT_EQ(page().NoMoreTimes, 3);
    EXPECT_TRUE(page().isGameEnd);
    w.world.Frames(2);
    EXPECT_EQ(w.Played("over"), 1);
}

TEST_F(MainPageTest, AReshuffleSwapsTilesInPairsAndKeepsTheKinds) {
    w.Deal({"aabbcc", "ccbbaa", "abcabc"});
    // The two maps hold the state before the reshuffle in both directions: where a tile stood, and
    // which tile stood in a cell.
    std::map<const Tile*, BoardCell> before;
    std::map<BoardCell, const Tile*> holder;
    for (const auto& [name, tile] : *page().TileMap) {
        before[tile.get()] = {tile->xIndex, tile->yIndex};
        holder[{tile->xIndex, tile->yIndex}] = tile.get();
    }
    const std::vector<int> kinds = *page().mapData;
    page().reflash();
    EXPECT_TRUE(page().isPause);
    // There is no map while the tiles move. It is built again once all 18 have arrived, so code
    // that reads it must allow for it being absent.
    EXPECT_FALSE(page().mapData.has_value());
    w.Run(1.2f);
    ASSERT_EQ(page().sufferNum, 18);
    EXPECT_FALSE(page().isPause);
    std::vector<int> after = *page().mapData;
    std::vector<int> sortedBefore = kinds;
    std::sort(after.begin(), after.end());
    std::sort(sortedBefore.begin(), sortedBefore.end());
    EXPECT_EQ(after, sortedBefore);
    ASSERT_EQ(page().TileMap->size(), 18u);
    for (const auto& [tile, cell] : before) {
        const BoardCell now{tile->xIndex, tile->yIndex};
        // If a tile went from (1, 1) to (4, 2), the tile that stood at (4, 2) must now be at (1,
        // 1). No tile may stay where it was.
        EXPECT_NE(now, cell);
        ASSERT_TRUE(holder.contains(now));
        const Tile* partner = holder[now];
        EXPECT_EQ((BoardCell{partner->xIndex, partner->yIndex}), cell);
        // The names in the registry and the kinds in the map have to follow the move. A tile left
        // under its old name would be found for the wrong cell.
        EXPECT_EQ(page().GetTile(LinkBoard::FindName(now[0], now[1])), tile);
        EXPECT_EQ(page().GetMapXY(now[0], now[1]), tile->Type - 1);
    }
}

// ---- Tools ----

TEST_F(MainPageTest, AToolWithoutEnoughGemsOpensTheShopWhenThereIsOneAndChargesNothing) {
    w.Deal({"aabb"});
    // A reshuffle costs 2 gems, so 1 is just too few. With no shop on offer a tip window opens and
    // play is not paused.
    GameConfig::GEMNUM = 1;
    page().FrushBoard();
    EXPECT_EQ(GameConfig::GEMNUM, 1);
    EXPECT_FALSE(page().isPause);
    EXPECT_TRUE(WindowsBase::ContainWindow(PageInterface::kTipWindowId));

    // Now the shop is on offer, and the same refusal opens it and pauses the game. The reshuffle
    // itself has not begun, as sufferNum at 0 shows.
    GameData::getInstance().earn_gem = 1;
    page().ShopButtom->setVisible(true);
    page().FrushBoard();
    EXPECT_EQ(GameConfig::GEMNUM, 1);
    EXPECT_TRUE(page().isPause);
    EXPECT_EQ(page().sufferNum, 0);
    page().CloseShopWin("close");
    EXPECT_FALSE(page().isPause);
    EXPECT_FALSE(GameConfig::openEarn);

    GameConfig::GEMNUM = 2;
    page().FrushBoard();
    // Exactly the price is enough. The missing map on the next line shows that the reshuffle has
    // started.
    EXPECT_EQ(GameConfig::GEMNUM, 0);
    EXPECT_FALSE(page().mapData.has_value());
}

TEST_F(MainPageTest, TheHintLightsThePairForAGemAndASecondAndRefusesEveryToolWhileLit) {
    w.Deal({"a.b", "", "", "b.a"}, 100);
    GameConfig::GEMNUM = 5;
    const float before = w.TimeLeft();
    page().SearchHandle();
    EXPECT_EQ(GameConfig::GEMNUM, 4);
    EXPECT_TRUE(page()._isHint);
    // Both kinds have a pair here, and the a's are lit because the lowest kind is searched first.
    EXPECT_TRUE(w.At(1, 1).Selected());
    EXPECT_TRUE(w.At(3, 4).Selected());
    EXPECT_FALSE(w.At(3, 1).Selected());
    // A lit tile wears the hint's look, not the selection's.
    EXPECT_TRUE(w.At(1, 1).HintLook->activeSelf());
    EXPECT_FALSE(w.At(1, 1).SelectedLook->activeSelf());
    EXPECT_FLOAT_EQ(w.TimeLeft(), before + 1);
    // Asking does not charge anything: the gem count is the same after the four refusals.
    for (const char* tool : {"Frush", "Humber", "Bomb", "Search"}) {
        EXPECT_FALSE(page().CanyDrag(tool)) << tool;
    }
    EXPECT_EQ(GameConfig::GEMNUM, 4);
    // Touching a tile outside the pair puts the hint out and selects that tile in the same touch.
    ASSERT_TRUE(w.Touch(3, 1));
    EXPECT_FALSE(page()._isHint);
    EXPECT_FALSE(w.At(1, 1).Selected());
    EXPECT_FALSE(w.At(1, 1).HintLook->activeSelf());
    EXPECT_TRUE(w.At(3, 1).Selected());
    EXPECT_TRUE(w.At(3, 1).SelectedLook->activeSelf());
}

TEST_F(MainPageTest, TheHintAddsNoTimeBeyondTheBarAndIsRefusedWithoutAPair) {
    w.Deal({"aa"}, 150);
    GameConfig::GEMNUM = 5;
    page().SearchHandle();
    // 150 is the full bar, so the second that the hint adds is lost, though its gem is still
    // charged.
    EXPECT_EQ(w.TimeLeft(), 150.0f);
    // The lit hint has to go first. Otherwise the second call would be refused because a hint is
    // lit and not because there is no pair.
    page().clearHint();
    page().hintA.reset();
    page().SearchHandle();
    EXPECT_EQ(GameConfig::GEMNUM, 4);
    EXPECT_FALSE(page()._isHint);
}

class HammerTest : public MainPageTest {
  protected:
    // Drags the hammer from its button to a design point of the page and lets go.
    void DragHammerTo(float x, float y) {
        const HammerScript& hammer = *page().Humer_Button;
        const engine::Vec3 from = w.ScreenOf(hammer.x(), hammer.y());
        const engine::Vec3 to = w.ScreenOf(x, y);
        w.world.Press(from.x, from.y);
        w.world.Frames(1);
        // The drag gets a frame halfway and another at its end, so the hammer is seen moving and
        // does not jump to the target.
        w.world.Move((from.x + to.x) / 2, (from.y + to.y) / 2);
        w.world.Frames(1);
        w.world.Move(to.x, to.y);
        w.world.Frames(1);
        w.world.Release(to.x, to.y);
        w.world.Frames(1);
    }
};

TEST_F(HammerTest, AHammerDroppedBetweenTilesGivesItsGemBack) {
    w.Deal({"a.a", "b.b"});
    GameConfig::GEMNUM = 3;
    const Tile& tile = w.At(1, 1);
    const HammerScript& hammer = *page().Humer_Button;
    const engine::Vec3 from = w.ScreenOf(hammer.x(), hammer.y());
    w.world.Press(from.x, from.y);
    w.world.Frames(1);
    // The gem is taken when the hammer is picked up, not when it strikes. A drop that hits no tile
    // must therefore give it back.
    EXPECT_EQ(GameConfig::GEMNUM, 2);
    EXPECT_TRUE(page()._hammer_in_hand);
    ASSERT_TRUE(hammer.HammerSelectObj);
    // Touches are refused while the hammer is in hand.
    ASSERT_TRUE(w.Touch(1, 2));
    EXPECT_FALSE(page().selectA);
    // The middle of the empty cell (2, 1), half a cell from the tiles on either side.
    const engine::Vec3 corner = w.ScreenOf(tile.x() + 56, tile.y());
    w.world.Move(corner.x, corner.y);
    w.world.Frames(1);
    w.world.Release(corner.x, corner.y);
    w.world.Frames(1);
    EXPECT_EQ(GameConfig::GEMNUM, 3);
    EXPECT_FALSE(page()._hammer_in_hand);
    EXPECT_FALSE(hammer.HammerSelectObj);
    EXPECT_EQ(page().endCount, 4);
}

TEST_F(HammerTest, TheHammerRemovesTheStruckTileWithAPartnerWithoutPointsOrPath) {
    // The two a's touch only at a corner and the b's close off the short ways, so they could not
    // be taken as a link. The hammer asks for a partner of the same kind and not for a path.
    w.Deal({"ab", "ba", "bb"});
    GameConfig::GEMNUM = 3;
    // An offset of 10 across and 20 down is still within half a cell of the tile's middle, so the
    // drop counts as a hit.
    DragHammerTo(w.At(1, 1).x() + 10, w.At(1, 1).y() - 20);
    EXPECT_EQ(GameConfig::GEMNUM, 2);
    ASSERT_TRUE(page().Humer_Button->HammerSelectObj);
    EXPECT_EQ(page().Humer_Button->tmpTile.get(), &w.At(1, 1));
    w.Run(1);
    EXPECT_FALSE(page().Humer_Button->HammerSelectObj);
    EXPECT_FALSE(page()._hammer_in_hand);
    EXPECT_EQ(page().endCount, 4);
    EXPECT_EQ(page().GetMapXY(1, 1), -1);
    EXPECT_EQ(page().GetMapXY(2, 2), -1);
    EXPECT_EQ(page().tmpScore, 0);
    EXPECT_EQ(page().combConut, 1);
    EXPECT_TRUE(page().LineArrs.empty());
    EXPECT_EQ(w.Played("hammer"), 1);
}

TEST_F(HammerTest, ALevelClearedByTheHammerGoesStraightToItsEndWithoutFlashOrPoints) {
    w.Deal({"a.a"});
    GameConfig::GEMNUM = 3;
    page().gameTimer->pause();
    w.SetTimeLeft(12.5f);
    DragHammerTo(w.At(3, 1).x(), w.At(3, 1).y());
    w.Run(1);
    EXPECT_EQ(page().endCount, 0);
    EXPECT_FALSE(page()._isGame);
    EXPECT_FALSE(page().isFlashing());
    EXPECT_EQ(w.Played("win"), 1);
    // 12 whole seconds of the 12.5 give 120 points. A linked pair would have added 20 more.
    EXPECT_EQ(page().tmpScore, 120);
}

TEST_F(HammerTest, AHammerOnATileWithoutAPartnerKeepsItsGem) {
    w.Deal({"abcb"});
    GameConfig::GEMNUM = 3;
    DragHammerTo(w.At(1, 1).x(), w.At(1, 1).y());
    w.Run(1);
    EXPECT_EQ(w.LogCount("erro=====HumerToTile========="), 1);
    // The a has no partner, so nothing is removed, yet the gem stays spent. This differs from a
    // drop between tiles, which returns it.
    EXPECT_EQ(GameConfig::GEMNUM, 2);
    EXPECT_FALSE(page()._hammer_in_hand);
    EXPECT_EQ(page().endCount, 4);
}

// ---- The flow of levels and windows ----

TEST_F(MainPageTest, ALevelStartsBehindItsTipAndPlayBeginsWhenTheTipHasClosedItself) {
    ASSERT_TRUE(page().LevelTipObj);
    EXPECT_EQ(page().level(), 1);
    EXPECT_EQ(page().endCount, 80);
    EXPECT_FALSE(page().mapSprite->visible());
    EXPECT_FALSE(page().isPlay());
    EXPECT_TRUE(page().isPause);
    EXPECT_GE(GameConfig::GEMNUM, GameConfig::LevelMinGems);
    // Asking for the tip while it is open must not add a second one, so the page's children with
    // the tip's name are counted.
    page().showLevelTip();
    const std::vector<engine::Node*> children = page().node().Children();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [&](const engine::Node* n) { return n->name() == page().LevelTip_link.name(); }),
              1);
    w.Run(2.5f);
    EXPECT_FALSE(page().LevelTipObj);
    EXPECT_TRUE(page().mapSprite->visible());
    EXPECT_TRUE(page().isPlay());
    EXPECT_FALSE(page().isPause);
    EXPECT_TRUE(page().hintA.has_value());
    EXPECT_EQ(w.TimeLeft(), page().curLevel.startTime);
    ASSERT_TRUE(page().gameTimer->UpdateTimer);
    EXPECT_TRUE(page().gameTimer->UpdateTimer->running());
    // The step for level 1 is 27500 / 15 / 1000, about 1.83 seconds.
    EXPECT_FLOAT_EQ(page().gameTimer->timerStep, (30000 - 2500) / 15.0f / 1000);
}

TEST_F(MainPageTest, AClearedLevelOpensTheLevelCompleteWindowWhoseClosingStartsTheNextLevel) {
    w.Deal({"aa"});
    Pair(1, 1, 2, 1);
    EndFlash();
    ASSERT_TRUE(page().LevelComplete_Obj);
    const int carried = page().tmpScore;
    const engine::Ref<Norvane::Core::Fonts::ImageText> firstLabel = page().LevelLabel;
    ASSERT_TRUE(firstLabel);
    // The window reports its closing to the page by a message with this name, so the handler's
    // name must not change on one side alone.
    page().node().SendMessage("LevelComplete_Out");
    EXPECT_FALSE(page().LevelComplete_Obj);
    EXPECT_EQ(LevelData::startLevel, 2);
    EXPECT_EQ(page().level(), 2);
    EXPECT_EQ(page().endCount, 80);
    EXPECT_TRUE(page().LevelTipObj);
    // The points carry over into the next level, while the board, the tip and the label are made
    // new.
    EXPECT_EQ(page().tmpScore, carried);
    // The page shows the new level's number, in place of the old one.
    w.world.Frames(1);
    EXPECT_FALSE(firstLabel);
    ASSERT_TRUE(page().LevelLabel);
    EXPECT_EQ(page().LevelTxt->numChildren(), 1);
}

TEST_F(MainPageTest, TheGameOverWindowOpensOnceAndItsClosingReturnsToTheMenu) {
    w.Deal({"aa", "bb"});
    page().timeOutHandle();
    ASSERT_TRUE(page().GameOverWin_Obj);
    const engine::Ref<GameOverWin> first = page().GameOverWin_Obj;
    // A second call keeps the window that is already open. Another window would leave two that
    // could both report their closing.
    page().ShowGameOverHandle();
    EXPECT_EQ(page().GameOverWin_Obj.get(), first.get());
    page().node().SendMessage("GameOverWin_out");
    w.world.Frames(1);
    EXPECT_FALSE(first);
    // The change of page is not immediate, so the menu is looked for after a second.
    w.Run(1);
    EXPECT_EQ(w.stage.pageManager->CurGameView->PageName, "MenuPage");
}

TEST_F(MainPageTest, ThePauseWindowResumesPlayOrLeavesForTheMenu) {
    w.Deal({"aa", "bb"});
    page().PauseHandle();
    ASSERT_TRUE(page().PauseWinObj);
    page().node().SendMessage("PauseWinCloseHandle", std::string("Resume"));
    EXPECT_FALSE(page().PauseWinObj);
    EXPECT_FALSE(page().isPause);
    EXPECT_TRUE(page().mapSprite->visible());
    page().PauseHandle();
    page().node().SendMessage("PauseWinCloseHandle", std::string("Menu"));
    w.Run(1);
    EXPECT_EQ(w.stage.pageManager->CurGameView->PageName, "MenuPage");
}

TEST_F(MainPageTest, TheNoMoreMovesNoticeClosesByItselfAndItsReshuffleLeavesCrossedPairsAMove) {
    // Once the c's are gone, each pair's ways round run through the other pair, and no exchange of
    // tiles two by two changes that.
    w.Deal({"abcc", "ba"});
    Pair(3, 1, 4, 1);
    EndFlash();
    ASSERT_EQ(page().NoMoreTimes, 1);
    ASSERT_TRUE(page().NomoreObj);
    const engine::Ref<NoMoreLink> notice = page().NomoreObj;
    w.Run(2.5f);
    EXPECT_FALSE(notice);
    // All four tiles have moved, and the search that follows finds a pair, which sets the count of
    // failed searches back to 0.
    ASSERT_EQ(page().sufferNum, 4);
    EXPECT_EQ(page().NoMoreTimes, 0);
    EXPECT_FALSE(page().isPause);
    EXPECT_FALSE(page().isGameEnd);
    // The same four cells still hold two tiles of each kind, and yet there is a move. The crossed
    // block must have become one where equal kinds stand side by side, such as aa over bb.
    EXPECT_TRUE(page().getLink().has_value());
    std::map<int, int> kinds;
    for (const BoardCell& cell : Cells{{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
        ++kinds[page().GetMapXY(cell[0], cell[1])];
        EXPECT_NE(page().GetTile(LinkBoard::FindName(cell[0], cell[1])), nullptr);
    }
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 2}, {1, 2}}));
}

// ---- Pause, shop, free gems ----

TEST_F(MainPageTest, PauseIsRefusedDuringTheFlashAndHaltsPlayOtherwise) {
    w.Deal({"aa", "bb"});
    Pair(1, 1, 2, 1);
    // Pausing here is ignored and not put off: once the flash is over the page has to be asked
    // again.
    page().PauseHandle();
    EXPECT_FALSE(page().isPause);
    EndFlash();
    page().PauseHandle();
    EXPECT_TRUE(page().isPause);
    EXPECT_TRUE(page().gameTimer->_isPause);
    EXPECT_FALSE(page().mapSprite->visible());
    ASSERT_TRUE(w.Touch(1, 2));
    EXPECT_FALSE(page().selectA);
    page().PauseWinCloseHandle("Resume");
    EXPECT_FALSE(page().isPause);
    EXPECT_FALSE(page().gameTimer->_isPause);
    EXPECT_TRUE(page().mapSprite->visible());
}

// ---- The edges of play: windows over the board, flights and strikes across a level's end ----

class PlayEdgeTest : public MainPageTest {
  protected:
    // A press and a release on a control of the page, through the screen.
    void TapOn(const Norvane::Core::Display::DisplayObject& control) {
        const engine::Vec3 at = w.ScreenOf(control.x(), control.y());
        w.world.Press(at.x, at.y);
        w.world.Frames(1);
        w.world.Release(at.x, at.y);
        w.world.Frames(1);
    }
    // Makes the shop available: earn_gem is set and the button is shown.
    void OfferTheShop() {
        GameData::getInstance().earn_gem = 1;
        page().ShopButtom->setVisible(true);
    }
    int StoredBest() {
        GameData& data = GameData::getInstance();
        return data.getHighScore(data.scoreMode_Index);
    }
    // A stored best of 10, beaten and announced by the level's first pair.
    void BeatTheBestMidLevel() {
        GameData& data = GameData::getInstance();
        // The best is set in the stored data and on the page, because the page compares with its
        // own value during play. The 20 points of the first pair then beat the 10.
        data.saveHighSore(data.scoreMode_Index, 10, true);
        page().setLevelHigh(10);
        w.Deal({"aa", "bb"});
        Pair(1, 1, 2, 1);
        // 2.5 seconds are longer than the longest flight of 2, so the points have landed and the
        // page has noticed the record.
        w.Run(2.5f);
        ASSERT_TRUE(page().newRecord);
        // The stored value is still the old one, so the tests that use this can see when the new
        // best is written.
        ASSERT_EQ(StoredBest(), 10);
    }
};

// No control of the page answers a touch under the level-complete, game-over or pause window.
TEST_F(PlayEdgeTest, TheControlsUnderAGameWindowAnswerNoTouch) {
    OfferTheShop();
    GameConfig::GEMNUM = 10;
    // Each entry brings the page to one of the windows from the same board of two tiles.
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"level complete", [&] { Pair(1, 1, 2, 1); }},
        {"game over", [&] { page().timeOutHandle(); }},
        {"pause", [&] { TapOn(*page().PauseObj); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        w.Deal({"aa"});
        end();
        EndFlash();
        ASSERT_TRUE(page().LevelComplete_Obj || page().GameOverWin_Obj || page().PauseWinObj);
        for (const Norvane::Core::Display::SimpleButton* control :
             {page().ShopButtom.get(), page().Search_Button.get(), page().Frush_Button.get(),
              page().PauseObj.get()}) {
            TapOn(*control);
        }
        EXPECT_FALSE(page().ShopObj);
        EXPECT_EQ(GameConfig::GEMNUM, 10);
        EXPECT_FALSE(page()._isHint);
        // The window goes without handing over, so that the next case starts on the same page.
        for (WindowsBase* window : {static_cast<WindowsBase*>(page().LevelComplete_Obj.get()),
                                    static_cast<WindowsBase*>(page().GameOverWin_Obj.get()),
                                    static_cast<WindowsBase*>(page().PauseWinObj.get())}) {
            // One of the three windows is open in each case, so the other two pointers are null.
            if (window != nullptr) {
                window->Dispose();
            }
        }
        // The disposed window is gone after this frame, before the next case deals its board.
        w.world.Frames(1);
    }
}

// The shop, like pause, is refused once the level has ended: clearing a level and pressing the shop
// under the level-complete window no longer lets its closing restart the bar into a game over.
TEST_F(PlayEdgeTest, TheShopIsRefusedOnceTheLevelHasEnded) {
    OfferTheShop();
    w.Deal({"aa"});
    Pair(1, 1, 2, 1);
    EndFlash();
    ASSERT_TRUE(page().LevelComplete_Obj);
    TapOn(*page().ShopButtom);
    // The shop is asked for by its button and by a direct call, so the refusal has to sit in the
    // handler as well as in the touch rules.
    page().ShowShopWin();
    EXPECT_FALSE(page().ShopObj);
    // Closing a shop that never opened must not start the timer again. Half a second is then left
    // and two seconds are run, so a running bar would bring a game over on top of the finished
    // level.
    page().CloseShopWin("close");
    EXPECT_TRUE(page().gameTimer->_isPause);
    w.SetTimeLeft(0.5f);
    w.Run(2);
    EXPECT_FALSE(page().GameOverWin_Obj);
    EXPECT_TRUE(page().LevelComplete_Obj);

    page().node().SendMessage("LevelComplete_Out");
    w.Deal({"aa", "bb"});
    page().timeOutHandle();
    ASSERT_TRUE(page().GameOverWin_Obj);
    page().ShowShopWin();
    EXPECT_FALSE(page().ShopObj);
}

TEST_F(PlayEdgeTest, PointsStillFlyingWhenTheLevelEndsAreCredited) {
    w.Deal({"aa"});
    Pair(1, 1, 2, 1);
    EndFlash();
    ASSERT_TRUE(page().LevelComplete_Obj);
    const int earned = page().tmpScore;
    ASSERT_LT(page().score(), earned);  // the pair's flights are still in the air
    page().node().SendMessage("LevelComplete_Out");
    // Leaving the level credits the flying points at once instead of losing them with the old
    // board.
    EXPECT_EQ(page().score(), earned);

    w.Deal({"aa", "bb"});
    Pair(1, 1, 2, 1);
    page().timeOutHandle();
    EndFlash();
    ASSERT_TRUE(page().GameOverWin_Obj);
    EXPECT_EQ(page().score(), page().tmpScore);
    // Three seconds are longer than any flight. If one had been credited at the end and still
    // landed later, score() would now be above tmpScore.
    w.Run(3);
    EXPECT_EQ(page().score(), page().tmpScore);  // and nothing is credited twice
}

// A best beaten mid-level is stored when the run ends, by a game over or by leaving for the menu.
TEST_F(PlayEdgeTest, ABestBeatenMidLevelIsKeptAtTheGameOver) {
    BeatTheBestMidLevel();
    page().timeOutHandle();
    ASSERT_TRUE(page().GameOverWin_Obj);
    EXPECT_EQ(StoredBest(), page().tmpScore);
}

TEST_F(PlayEdgeTest, ABestBeatenMidLevelIsKeptWhenThePlayerLeavesForTheMenu) {
    BeatTheBestMidLevel();
    const int earned = page().tmpScore;
    page().PauseHandle();
    page().PauseWinCloseHandle("Menu");
    EXPECT_EQ(StoredBest(), earned);
}

class StrikeTest : public PlayEdgeTest {
  protected:
    // Drags the hammer onto a tile and lets go: the strike lands a moment later.
    void StrikeAt(const Tile& tile) {
        const HammerScript& hammer = *page().Humer_Button;
        const engine::Vec3 from = w.ScreenOf(hammer.x(), hammer.y());
        const engine::Vec3 to = w.ScreenOf(tile.x(), tile.y());
        w.world.Press(from.x, from.y);
        w.world.Frames(1);
        w.world.Move(to.x, to.y);
        w.world.Frames(1);
        w.world.Release(to.x, to.y);
        w.world.Frames(1);
        // The hammer is still there after the release, so the strike is on its way and has not
        // landed. The tests below act in this gap.
        ASSERT_TRUE(page().Humer_Button->HammerSelectObj);
    }
};

TEST_F(StrikeTest, PauseIsRefusedWhileAStrikeIsOnItsWay) {
    GameConfig::GEMNUM = 3;
    w.Deal({"a.a"});
    StrikeAt(w.At(1, 1));
    TapOn(*page().PauseObj);
    EXPECT_FALSE(page().PauseWinObj);
    w.Run(1);
    // The strike takes both tiles and ends the level. A pause window let in during the gap would
    // be open together with this one.
    ASSERT_TRUE(page().LevelComplete_Obj);
    EXPECT_FALSE(page().PauseWinObj);
}

TEST_F(StrikeTest, AStrikeLandingAfterATimeOutRemovesNothingAndGivesItsGemBack) {
    GameConfig::GEMNUM = 3;
    w.Deal({"a.a"});
    StrikeAt(w.At(1, 1));
    EXPECT_EQ(GameConfig::GEMNUM, 2);
    // The time runs out between the release and the landing. The strike then finds the level over,
    // leaves both tiles alone and returns the gem: 3, then 2, then 3 again.
    page().timeOutHandle();
    ASSERT_TRUE(page().GameOverWin_Obj);
    w.Run(1);
    EXPECT_FALSE(page().LevelComplete_Obj);
    EXPECT_EQ(page().endCount, 2);
    EXPECT_EQ(GameConfig::GEMNUM, 3);
    EXPECT_FALSE(page()._hammer_in_hand);
}

// After a hammer removal the page looks for a pair as after a link: the crossed block it leaves has
// none, so the notice opens, and a hint pair that the hammer took is not charged for.
TEST_F(StrikeTest, AHammerRemovalLeavingNoMoveOpensTheNotice) {
    GameConfig::GEMNUM = 5;
    // The c's are the only move at first. Once the hammer has taken them, the a's and b's stand
    // crossed and no pair is left.
    w.Deal({"ab", "ba", "", "c..c"});
    ASSERT_FALSE(page().NomoreObj);
    StrikeAt(w.At(1, 4));
    // Half a second is enough for the strike to land and too short for the notice to close and
    // reshuffle the board.
    w.Run(0.5f);
    EXPECT_EQ(page().endCount, 4);
    EXPECT_TRUE(page().NomoreObj);
    EXPECT_EQ(page().NoMoreTimes, 1);
}

TEST_F(PlayEdgeTest, AHintThatCanLightNothingIsNotCharged) {
    GameConfig::GEMNUM = 5;
    w.Deal({"aa", "", "bb"});
    // The board has pairs, but the remembered cell is empty. The tiles have to be found before the
    // gem is taken, so neither the charge nor the log entry happens.
    page().hintA = BoardCell{5, 5};  // a cell the pair has left
    page().SearchHandle();
    EXPECT_EQ(GameConfig::GEMNUM, 5);
    EXPECT_FALSE(page()._isHint);
    EXPECT_EQ(w.LogCount("CreateHint"), 0);
}

// The parameters are the seconds spent away and whether the visit is paid.
class FreeGemTest : public MainPageTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(FreeGemTest, AVisitToThePromotedAppOfMoreThanFifteenSecondsPaysFiveGems) {
    const auto [seconds, paid] = GetParam();
    w.Deal({"aa"});
    GameConfig::GEMNUM = 3;
    GameData::getInstance().earn_gem = 1;
    page().ShopButtom->setVisible(true);
    page().ShowShopWin();
    EXPECT_TRUE(page().isPause);
    ASSERT_TRUE(page().ShopObj);
    // Closing with "app" instead of "close" opens the offer, and play resumes in both cases.
    page().node().SendMessage("CloseShopWin", std::string("app"));
    EXPECT_FALSE(page().ShopObj);
    EXPECT_FALSE(page().isPause);
    EXPECT_TRUE(GameConfig::openEarn);
    w.world.scene.RaiseApplicationPause(true);
    EXPECT_TRUE(GameConfig::canEarn);
    // The time away is measured by the calendar and not by frames, so the visit is made by moving
    // the calendar between the two pause signals.
    w.world.calendar.Advance(seconds);
    w.world.scene.RaiseApplicationPause(false);
    EXPECT_FALSE(GameConfig::openEarn);
    // A paid visit gives 3 + 5 = 8 gems and takes the shop button away. An unpaid one leaves the
    // button but still ends the offer, so a new visit has to start from the shop.
    EXPECT_EQ(GameConfig::GEMNUM, paid ? 8 : 3);
    EXPECT_EQ(page().ShopButtom->visible(), !paid);
    EXPECT_EQ(publicMethods::ReadRawIntPrefs(PreferenceKey::LastEarnTimes),
              paid ? publicMethods::GetTimes() : 0);
}

// 15 and 16 seconds stand on either side of the limit, which is not itself enough. 600 shows that
// a long stay pays the same five gems.
INSTANTIATE_TEST_SUITE_P(Visits, FreeGemTest,
                         ::testing::Values(std::pair{15, false}, std::pair{16, true}, std::pair{600, true}));

}  // namespace
}  // namespace boardgametest
