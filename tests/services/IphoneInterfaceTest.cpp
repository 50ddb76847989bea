// The iPhone bridge of this build: its leaderboard service on a node of the stage, scores marked for
// the upload, advertisements handed to the stage, and the lines it logs.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "core/display/IStage.h"
#include "engine/scene/Node.h"
#include "services/BridgeStage.h"
#include "services/GameData.h"
#include "services/IphoneInterface.h"
#include "services/PreferenceKey.h"
#include "tests/services/StoreFixture.h"

namespace {

// A stage that records the operations a bridge asks of it.
class RecordingStage : public Norvane::Core::Display::IStage, public BridgeStage {
  public:
    Norvane::Core::Display::ISoundPlayer* SoundManager() const override { return nullptr; }
    Norvane::Core::Display::ISoundPlayer* MusicManager() const override { return nullptr; }
    engine::Node& GetObject() override {
        // The node is made without naming a parent; placing it under the bridge is left to the
        // caller.
        calls.emplace_back("GetObject");
        return scene().CreateNode("Object");
    }
    void ShowAd() override { calls.emplace_back("ShowAd"); }
    void HideAd() override { calls.emplace_back("HideAd"); }
    void ShowInterstitial() override { calls.emplace_back("ShowInterstitial"); }

    std::vector<std::string> calls;
};

// A started game on the iPhone platform with a best score of 250, and its bridge on a recording stage.
class IphoneBridge : public StoreFixture {
  protected:
    IphoneBridge() {
        // The best score is written before the game starts, so that the started game already knows
        // the 250.
        prefs->SetInt(PreferenceKey::HIGHSCORES(0), 250);
        StartGame();
        GameConfig::Platform = Constant::IPHONE;
    }

    IphoneInterface& Attach() {
        auto& made = world.scene.CreateNode("Bridge").AddComponent<IphoneInterface>();
        // The bridge joins the stage before init(), because init() already asks the stage for the
        // node of the leaderboard service.
        stage.addChild(&made);
        GameData::getInstance().GameInterface = &made;
        made.init();
        return made;
    }

    // Built before the constructor body runs, so the stage exists when the game starts.
    RecordingStage& stage = world.scene.CreateNode("Stage").AddComponent<RecordingStage>();
};

TEST_F(IphoneBridge, WithLeaderboardsItsServiceSitsOnAStageNodeUnderTheBridge) {
    IphoneInterface& bridge = Attach();
    ASSERT_TRUE(bridge.GameCenterObj);
    EXPECT_EQ(bridge.GameCenterObj->node().parent(), &bridge.node());
    EXPECT_EQ(stage.calls, std::vector<std::string>{"GetObject"});
}

TEST_F(IphoneBridge, ScoresAreMarkedForTheUploadOnlyWithTheLeaderboardService) {
    GameData& data = GameData::getInstance();
    // LeaderNum is set before Attach() because init() reads it: with 0 no node is requested, which
    // the empty call list shows.
    data.LeaderNum = 0;
    IphoneInterface& without = Attach();
    EXPECT_FALSE(without.GameCenterObj);
    EXPECT_TRUE(stage.calls.empty());
    without.SubmitScoreAuto(0);
    EXPECT_EQ(data.SubmitHighScore[0], 0);
    EXPECT_FALSE(data.CanSubmitToServer[0]);

    data.LeaderNum = 1;
    // The second bridge takes the place of the first as GameInterface, so the scores saved below
    // reach a bridge with the service.
    Attach();
    // Through the store, as a level's best score is saved.
    data.saveHighSore(0, 400);
    EXPECT_EQ(data.SubmitHighScore[0], 400);
    EXPECT_TRUE(data.CanSubmitToServer[0]);
    // The flag is cleared by hand to make a new mark visible. The 300 that follows beats the
    // original 250 but not the 400 just saved, so the flag stays false only if the comparison uses
    // the newest best score.
    data.CanSubmitToServer[0] = false;
    data.saveHighSore(0, 300);
    EXPECT_FALSE(data.CanSubmitToServer[0]);
}

TEST_F(IphoneBridge, AdvertisementsGoToTheStage) {
    Attach();
    // Drops the "GetObject" that init() caused, leaving just the advertisement calls to compare.
    stage.calls.clear();
    GameData& data = GameData::getInstance();
    data.InterAd_rate = 10;
    data.ShowAd();
    data.HideAd();
    data.ShowInterstitial();
    EXPECT_EQ(stage.calls, (std::vector<std::string>{"ShowAd", "HideAd", "ShowInterstitial"}));
}

TEST_F(IphoneBridge, OffTheStageAdvertisementsAreDroppedWithALine) {
    auto& loose = world.scene.CreateNode("Bridge").AddComponent<IphoneInterface>();
    loose.init();
    loose.ShowAd();
    EXPECT_FALSE(loose.GameCenterObj);
    // Two lines in all: init() finds no stage for its service node, and ShowAd() finds none for
    // the advertisement.
    EXPECT_EQ(world.log.Count("IphoneInterface: not on a stage"), 2);
}

TEST_F(IphoneBridge, LevelStringsAreLoggedAndThePagesOnlyUnderTheDebugSwitch) {
    IphoneInterface& bridge = Attach();
    bridge.SaveScoreData("120|90|0|0|0|0|0|0");
    bridge.SaveStarData("3|2|0|0|0|0|0|0");
    // The level strings are logged although this test has not turned the debug switch on yet.
    EXPECT_EQ(world.log.Count("120|90|0|0|0|0|0|0"), 1);
    EXPECT_EQ(world.log.Count("3|2|0|0|0|0|0|0"), 1);

    const std::vector<std::pair<std::function<void()>, std::string>> pages{
        {[&] { bridge.ShowFeedBack(); }, "openWebUrl==FeedBackUrl"},
        {[&] { bridge.ShowFaceBook(); }, "openWebUrl==FaceBookUrl"},
        {[&] { bridge.OpenStoreApp("123456"); }, "OpenStoreApp===123456"},
        {[&] { bridge.ShowMoreGame(); }, "ShowMoreGame"},
    };
    // The log is not cleared between the passes, so the order matters: with the switch off each
    // count must still be 0, and the pass with it on must then add exactly one line per page.
    for (const bool debug : {false, true}) {
        GameData::IsDebug = debug;
        for (const auto& [open, line] : pages) {
            open();
            EXPECT_EQ(world.log.Count(line), debug ? 1 : 0) << line;
        }
    }
}

}  // namespace
