#include <gtest/gtest.h>

#include <algorithm>

#include "content/StageTemplates.h"
#include "core/display/CoordinateSystem.h"
#include "engine/platform/DataFolder.h"
#include "pages/PageEffectsManager.h"
#include "services/GameData.h"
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

TEST_F(GameFlow, StartsOnTheMenuShellAndItsButtonsMoveBetweenTheShells) {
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
    EXPECT_EQ(Current(), "GamePage");
}

}  // namespace
