#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Constant.h"
#include "core/display/FrameworkSettings.h"
#include "engine/scene/Ref.h"
#include "services/PhoneInterface.h"

namespace engine {
class DeviceFacts;
}

// What the game keeps about the player and the device: best scores, stars and scores per level, gems,
// the daily sign-in bonus, the values of the online configuration and the device facts sent to the
// configuration server. Values are written through to the preference store when they change; the
// music and sound switches live in memory only. It is also the facade through which the game reaches
// the platform bridge.
class GameBaseData {
  public:
    virtual ~GameBaseData() = default;

    engine::Ref<PhoneInterface> GameInterface;
    bool music = true;
    bool sound = true;
    bool needUpdateOnline = true;
    // False while the sign-in bonus is due.
    bool LogSign = true;
    bool Init = false;
    int activate_bool = 0;
    int SaveTims = 0;
    int levelMode_Index = 0;
    int scoreMode_Index = 1;
    int LeaderNum = 1;
    std::vector<int> HIGHSCORE;
    std::vector<int> SubmitHighScore;
    std::vector<bool> CanSubmitToServer;
    std::vector<std::string> leaderboardID;
    std::vector<int> HighscoreType;
    // Index = level - 1.
    std::vector<int> levelStarAry;
    std::vector<int> levelScoreAry;
    std::vector<int> HintArr;
    std::string ServerHost{Constant::TxtServiceHost};
    std::string ConfigFilePath = "GameConfig/Skarnet/";
    std::string ImagesFilePath = "GameImages/Skarnet/";
    std::string UmengId;
    std::string RateAppId;
    std::string flowtujian_icon;
    std::string flowtui_appleId;
    std::string flowAppInfo;
    std::string config_json_name;
    std::string IAd_Unit;
    std::string IAd_InterId;
    std::string Phone_Name;
    std::string UserEmails;
    std::string Phone_UUID;
    std::string PhoneRatio;
    std::string tujian_icon;
    std::string tujian_appId;
    bool ShowMainAd = false;
    bool check_sign = true;
    float GameVersion = 1.01f;
    int ScreenWidth = 0;
    int ScreeHeight = 0;
    // The screen mode (Constant::LANDSCAPE or PORTRAIR), held once: by the framework's settings, which
    // the screen adaptation and the windows read.
    int ScreenMode() const { return Norvane::Core::Display::FrameworkSettings::ScreenMode; }
    void setScreenMode(int value) { Norvane::Core::Display::FrameworkSettings::ScreenMode = value; }
    int ScreenAlign = 1;
    int InterAd_rate = 5;
    int NetAvailable = 0;
    int Rated = 0;
    int local_config_version = 0;
    int web_config_version = 1;
    int earn_gem = 0;
    int updateVersion = 0;
    int update_time_cha = 1;
    int InAdShow = 0;
    int IAd_Show = 1;
    int showhelp = 0;
    int appId = 0;
    int tuijian_Rate = 0;

    // Set by the screen adaptation when the screen is wider than its AdaptionMainRatio.
    bool AdaptionMain() const;

    // The level table, the level unlock state and the screen facts; the design sizes by ScreenMode.
    virtual void InitAry(const engine::DeviceFacts& device);
    // Loads the stored values and progress and checks the sign-in bonus.
    void InitGameData();

    // The larger of the best score in memory and the stored one (for the level mode of several
    // leaderboards, the sum of the level scores); the larger is stored back. Never lowers a value.
    int getHighScore(int index);
    void saveHighSore(int index, bool submit = true);
    void saveHighSore(int index, int tempHigh, bool submit = true);
    // The value of a level, counted from 1; 0 for a level outside the list.
    int getScoreOflevel(int lev) const;
    int getStarOfLevel(int lev) const;
    // Records a better result of a level and stores both level strings whole: every entry the lists
    // hold, at least total_level. A level beyond the lists grows them; a level below 1 is refused.
    void SaveLeveStarAndScore(int lev, int strNum, int sco);
    // A stored level string: unreadable pieces read as 0, and a string too long or of fewer than 6
    // pieces leaves min_level zeros. The stored string itself stays until a level is saved.
    void InitLevelAry(const std::string& str, const std::string& type);
    // Restored progress (server or phone): taken as InitLevelAry takes it, stored, then normalised. A
    // string that is not clean or has fewer than 6 pieces, or an unknown type, is refused with one log
    // line and changes nothing, so a later level save cannot write zeros over the stored progress.
    void LoadGameData(int index, const std::string& Type, const std::string& Data);
    void InitHintAry(const std::string& HintTmp);
    void ReInitLevelStarAry();
    void ReInitLevelScoreAry();
    // Stores GEMNUM; called after every change of the gem count.
    void SaveGemNum(bool change);
    // Clears LogSign when DayTimes seconds have passed since the last bonus, or the clock went back.
    void CheckSignIn();
    bool enableLeaderBoard() const { return LeaderNum > 0; }
    void SaveDataToServer();
    void SaveScoreModeDataToServer();
    void RequestEngineData();

    // Facade of the platform bridge; nothing on a platform other than Android or iPhone.
    void ShowAd();
    void HideAd();
    void ShowInterstitial();
    void TostMessage(const std::string& Msg);
    void ShowWindows(const std::string& title, const std::string& content);
    void OpenWebUrl(const std::string& Url);
    void ShowLeaderBoard();
    void ShowMoreGame();

    // The most levels SaveLeveStarAndScore grows the lists to, so that the joined strings stay readable: this
    // many values of up to 12 characters with their separators fit the longest level string.
    static constexpr int kMaxLevels = 341;

  private:
    // A level list and the key its string is stored under.
    struct LevelRecord {
        std::vector<int>& list;
        std::string_view key;
    };
    // The record of a level string's type ("star" or "score"); none for any other type.
    std::optional<LevelRecord> LevelRecordOf(const std::string& type);
    // The list becomes min_level zeros overlaid by the pieces, and the unlocked level moves to the last
    // level with a value; returns the pieces taken.
    std::vector<int> TakeLevelPieces(std::vector<int>& list, std::vector<int> pieces);
    void NormaliseProgress();
    // Grows both level lists to hold lev and LevelConfig::total_level entries.
    void GrowLevelLists(int lev);
    // Whether the leaderboard lists have the index; a log line when not.
    bool IsLeaderboard(int index) const;
    void setCanSubmitToServer(int index, bool value);
    // The bridge when one is attached and the platform is Android or iPhone.
    PhoneInterface* Bridge() const;
};
