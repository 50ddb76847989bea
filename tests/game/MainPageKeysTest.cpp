#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "engine/input/Key.h"
#include "engine/input/KeyQueue.h"
#include "game/BoardCursor.h"
#include "game/HammerScript.h"
#include "game/MainPage.h"
#include "services/GameData.h"
#include "tests/game/GamePageWorld.h"

namespace boardgametest {
namespace {

using engine::Key;

// The game page in play, driven by key presses through the scene, the stage and its router, as the
// desktop's keys reach it.
class MainPageKeysTest : public ::testing::Test {
  protected:
    MainPageKeysTest() { w.Open(); }

    MainPage& page() { return *w.page; }
    void Press(std::initializer_list<Key> keys) {
        for (const Key key : keys) {
            w.world.scene.keys().Push(key);
            w.world.Frames(1);
        }
    }
    BoardCell CursorCell() {
        const BoardCursor& cursor = *page().CursorObj;
        return {cursor.xIndex(), cursor.yIndex()};
    }
    // A release on a button of the page, as a click makes it.
    void Click(const Norvane::Core::Display::DisplayObject& button) {
        const engine::Vec3 at = w.ScreenOf(button.x(), button.y());
        w.world.Press(at.x, at.y);
        w.world.Frames(1);
        w.world.Release(at.x, at.y);
        w.world.Frames(1);
    }

    GamePageWorld w;
};

TEST_F(MainPageKeysTest, TheCursorAppearsOnTheFirstTileMovesACellAKeyAndStopsAtTheEdges) {
    w.Deal({"", "..a", "", "a"});
    EXPECT_FALSE(page().CursorObj);
    Press({Key::Left});
    ASSERT_TRUE(page().CursorObj);
    EXPECT_EQ(CursorCell(), (BoardCell{3, 2}));
    // It stands where the tile of its cell stands.
    EXPECT_EQ(page().CursorObj->node().position(), w.At(3, 2).node().position());
    EXPECT_TRUE(page().CursorObj->node().activeInHierarchy());

    Press({Key::Left, Key::Left, Key::Left, Key::Up, Key::Up});
    EXPECT_EQ(CursorCell(), (BoardCell{1, 1}));
    // Empty cells are passed over; the far corner holds.
    for (int i = 0; i < 12; ++i) {
        Press({Key::Down, Key::Right});
    }
    EXPECT_EQ(CursorCell(), (BoardCell{GameConfig::xNum, GameConfig::yNum}));
    Press({Key::Up});
    EXPECT_EQ(CursorCell(), (BoardCell{GameConfig::xNum, GameConfig::yNum - 1}));

    // A new board has no cursor until the next cursor key, which finds the selected tile.
    w.Deal({"a", "..b", "a.b"});
    w.world.Frames(1);
    EXPECT_FALSE(page().CursorObj);
    ASSERT_TRUE(w.Touch(3, 3));
    Press({Key::Right});
    EXPECT_EQ(CursorCell(), (BoardCell{3, 3}));
}

TEST_F(MainPageKeysTest, EnterTouchesTheTileUnderTheCursorAsATapDoes) {
    w.Deal({"a..a", "bb"});
    // The first Enter only shows the cursor.
    Press({Key::Enter});
    EXPECT_FALSE(page().selectA);
    Press({Key::Enter});
    EXPECT_EQ(page().selectA.get(), &w.At(1, 1));
    // An empty cell has nothing to touch.
    Press({Key::Right, Key::Enter});
    EXPECT_EQ(page().selectA.get(), &w.At(1, 1));
    // The same tile again is a wrong pair, as a second tap on it is.
    const float before = w.TimeLeft();
    Press({Key::Left, Key::Enter});
    w.world.Frames(2);
    EXPECT_FLOAT_EQ(w.TimeLeft(), before - 0.4f);
    EXPECT_EQ(w.Played("error"), 1);
    Press({Key::Right, Key::Right, Key::Right, Key::Enter});
    EXPECT_EQ(page().endCount, 2);
    EXPECT_EQ(page().tmpScore, 20);
    EXPECT_TRUE(page().isFlashing());
    // During the flash the touch is refused, as a tap is.
    Press({Key::Down, Key::Left, Key::Left, Key::Enter});
    EXPECT_FALSE(page().selectA);
}

TEST_F(MainPageKeysTest, TheHintKeyIsTheHintButtonAndIsRefusedWhileTheHintIsLit) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"the key", [&] { Press({Key::H}); }},
        {"the button", [&] { Click(*page().Search_Button); }},
    };
    for (const auto& [name, useHint] : ways) {
        SCOPED_TRACE(name);
        w.Deal({"a.b", "", "", "b.a"}, 100);
        GameConfig::GEMNUM = 5;
        w.world.backend.ClearAudio();
        useHint();
        EXPECT_EQ(GameConfig::GEMNUM, 4);
        EXPECT_TRUE(page()._isHint);
        EXPECT_TRUE(w.At(1, 1).Selected());
        EXPECT_FLOAT_EQ(w.TimeLeft(), 101);
        w.Run(0.5f);
        useHint();
        EXPECT_EQ(GameConfig::GEMNUM, 4);
        EXPECT_EQ(w.Played("hint"), 1);
        EXPECT_FLOAT_EQ(w.TimeLeft(), 101);
        page().clearHint();
    }
}

TEST_F(MainPageKeysTest, ThePauseKeysAreRefusedDuringTheFlashAndEscapeResumes) {
    for (const Key pause : {Key::P, Key::Escape}) {
        SCOPED_TRACE(std::string(engine::KeyName(pause)));
        w.Deal({"aa", "bb"});
        ASSERT_TRUE(w.Touch(1, 1));
        ASSERT_TRUE(w.Touch(2, 1));
        Press({pause});
        EXPECT_FALSE(page().PauseWinObj);
        EXPECT_FALSE(page().isPause);
        w.Run(0.25f);
        Press({pause});
        ASSERT_TRUE(page().PauseWinObj);
        EXPECT_TRUE(page().isPause);
        EXPECT_FALSE(page().mapSprite->visible());
        // The window has the keys: the page's stay put and, until its buttons show, so does Escape.
        GameConfig::GEMNUM = 5;
        Press({Key::H, Key::R, Key::M, Key::Escape});
        EXPECT_EQ(GameConfig::GEMNUM, 5);
        EXPECT_TRUE(GameData::getInstance().music);
        EXPECT_TRUE(page().PauseWinObj);
        w.Run(2);
        Press({Key::P});
        EXPECT_TRUE(page().isPause);
        Press({Key::Escape});
        w.Run(1);
        EXPECT_FALSE(page().PauseWinObj);
        EXPECT_FALSE(page().isPause);
        EXPECT_TRUE(page().mapSprite->visible());
    }
}

TEST_F(MainPageKeysTest, XTakesTheHammerForItsGemAndEnterOrXDropsItOnTheCursorsTile) {
    for (const Key drop : {Key::Enter, Key::X}) {
        SCOPED_TRACE(std::string(engine::KeyName(drop)));
        w.Deal({"ab", "ba", "bb"});
        w.world.Frames(1);  // the old board goes at the end of a frame
        GameConfig::GEMNUM = 3;
        Press({Key::X});
        EXPECT_EQ(GameConfig::GEMNUM, 2);
        EXPECT_TRUE(page()._hammer_in_hand);
        const HammerScript& hammer = *page().Humer_Button;
        ASSERT_TRUE(hammer.HammerSelectObj);
        // The hammer follows the cursor, held as under the pointer.
        const float heldX = hammer.HammerSelectObj->node().position().x;
        Press({Key::Right});
        EXPECT_NEAR(hammer.HammerSelectObj->node().position().x - heldX, GameConfig::tileWidth / 100.0f,
                    1e-4f);
        // Touches wait while the hammer is in hand.
        Press({Key::Left, Key::Enter == drop ? Key::H : Key::R});
        EXPECT_EQ(GameConfig::GEMNUM, 2);
        Press({drop});
        EXPECT_EQ(hammer.tmpTile.get(), &w.At(1, 1));
        // Escape does not call back a strike on its way.
        Press({Key::Escape});
        EXPECT_EQ(GameConfig::GEMNUM, 2);
        w.Run(1);
        EXPECT_FALSE(page()._hammer_in_hand);
        EXPECT_EQ(page().endCount, 4);
        EXPECT_EQ(page().GetMapXY(1, 1), -1);
        EXPECT_EQ(page().GetMapXY(2, 2), -1);
        EXPECT_EQ(w.Played("hammer"), 1);
        w.world.backend.ClearAudio();
    }
}

TEST_F(MainPageKeysTest, EscapePutsAHeldHammerBackAndAnEmptyCellGivesTheGemBack) {
    w.Deal({"a.a", "b.b"});
    GameConfig::GEMNUM = 3;
    Press({Key::X, Key::Escape});
    EXPECT_EQ(GameConfig::GEMNUM, 3);
    EXPECT_FALSE(page()._hammer_in_hand);
    EXPECT_FALSE(page().Humer_Button->HammerSelectObj);
    EXPECT_FALSE(page().PauseWinObj);

    Press({Key::Right, Key::X, Key::Enter});
    EXPECT_EQ(GameConfig::GEMNUM, 3);
    EXPECT_FALSE(page()._hammer_in_hand);
    EXPECT_EQ(page().endCount, 4);

    // Without the gem the hammer key is refused as the button is: the tip says why.
    GameConfig::GEMNUM = 0;
    Press({Key::X});
    EXPECT_FALSE(page()._hammer_in_hand);
    EXPECT_TRUE(WindowsBase::ContainWindow(PageInterface::kTipWindowId));
}

TEST_F(MainPageKeysTest, EnterPressesNextLevelOnTheLevelCompleteWindowOnceItsButtonsShow) {
    w.Deal({"a", "a"});
    Press({Key::Down, Key::Enter, Key::Down, Key::Enter});
    w.Run(0.3f);
    ASSERT_TRUE(page().LevelComplete_Obj);
    const int level = page().level();
    w.Run(2);
    Press({Key::Enter});
    w.Run(1);
    EXPECT_FALSE(page().LevelComplete_Obj);
    EXPECT_EQ(page().level(), level + 1);
}

TEST_F(MainPageKeysTest, ReshuffleMusicAndSoundKeys) {
    w.Deal({"ab", "", "ba"});
    GameConfig::GEMNUM = 2;
    Press({Key::R});
    EXPECT_EQ(GameConfig::GEMNUM, 0);
    EXPECT_FALSE(page().mapData.has_value());

    GameData& data = GameData::getInstance();
    ASSERT_TRUE(data.music);
    ASSERT_TRUE(data.sound);
    Press({Key::M});
    EXPECT_FALSE(data.music);
    EXPECT_TRUE(data.sound);
    Press({Key::S, Key::M});
    EXPECT_TRUE(data.music);
    EXPECT_FALSE(data.sound);
}

}  // namespace
}  // namespace boardgametest
