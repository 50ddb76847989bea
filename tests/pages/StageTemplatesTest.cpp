#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "config/GameConfig.h"
#include "content/LevelSelectTemplates.h"
#include "content/StageTemplates.h"
#include "core/display/CoordinateSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameOutput.h"
#include "pages/PageEffectsManager.h"
#include "pages/Popup.h"
#include "pages/RunState.h"
#include "pages/Tip.h"
#include "pages/WindowsBase.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "services/PreferenceKey.h"
#include "services/publicMethods.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempFolder.h"

namespace {

class GameFlow : public testing::Test {
  protected:
    GameFlow() { RunState::Reset(); }
    ~GameFlow() override { RunState::Reset(); }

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

// The page backgrounds of `atlas` (the pictures or their surrounds) drawn in the last frame, left to
// right.
std::vector<engine::SpriteDraw> PageBackgrounds(const HeadlessWorld& run, const std::string& atlas) {
    std::vector<engine::SpriteDraw> backgrounds;
    for (const engine::DrawItem* item : run.backend.lastFrame().Sprites()) {
        const auto& sprite = std::get<engine::SpriteDraw>(item->shape);
        if (sprite.atlas == atlas) {
            backgrounds.push_back(sprite);
        }
    }
    std::sort(backgrounds.begin(), backgrounds.end(),
              [](const engine::SpriteDraw& a, const engine::SpriteDraw& b) {
                  return a.corners[0].x < b.corners[0].x;
              });
    return backgrounds;
}

// Half-way through a slide the two pages stand side by side, one visible screen apart, and no seam
// may show between them on screens that place their shared edge between pixels: their surrounds fill
// the view together and overlap by at least a design unit, and no background samples its art so close
// to its region's edge that the filtering mixes in the atlas's clear padding, a dark fringe over the
// other page. Every slide is caught there, on to a page and back, to a shell and to the game, on a
// screen of the design's shape, a taller one and a wider one.
TEST_F(GameFlow, MidSlideThePagesBackgroundsOverlapWithoutADarkEdge) {
    struct Screen {
        int width;
        int height;
    };
    struct Slide {
        const char* to;
        int page;
        bool back;
    };
    constexpr float kDesignUnit = 0.01f;
    engine::AtlasCatalog catalog;
    ASSERT_TRUE(catalog.Load(TWINPAWS_ASSETS_DIR));
    for (const Screen screen : {Screen{480, 800}, Screen{1080, 2400}, Screen{800, 480}, Screen{1920, 1080}}) {
        RunState::Reset();
        HeadlessWorld run(screen.width, screen.height);
        GameStage& game = content::StageTemplates::BuildGame(run.scene, data);
        run.Frames(30);
        for (const Slide slide : {Slide{"HelpPage", GameConfig::HELP_INDEX, false},
                                  Slide{"MenuPage", GameConfig::MENU_INDEX, true},
                                  Slide{"MainPage", GameConfig::MAIN_INDEX, false}}) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " to " +
                         slide.to);
            if (slide.back) {
                game.BackToPage(slide.page);
            } else {
                game.GoToPage(slide.page);
            }
            run.Frames(15);
            const std::vector<engine::SpriteDraw> pictures = PageBackgrounds(run, "pages");
            const std::vector<engine::SpriteDraw> surrounds = PageBackgrounds(run, "surrounds");
            // On a wide screen the picture of a page one screen away can lie wholly beyond the view,
            // and what cannot show is not drawn; both surrounds reach into the view.
            ASSERT_GE(pictures.size(), 1U);
            ASSERT_LE(pictures.size(), 2U);
            ASSERT_EQ(surrounds.size(), 2U);
            EXPECT_GE(surrounds[0].corners[1].x - surrounds[1].corners[0].x, kDesignUnit - 1e-5f);
            const engine::Rect view = run.scene.mainCamera()->WorldView();
            EXPECT_LE(surrounds[0].corners[0].x, view.x);
            EXPECT_GE(surrounds[1].corners[1].x, view.right());
            for (const engine::SpriteDraw& surround : surrounds) {
                EXPECT_LE(surround.corners[0].y, view.y);
                EXPECT_GE(surround.corners[2].y, view.top());
            }
            std::vector<engine::SpriteDraw> backgrounds = pictures;
            backgrounds.insert(backgrounds.end(), surrounds.begin(), surrounds.end());
            for (const engine::SpriteDraw& background : backgrounds) {
                const engine::AtlasRegion* region =
                    catalog.Find(background.atlas.str(), background.region.str());
                ASSERT_NE(region, nullptr) << background.region;
                const auto width = static_cast<float>(region->width);
                const auto height = static_cast<float>(region->height);
                EXPECT_GE(std::min(background.u0, 1 - background.u1) * width, 0.5f) << background.region;
                EXPECT_GE(std::min(background.v0, 1 - background.v1) * height, 0.5f) << background.region;
            }
            run.Frames(30);
            ASSERT_EQ(game.pageManager->CurGameView->PageName, slide.to);
        }
    }
}

// A popup of a title, a message and a closing button on the current page.
Popup& OpenPopupOn(Stage& stage, PageInterface& page) {
    Popup* popup = stage.GetInstantiateObject("PopAd")->GetComponent<Popup>();
    page.addChild(popup, false);
    page.PopupObj = popup;
    popup->Init({{poppara::kTitle, 0, std::nullopt, std::nullopt},
                 {poppara::kMessage, 0, std::nullopt, std::nullopt},
                 {poppara::kBottomButton, 0, "close", std::nullopt}});
    return *popup;
}

TEST_F(GameFlow, AToastAndAPopupAreDrawnAboveThePageAtTheScreensCentre) {
    world.Frames(30);
    PageInterface* menu = stage.pageManager->CurGameView.get();
    menu->ShowTip("font2", "hello from the menu");
    world.Frames(10);
    EXPECT_TRUE(WindowsBase::ContainWindow(Norvane::Core::Window::Tip::WindowId));
    OpenPopupOn(stage, *menu);
    world.Frames(60);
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

int LogCount(const HeadlessWorld& world, const std::string& text) {
    const std::vector<std::string> lines = world.log.Texts();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

// Under an open popup no button of the page answers, wherever the tap lands and even while the
// popup's own button waits after a press: its one press closes it once, and its id comes back.
TEST_F(GameFlow, APopupHoldsBackTouchesOnEveryPageBelowIt) {
    struct Case {
        int page;
        const char* name;
        // A design point of a button of that page.
        float x;
        float y;
    };
    world.Frames(1);
    for (const Case c : {Case{GameConfig::MENU_INDEX, "MenuPage", 240, 520},
                         Case{GameConfig::HELP_INDEX, "HelpPage", 330, 634},
                         Case{GameConfig::HIGH_INDEX, "HighPage", 240, 680},
                         Case{GameConfig::MAIN_INDEX, "MainPage", 30, 28}}) {
        SCOPED_TRACE(c.name);
        if (Current() != c.name) {
            stage.GoToPage(c.page);
            world.Frames(200);  // the slide, and on the game page the level tip too
        }
        ASSERT_EQ(Current(), c.name);
        PageInterface* page = stage.pageManager->CurGameView.get();
        OpenPopupOn(stage, *page);
        const auto buttonSounds = [&] {
            const std::vector<std::string> played = world.backend.PlayedClips();
            return std::count(played.begin(), played.end(), "button");
        };
        const auto soundsBefore = buttonSounds();
        Tap(c.x, c.y);
        world.Frames(2);
        Tap(c.x, c.y);
        world.Frames(40);
        EXPECT_EQ(Current(), c.name);
        EXPECT_EQ(buttonSounds(), soundsBefore);
        ASSERT_TRUE(page->PopupObj);
        EXPECT_EQ(WindowsBase::FreeIds().size(), 19U);

        const auto& button =
            std::get<engine::SpriteDraw>(world.backend.lastFrame().FindByNode("ButtonBG")->shape);
        const float x = (button.corners[0].x + button.corners[2].x) / 2;
        const float y = (button.corners[0].y + button.corners[2].y) / 2;
        const int closedBefore = LogCount(world, "popup closed by \"close\"");
        world.TapWorld(x, y);
        world.Frames(2);
        world.TapWorld(x, y);
        world.Frames(60);
        EXPECT_EQ(LogCount(world, "popup closed by \"close\""), closedBefore + 1);
        EXPECT_FALSE(page->PopupObj);
        EXPECT_EQ(Current(), c.name);
        EXPECT_EQ(WindowsBase::FreeIds().size(), 20U);
    }
}

// Windows still open when their page is left give their ids back with the page: later toasts show.
TEST_F(GameFlow, WindowsLeftOpenAcrossAPageChangeGiveTheirIdsBack) {
    world.Frames(30);
    stage.pageManager->CurGameView->ShowTip("font2", "hello from the menu");
    world.Frames(5);
    OpenPopupOn(stage, *stage.pageManager->CurGameView);
    world.Frames(5);
    ASSERT_TRUE(WindowsBase::ContainWindow(Norvane::Core::Window::Tip::WindowId));
    ASSERT_EQ(WindowsBase::FreeIds().size(), 19U);
    stage.GoToPage(GameConfig::MAIN_INDEX);
    world.Frames(40);
    ASSERT_EQ(Current(), "MainPage");
    EXPECT_FALSE(WindowsBase::ContainWindow(Norvane::Core::Window::Tip::WindowId));
    EXPECT_EQ(WindowsBase::FreeIds().size(), 19U);  // the game page's level tip holds one

    PageInterface* game = stage.pageManager->CurGameView.get();
    game->ShowTip("font2", "diamond is not enough");
    world.Frames(5);
    EXPECT_TRUE(WindowsBase::ContainWindow(Norvane::Core::Window::Tip::WindowId));
    OpenPopupOn(stage, *game);
    stage.BackToPage(GameConfig::MENU_INDEX);
    world.Frames(40);
    ASSERT_EQ(Current(), "MenuPage");
    EXPECT_FALSE(WindowsBase::ContainWindow(Norvane::Core::Window::Tip::WindowId));
    EXPECT_EQ(WindowsBase::FreeIds().size(), 20U);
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
        RunState::Reset();
    }
}

TEST(DemoStage, StartsOnTheLevelSelectOnProgressItNeverStores) {
    RunState::Reset();
    TempFolder place;
    engine::PreferenceStore preferences(place.path() / "preferences.db");
    publicMethods::Attach(&preferences, nullptr);
    {
        const engine::DataFolder folder(place.path());
        HeadlessWorld run;
        GameStage& stage = content::StageTemplates::BuildDemo(run.scene, folder);
        run.Frames(5);
        PageInterface* page = stage.pageManager->CurGameView.get();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->PageName, "LevelPage");
        GameData& data = GameData::getInstance();
        EXPECT_EQ(data.getStarOfLevel(2), 2);
        EXPECT_EQ(data.getScoreOflevel(1), 125);
        EXPECT_LT(LevelConfig::unlock_level, content::LevelSelectTemplates::kLevelsPerPage);
        EXPECT_EQ(LevelConfig::mapLength,
                  content::LevelSelectTemplates::kPages * content::LevelSelectTemplates::kLevelsPerPage);
        // The current level's thumbnail starts its level.
        const auto at = content::LevelSelectTemplates::LevelPoint(LevelConfig::current_level);
        ASSERT_TRUE(at);
        using Norvane::Core::Display::CoordinateSystem;
        run.TapWorld(CoordinateSystem::FlashXToEngineX(at->x) / 100,
                     CoordinateSystem::FlashYToEngineY(at->y) / 100);
        run.Frames(60);
        EXPECT_EQ(stage.pageManager->CurGameView->PageName, "MainPage");
        run.Frames(60);
    }
    EXPECT_FALSE(preferences.HasKey(PreferenceKey::levelStarString));
    EXPECT_FALSE(preferences.HasKey(PreferenceKey::levelScoreString));
    publicMethods::Attach(nullptr, nullptr);
    RunState::Reset();
}

}  // namespace
