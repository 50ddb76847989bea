#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <variant>

#include "content/StageTemplates.h"
#include "core/display/CoordinateSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/FrameOutput.h"
#include "pages/PageEffectsManager.h"
#include "pages/Tip.h"
#include "pages/WindowsBase.h"
#include "services/GameData.h"
#include "services/publicMethods.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempFolder.h"

namespace {

class GameFlow : public testing::Test {
  protected:
    GameFlow() { GameData::ResetForTests(); }
    ~GameFlow() override { GameData::ResetForTests(); }

    std::string Current() const {
        PageInterface* page = stage.pageManager ? stage.pageManager->CurGameView.get() : nullptr;
        return page != nullptr ? page->PageName : "";
    }
    // Taps a design point of the screen.
    void Tap(float x, float y) {
        using Norvane::Core::Display::CoordinateSystem;
        world.TapWorld(CoordinateSystem::FlashXToEngineX(x) / 100,
                       CoordinateSystem::FlashYToEngineY(y) / 100);
    }

    TempFolder folder;
    engine::DataFolder data{folder.path()};
    HeadlessWorld world;
    GameStage& stage = content::StageTemplates::BuildGame(world.scene, data);
};

TEST_F(GameFlow, StartsOnTheMenuShellAndItsButtonsLeadToTheOtherPages) {
    world.Frames(1);
    EXPECT_EQ(Current(), "MenuPage");
    Tap(240, 420);
    world.Frames(40);
    EXPECT_EQ(Current(), "HelpPage");
    const std::vector<std::string> played = world.backend.PlayedClips();
    EXPECT_EQ(std::count(played.begin(), played.end(), "button"), 1);
    Tap(240, 680);
    world.Frames(40);
    EXPECT_EQ(Current(), "MenuPage");
    Tap(240, 330);
    world.Frames(40);
    EXPECT_EQ(Current(), "MainPage");
}

TEST_F(GameFlow, TheMenuShellOpensAToastAndAPopupDrawnAboveThePageAtTheScreensCentre) {
    world.Frames(30);
    Tap(240, 600);
    world.Frames(10);
    EXPECT_TRUE(WindowsBase::ContainWindow(Norvane::Core::Window::Tip::WindowId));
    Tap(240, 690);
    world.Frames(60);
    PageInterface* menu = stage.pageManager->CurGameView.get();
    ASSERT_TRUE(menu->PopupObj);
    const engine::FrameOutput& frame = world.backend.lastFrame();
    const engine::DrawItem* background = frame.FindByNode("Background");
    for (const char* piece : {"wintop", "winButtomButton", "ButtonBG", "center"}) {
        const engine::DrawItem* drawn = frame.FindByNode(piece);
        ASSERT_NE(drawn, nullptr) << piece;
        EXPECT_GT(drawn->layer, background->layer) << piece;
    }
    // The rows hang from the popup's centre: 110 design units left of it, the frame's left edge.
    const auto& top = std::get<engine::SpriteDraw>(frame.FindByNode("wintop")->shape);
    EXPECT_NEAR(top.corners[0].x, -1.1f, 1e-4f);
    // Its closing button closes it.
    const auto& button = std::get<engine::SpriteDraw>(frame.FindByNode("ButtonBG")->shape);
    world.TapWorld((button.corners[0].x + button.corners[2].x) / 2,
                   (button.corners[0].y + button.corners[2].y) / 2);
    world.Frames(60);
    EXPECT_FALSE(menu->PopupObj);
}

TEST_F(GameFlow, TheMenuSaysSoWhenProgressWillNotBeKept) {
    struct Case {
        bool writable;
        bool toast;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        TempFolder place;
        if (!c.writable) {
            std::filesystem::create_directories(place.path() / "preferences.db");  // cannot be opened
        }
        engine::PreferenceStore preferences(place.path() / "preferences.db");
        ASSERT_EQ(preferences.persistent(), c.writable);
        publicMethods::Attach(&preferences, nullptr);
        HeadlessWorld run;
        content::StageTemplates::BuildGame(run.scene, data);
        run.Frames(5);
        EXPECT_EQ(WindowsBase::ContainWindow(Norvane::Core::Window::Tip::WindowId), c.toast);
        run.Frames(200);
        publicMethods::Attach(nullptr, nullptr);
        GameData::ResetForTests();
    }
}

}  // namespace
