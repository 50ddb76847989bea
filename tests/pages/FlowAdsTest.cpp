/*
 * Drives the floating app icon through a simulated game, from the preferences that name the app to
 * the store page its press opens. A front page change triggers the fetch from the test server, and
 * later page changes or the pause window place, show or hide the icon. The tests judge the result
 * by the icon object's own fields, the server's request count and what the bridge recorded. The
 * world has to be started before the icon object is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "content/GameWindowTemplates.h"
#include "core/fonts/MoveImageTxt.h"
#include "engine/render/PictureStore.h"
#include "engine/render/SpriteRenderer.h"
#include "pages/PauseWin.h"
#include "services/GameData.h"
#include "services/PreferenceKey.h"
#include "services/publicMethods.h"
#include "tests/pages/PromoWorld.h"

namespace pagestest {
namespace {

// A started game whose online configuration names a floating app, with the network there.
class FlowAdsTest : public ::testing::Test {
  protected:
    // The member w is built before this body runs, so the preferences are written with the world
    // in place and are ready when Start() runs later.
    FlowAdsTest() {
        publicMethods::SaveStringPrefs(PreferenceKey::flowtujian_icon, PromoWorld::kIcon);
        publicMethods::SaveStringPrefs(PreferenceKey::flowtui_appleId, PromoWorld::kFlowAppId);
        publicMethods::SaveStringPrefs(PreferenceKey::flowAppInfo, "Hop Garden");
    }

    // The picture is served before the start, and the network flag is set after it, so a test can
    // still overwrite the flag before its first page change.
    void StartWithIcon() {
        w.server.Serve(std::string(PromoWorld::kIcon) + ".png", PromoWorld::IconPng());
        w.Start();
        GameData::getInstance().NetAvailable = 1;
    }
    // The icon is fetched on a front page shown after the service check, and shown at the next one.
    void LoadOnTheHelpPage() {
        w.Go(GameConfig::HELP_INDEX);
        // The fetch takes some frames, so this polls. A failed assertion leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(w.RunUntil([&] { return flow().loadAds; }));
    }
    FlowAds& flow() const { return *w.flowAds(); }
    // Both the button and the picture must be active along with their parents; one without the
    // other counts as hidden.
    bool Shown() const {
        return flow().Btn->node().activeInHierarchy() && flow().ImageAnim->node().activeInHierarchy();
    }

    PromoWorld w;
};

TEST_F(FlowAdsTest, TheStageFindsTheIconAtTheServiceCheck) {
    StartWithIcon();
    ASSERT_NE(w.flowAds(), nullptr);
    EXPECT_EQ(flow().parent(), w.stage);
    EXPECT_FALSE(flow().loadAds);
    EXPECT_FALSE(Shown());
}

TEST_F(FlowAdsTest, CanShowNeedsTheAppUnpressedAndTheNetwork) {
    StartWithIcon();
    struct Case {
        const char* icon;
        const char* appId;
        int pressed;
        int net;
        bool can;
    };
    // The first row meets all the conditions and each later row spoils exactly one, so a wrong
    // result points to a single condition.
    for (const Case c :
         {Case{"hop", "com.a", 0, 1, true}, Case{"", "com.a", 0, 1, false}, Case{"hop", "", 0, 1, false},
          Case{"hop", "com.a", 1, 1, false}, Case{"hop", "com.a", 0, 0, false}}) {
        GameData& data = GameData::getInstance();
        data.flowtujian_icon = c.icon;
        data.flowtui_appleId = c.appId;
        data.NetAvailable = c.net;
        publicMethods::SaveIntPrefs(PreferenceKey::FlowTui("com.a"), c.pressed);
        EXPECT_EQ(flow().CanShow(), c.can) << c.icon << "/" << c.appId << "/" << c.pressed << "/" << c.net;
    }
}

TEST_F(FlowAdsTest, LoadedItShowsOnTheMenuAndInThePauseWindowAndHidesOnAPageChange) {
    StartWithIcon();
    LoadOnTheHelpPage();
    EXPECT_EQ(w.server.requests(), 1);
    EXPECT_TRUE(w.data.Exists("hop.png"));
    const auto* sprite = flow().ImageAnim->node().GetComponent<engine::SpriteRenderer>();
    // The fetched picture is drawn from the picture store's atlas, under the icon name without
    // ".png".
    EXPECT_EQ(sprite->atlas(), engine::PictureStore::kAtlas);
    EXPECT_EQ(sprite->region(), PromoWorld::kIcon);
    EXPECT_EQ(sprite->sortingLayerName(), FlowAds::kSortingLayer);
    ASSERT_EQ(flow().appInfo->numChildren(), 1);
    EXPECT_NE(dynamic_cast<Norvane::Core::Fonts::MoveImageTxt*>(flow().appInfo->getChildAt(0)), nullptr);
    EXPECT_FALSE(Shown());

    w.Go(GameConfig::MENU_INDEX);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(flow().x(), 70);
    EXPECT_FLOAT_EQ(flow().y(), 50);
    EXPECT_TRUE(flow().ImageAnim->isRunAnim());

    // The window is put on the menu page by hand, so no round has to be played to reach it.
    auto& pause = content::GameWindowTemplates::PauseWin_link().Instantiate(w.world.scene);
    w.page()->addChild(&pause, false);
    pause.init();
    ASSERT_TRUE(w.RunUntil([&] { return pause.Resume->node().activeInHierarchy(); }));
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(flow().x(), 240);
    EXPECT_FLOAT_EQ(flow().y(), 80);
    // Closing the window hides the icon and stops its animation, although the menu is still the
    // current page.
    pause.Dispose();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(flow().ImageAnim->isRunAnim());

    w.Go(GameConfig::HIGH_INDEX);
    EXPECT_TRUE(Shown());
    w.Go(GameConfig::MAIN_INDEX);
    EXPECT_FALSE(Shown());
    // Loaded once for the whole run.
    EXPECT_EQ(w.server.requests(), 1);
}

TEST_F(FlowAdsTest, APressOpensTheStorePageAndTheIconNeverShowsAgain) {
    StartWithIcon();
    LoadOnTheHelpPage();
    w.Go(GameConfig::MENU_INDEX);
    ASSERT_TRUE(Shown());
    // Counted before the tap, because clips may already have played by now.
    const auto sounds = w.world.backend.PlayedClips().size();
    const engine::Vec3 at = flow().Btn->node().position();
    w.world.TapWorld(at.x, at.y);
    w.world.Frames(3);

    EXPECT_EQ(w.bridge->stores, std::vector<std::string>{PromoWorld::kFlowAppId});
    EXPECT_EQ(w.bridge->statistics, std::vector<std::string>{std::string(PromoWorld::kFlowAppId) + ":" +
                                                             std::to_string(Constant::FlowTuiType)});
    // The press is stored under the app's own key, which is what keeps CanShow false from here on.
    EXPECT_EQ(publicMethods::ReadRawIntPrefs(PreferenceKey::FlowTui(PromoWorld::kFlowAppId)), 1);
    EXPECT_GT(w.world.backend.PlayedClips().size(), sounds);
    EXPECT_FALSE(flow().loadAds);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(flow().CanShow());

    w.Go(GameConfig::HELP_INDEX);
    w.Go(GameConfig::MENU_INDEX);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(w.server.requests(), 1);
}

// Nothing is served here, so the one request fails; the 30 extra frames give the failure time to
// arrive.
TEST_F(FlowAdsTest, AFailedFetchIsNotTriedAgainThisRun) {
    w.Start();
    GameData::getInstance().NetAvailable = 1;
    w.Go(GameConfig::HELP_INDEX);
    ASSERT_TRUE(w.RunUntil([&] { return w.server.requests() == 1 && flow().Http; }));
    w.world.Frames(30);
    w.Go(GameConfig::MENU_INDEX);
    w.Go(GameConfig::HIGH_INDEX);
    EXPECT_EQ(w.server.requests(), 1);
    EXPECT_FALSE(flow().loadAds);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(w.CacheEmpty());
}

TEST_F(FlowAdsTest, WithoutTheNetworkNothingLoads) {
    StartWithIcon();
    GameData::getInstance().NetAvailable = 0;
    w.Go(GameConfig::HELP_INDEX);
    w.Go(GameConfig::MENU_INDEX);
    EXPECT_EQ(w.server.requests(), 0);
    // No request object exists either, so the fetch was never begun.
    EXPECT_FALSE(flow().Http);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace pagestest
