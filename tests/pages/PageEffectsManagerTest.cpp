/*
 * Checks how the stage changes pages: the order of page operations, where the arriving page waits,
 * how the camera slides and what is left afterwards. Each test drives a PageFlowWorld whose
 * recording pages write to a shared journal, then compares that journal with the positions of page
 * and camera at chosen moments. The arriving page becomes current and is initialized at once,
 * while disposing the old page and showing the new one wait for the end of the slide. Tests run
 * one frame first, because the stage starts in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "core/display/CoordinateSystem.h"
#include "engine/scene/NodeTween.h"
#include "pages/PageEffectsManager.h"
#include "services/GameData.h"
#include "tests/pages/PageFlowWorld.h"
#include "tests/support/CaseName.h"

using Norvane::Core::Display::CoordinateSystem;
using pagestest::PageFlowWorld;

namespace {

// Matches a whole entry, not a part of one, so names must be given as "Page.Operation".
bool Journaled(const std::string& entry) {
    const auto& j = PageFlowWorld::journal;
    return std::find(j.begin(), j.end(), entry) != j.end();
}

struct SlideCase {
    const char* name;
    int screenMode;
    bool forward;
    float seconds;

    friend void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }
};

class PageSlide : public testing::TestWithParam<SlideCase> {};

// Forward from the menu to the help page, or back from the help page to the menu.
TEST_P(PageSlide, DisposesTheOldPageOnlyWhenTheSlideEnds) {
    const SlideCase& c = GetParam();
    PageFlowWorld w;
    w.world.Frames(1);
    const bool portrait = c.screenMode == Constant::PORTRAIR;
    GameData::getInstance().setScreenMode(c.screenMode);
    // Going back needs the help page open first. One second outlasts the slide of either screen
    // mode, so that change is complete before the journal is cleared.
    if (!c.forward) {
        w.stage->GoToPage(GameConfig::HELP_INDEX);
        w.Run(1);
    }
    const std::string leaving = c.forward ? "Menu" : "Help";
    const std::string arriving = c.forward ? "Help" : "Menu";
    PageFlowWorld::journal.clear();

    const auto para = engine::ParamMap::Make({{"from", leaving}});
    if (c.forward) {
        w.stage->GoToPage(GameConfig::HELP_INDEX, para);
    } else {
        w.stage->BackToPage(GameConfig::MENU_INDEX, para);
    }
    PageInterface* page = w.current();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PageName, arriving);
    // Straight after the call the journal holds only the new page's OnInit; the old page is still
    // alive and the new one has not been shown.
    EXPECT_EQ(PageFlowWorld::journal,
              (std::vector<std::string>{arriving + ".OnInit(" + std::to_string(page->PAGE_INDEX) + ")"}));
    // Forward places the new page to the right in portrait and below in landscape, and back places
    // it on the opposite side. Page y grows downward but world y grows upward, so the landscape
    // camera check below turns the sign around.
    const float side = c.forward ? 1.0f : -1.0f;
    if (portrait) {
        EXPECT_FLOAT_EQ(page->x(), side * CoordinateSystem::Flash_Clip_width);
    } else {
        EXPECT_FLOAT_EQ(page->y(), side * CoordinateSystem::Flash_Clip_height);
    }

    w.Run(c.seconds * 0.5f);
    const engine::Vec3 midway = w.camera().position();
    if (portrait) {
        // More than half the way in half the time: the slide starts fast and slows toward its end.
        EXPECT_GT(side * midway.x, 0.5f * CoordinateSystem::Engine_DesignWidth);
    } else {
        EXPECT_GT(-side * midway.y, 0.5f * CoordinateSystem::Engine_DesignHeight);
    }
    // Stops three frames short of the end. For 0.5 seconds that is 15 + 12 = 27 of 30 frames, and
    // the six frames run later carry it to 33, safely past the end.
    w.Run(c.seconds * 0.5f - 3.0f / 60);
    EXPECT_FALSE(Journaled(leaving + ".Dispose"));
    EXPECT_TRUE(w.stage->pageManager->sliding());

    w.Run(6.0f / 60);
    EXPECT_EQ(PageFlowWorld::journal,
              (std::vector<std::string>{arriving + ".OnInit(" + std::to_string(page->PAGE_INDEX) + ")",
                                        leaving + ".Dispose", arriving + ".OnShow{from=" + leaving + "}"}));
    // Compares pointers, so the page must receive the very map that was passed in.
    EXPECT_EQ(w.currentRecording()->shownWith, para);
    // Page and camera both return to the origin once the slide is over, so the next change starts
    // from the same place.
    EXPECT_EQ(page->x(), 0);
    EXPECT_EQ(page->y(), 0);
    EXPECT_EQ(w.camera().position().x, 0);
    EXPECT_EQ(w.camera().position().z, -10);
    EXPECT_FALSE(w.stage->pageManager->PreGameView);
}

INSTANTIATE_TEST_SUITE_P(Modes, PageSlide,
                         testing::Values(SlideCase{"PortraitForward", Constant::PORTRAIR, true, 0.5f},
                                         SlideCase{"PortraitBack", Constant::PORTRAIR, false, 0.5f},
                                         SlideCase{"LandscapeForward", Constant::LANDSCAPE, true, 0.6f},
                                         SlideCase{"LandscapeBack", Constant::LANDSCAPE, false, 0.6f}),
                         CaseName());

// A window shaped otherwise than the design area shows more world beside it; the arriving page waits one
// visible screen beside, out of sight until the slide, and the camera travels exactly that far.
TEST(PageChange, TheArrivingPageWaitsOneVisibleScreenBeside) {
    struct Case {
        int width, height;
        float screen;  // the view's width in design units
    };
    // The tall windows show the design width of 480. The wide ones get their width from a fixed
    // height times the window's shape: for 800x480, 480 / 0.68 is about 705.9, and times 800 / 480
    // about 1176.5.
    for (const Case c : {Case{480, 800, 480}, Case{1080, 2400, 480}, Case{800, 480, 480 / 0.68f * 800 / 480},
                         Case{1920, 1080, 480 / 0.68f * 16 / 9}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PageFlowWorld w(c.width, c.height);
        w.world.Frames(1);
        w.stage->GoToPage(GameConfig::HELP_INDEX);
        PageInterface* page = w.current();
        ASSERT_NE(page, nullptr);
        EXPECT_NEAR(page->x(), c.screen, 0.05f);
        // Read just before the end, because the camera jumps back to 0 when the slide completes.
        // Page positions are in design units, 100 to a world unit.
        w.Run(PageEffectsManager::kPortraitSlideSeconds * 0.98f);
        EXPECT_NEAR(w.camera().position().x, c.screen / 100, 0.05f);
    }
}

TEST(PageChange, DuringASlideCompletesTheRunningChangeFirst) {
    PageFlowWorld w;
    w.world.Frames(1);
    w.stage->GoToPage(GameConfig::HELP_INDEX);
    w.Run(0.1f);
    PageFlowWorld::journal.clear();

    w.stage->GoToPage(GameConfig::HIGH_INDEX, engine::ParamMap::Make({{"n", "two"}}));
    // The second request finishes the first change on the spot: the menu goes and the help page is
    // shown before the next page is initialized.
    EXPECT_EQ(PageFlowWorld::journal,
              (std::vector<std::string>{"Menu.Dispose", "Help.OnShow{}", "High.OnInit(4)"}));
    // One tween only, so the interrupted slide no longer moves the camera.
    EXPECT_EQ(engine::NodeTween::Count(w.camera()), 1);
    w.Run(0.4f);
    EXPECT_FALSE(Journaled("Help.Dispose"));
    w.Run(0.2f);
    EXPECT_EQ(PageFlowWorld::journal,
              (std::vector<std::string>{"Menu.Dispose", "Help.OnShow{}", "High.OnInit(4)", "Help.Dispose",
                                        "High.OnShow{n=two}"}));
    EXPECT_EQ(w.world.scene.Find("Menu"), nullptr);
    EXPECT_EQ(w.world.scene.Find("Help"), nullptr);
    EXPECT_NE(w.world.scene.Find("High"), nullptr);
    EXPECT_EQ(w.stage->pageManager->GAME_BEFORE_STATE, GameConfig::HELP_INDEX);
    EXPECT_EQ(w.stage->pageManager->GAME_STATE, GameConfig::HIGH_INDEX);
}

TEST(PageChange, AFailingOnShowIsLoggedOnceAndTheChangeCompletes) {
    PageFlowWorld w;
    // Set after the world is built, since its constructor clears this name.
    PageFlowWorld::throwingPage = "Help";
    w.world.Frames(1);
    w.stage->GoToPage(GameConfig::HELP_INDEX);
    w.Run(0.6f);
    EXPECT_EQ(w.LogCount("Help.OnShow failed: no art"), 1);
    EXPECT_TRUE(Journaled("Menu.Dispose"));
    ASSERT_NE(w.current(), nullptr);
    EXPECT_EQ(w.current()->PageName, "Help");
    // The exception must not cut the ending short: the camera is home, and the change back below
    // still works.
    EXPECT_EQ(w.camera().position().x, 0);

    w.stage->BackToPage(GameConfig::MENU_INDEX);
    w.Run(0.6f);
    EXPECT_TRUE(Journaled("Help.Dispose"));
    EXPECT_EQ(w.current()->PageName, "Menu");
}

TEST(PageChange, AnUnknownPageIsRefusedAndTheCurrentPageStays) {
    PageFlowWorld w;
    w.world.Frames(1);
    PageInterface* menu = w.current();
    // Page numbers run from 1 to 4, so 9 and 0 lie beyond either end. Each is logged once and
    // starts no slide.
    w.stage->GoToPage(9);
    w.stage->BackToPage(0);
    EXPECT_EQ(w.current(), menu);
    EXPECT_EQ(w.stage->pageManager->GAME_STATE, GameConfig::MENU_INDEX);
    EXPECT_EQ(w.LogCount("no page template"), 2);
    EXPECT_EQ(engine::NodeTween::Count(w.camera()), 0);
}

}  // namespace
