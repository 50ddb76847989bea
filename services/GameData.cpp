/*
 * Creates the one player data store on demand and gives it this build's fixed settings. InitAry
 * fills the store's own fields and the static settings of GameConfig and the display framework,
 * then hands over to the shared set-up in GameBaseData.
 */
#include "services/GameData.h"

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "core/display/FrameworkSettings.h"
#include "core/display/ScreenAdaptation.h"
#include "services/LevelConfig.h"
#include "services/publicMethods.h"

GameData& GameData::getInstance() {
    if (!single) {
        single = std::make_unique<GameData>();
    }
    return *single;
}

void GameData::InitAry(const engine::DeviceFacts& device) {
    if (IsDebug) {
        publicMethods::DeleteAllPrefs();
        NetAvailable = 1;
    }
    // One leaderboard: the level mode and the score mode share index 0.
    LeaderNum = 1;
    levelMode_Index = 0;
    scoreMode_Index = 0;
    HighscoreType = {0};
    // The lists share one length, LeaderNum, so index 0 is the only valid leaderboard index in
    // each of them.
    HIGHSCORE.assign(static_cast<std::size_t>(LeaderNum), 0);
    SubmitHighScore.assign(static_cast<std::size_t>(LeaderNum), 0);
    CanSubmitToServer.assign(static_cast<std::size_t>(LeaderNum), false);
    leaderboardID = {"com.lumet.zorbin.leader"};
    UmengId.clear();

    setScreenMode(Constant::PORTRAIR);
    GameConfig::Platform = Constant::ANDROID;
    GameConfig::SaveServiceType = Constant::SAVE_HIGHMODE;
    ScreenAlign = Constant::SCREENALIGNCENTER;
    Norvane::Core::Display::ScreenAdaptation::maxRatio = 0.68f;
    Norvane::Core::Display::ScreenAdaptation::MainAdShowRatio = 0.632f;

    ServerHost = Constant::TxtServiceHost;
    ImagesFilePath.clear();
    ConfigFilePath.clear();
    appId = 33;
    config_json_name = "levels.txt";

    Norvane::Core::Display::FrameworkSettings::IsDebug = IsDebug;
    Norvane::Core::Display::FrameworkSettings::ShowMainAd = ShowMainAd;
    // Kept last: the base picks its design sizes by ScreenMode, which must already be portrait by
    // then.
    GameBaseData::InitAry(device);
}
