// The game page's play trace: a level played through the page's own operations writes a trace that
// the rule checker, which never uses the game's code, finds in order.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/render/Camera.h"
#include "game/PlayTrace.h"
#include "tests/game/GamePageWorld.h"
#include "tools/trace_check/TraceChecker.h"

namespace boardgametest {
namespace {

int Count(const std::map<std::string, int>& counts, const std::string& event) {
    const auto found = counts.find(event);
    return found != counts.end() ? found->second : 0;
}

class MainPageTraceTest : public ::testing::Test {
  protected:
    MainPageTraceTest() { MainPage::TraceOn(w.stage, &trace); }

    std::string Written() const {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Plays the hint pair until the level ends, and lets a stuck board's notice reshuffle it.
    void PlayByHints(MainPage& page) {
        for (int step = 0; step < 2000 && page.endCount > 0 && !page.isGameEnd; ++step) {
            if (!page.isPlay() || page.isPause || !page.hintA || !page.hintB) {
                w.Run(0.05f);
                continue;
            }
            const BoardCell a = *page.hintA;
            const BoardCell b = *page.hintB;
            page.selectTile(page.GetTile(LinkBoard::FindName(a[0], a[1])));
            page.selectTile(page.GetTile(LinkBoard::FindName(b[0], b[1])));
            w.Run(0.25f);
        }
        w.Run(0.5f);
    }

    GamePageWorld w;
    std::string path = (w.folder.path() / "play.jsonl").string();
    PlayTrace trace{path};
};

TEST_F(MainPageTraceTest, ALevelPlayedWithWrongPairsAndToolsWritesATraceThatKeepsTheRules) {
    // The store has been read at start; the page deals its level with these gems.
    w.world.Frames(1);
    GameConfig::GEMNUM = 4;
    MainPage& page = w.Open();
    page.LevelTipCloseHandle();
    // A wrong pair of each sort, the hint and a reshuffle, then the level played out.
    const BoardCell a = *page.hintA;
    Tile* first = page.GetTile(LinkBoard::FindName(a[0], a[1]));
    page.selectTile(first);
    page.selectTile(first);
    for (const auto& [name, tile] : *page.TileMap) {
        if (tile && tile->Type != first->Type) {
            page.selectTile(tile.get());
            break;
        }
    }
    page.SearchHandle();
    page.clearHint();
    page.FrushBoard();
    w.Run(1.5f);
    PlayByHints(page);

    TraceChecker checker;
    checker.CheckAll(Written());
    EXPECT_TRUE(checker.problems().empty()) << ::testing::PrintToString(checker.problems());
    const std::map<std::string, int>& counts = checker.counts();
    EXPECT_EQ(counts.at("level"), 1);
    EXPECT_GE(counts.at("link"), 1);
    EXPECT_EQ(counts.at("wrong"), 2);
    EXPECT_EQ(counts.at("tool"), 2);
    EXPECT_GE(counts.at("reshuffle"), 1);
    EXPECT_GE(counts.at("timer"), 3);
    EXPECT_EQ(Count(counts, "clear") + Count(counts, "gameover"), 1);
    EXPECT_EQ(w.LogCount("the board and the tiles on screen disagree"), 0);
}

TEST_F(MainPageTraceTest, TwoLevelsPlayedOneAfterTheOtherThroughTheLevelCompleteWindow) {
    MainPage& page = w.Open();
    w.Run(2.5f);
    ASSERT_TRUE(page.isPlay());
    PlayByHints(page);
    ASSERT_TRUE(page.LevelComplete_Obj);
    const int carried = page.tmpScore;
    // The window reveals its buttons a second after it is in, or after its interstitial's wait.
    w.Run(2.5f);
    const engine::Vec3 button =
        w.world.scene.mainCamera()->WorldToScreenPoint(page.LevelComplete_Obj->NextLevel->node().position());
    w.world.Press(button.x, button.y);
    w.world.Frames(1);
    w.world.Release(button.x, button.y);
    w.Run(1);
    EXPECT_FALSE(page.LevelComplete_Obj);
    EXPECT_EQ(page.level(), 2);
    EXPECT_EQ(page.tmpScore, carried);
    w.Run(2.5f);
    PlayByHints(page);

    TraceChecker checker;
    checker.CheckAll(Written());
    EXPECT_TRUE(checker.problems().empty()) << ::testing::PrintToString(checker.problems());
    EXPECT_EQ(checker.counts().at("level"), 2);
    EXPECT_EQ(Count(checker.counts(), "clear"), 2);
}

TEST_F(MainPageTraceTest, ABoardWrittenWhileItsTilesDisagreeWithItIsLogged) {
    w.Open();
    w.Deal({"aabb", "bbaa"});
    w.page->reflash();
    while (w.page->sufferNum == 0) {
        w.world.Frames(1);
    }
    // A tile that has landed changes its kind behind the board's back.
    Tile* landed = nullptr;
    for (const auto& [name, tile] : *w.page->TileMap) {
        landed = tile.get();
    }
    ASSERT_NE(landed, nullptr);
    landed->Type = 9;
    w.Run(1);
    ASSERT_EQ(w.page->sufferNum, 8);
    EXPECT_EQ(w.LogCount("the board and the tiles on screen disagree"), 1);
    EXPECT_NE(Written().find("\"ev\":\"reshuffle\""), std::string::npos);
}

}  // namespace
}  // namespace boardgametest
