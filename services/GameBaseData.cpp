/*
 * Holds the player's progress and settings in memory, keeps them in step with the stored
 * preferences and passes requests to the phone bridge. InitAry runs the configuration's init calls
 * and sets the design sizes; InitGameData then reads the preferences, so it comes second. Stars
 * and scores live in two lists indexed by level minus one, and reading them moves LevelConfig's
 * unlocked level, which NormaliseProgress completes. A level's result goes through
 * SaveLeveStarAndScore, which stores improvements, refreshes the high score and, from the fifth
 * score save on, tries a server upload.
 */
#include "services/GameBaseData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

#include "board/LevelData.h"
#include "config/Constant.h"
#include "config/GameConfig.h"
#include "core/display/CoordinateSystem.h"
#include "core/display/FrameworkSettings.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/DeviceFacts.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "services/LevelString.h"
#include "services/PreferenceKey.h"
#include "services/ServerAddress.h"
#include "services/publicMethods.h"

namespace {

using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::FrameworkSettings;
using Norvane::Core::Display::ScreenAdaptation;

// Level strings with fewer pieces are not taken.
constexpr std::size_t kLeastLevelPieces = 6;

// The first count entries of a level list as a level string.
std::string JoinFirst(const std::vector<int>& list, int count) {
    // The count is kept within the list: 100 asked of 60 entries joins 60, and a negative count
    // joins none.
    const auto end =
        list.begin() + std::clamp<std::ptrdiff_t>(count, 0, static_cast<std::ptrdiff_t>(list.size()));
    return LevelString::Join(std::vector<int>(list.begin(), end));
}

void GrowTo(std::vector<int>& list, int count) {
    if (static_cast<int>(list.size()) < count) {
        list.resize(static_cast<std::size_t>(count), 0);
    }
}

}  // namespace

bool GameBaseData::AdaptionMain() const {
    return FrameworkSettings::AdaptionMain;
}

void GameBaseData::InitAry(const engine::DeviceFacts& device) {
    GameConfig::init();
    LevelConfig::init();
    LevelData::init();
    ScreenWidth = device.screenWidth();
    ScreeHeight = device.screenHeight();
    PhoneRatio = std::to_string(ScreenWidth) + "x" + std::to_string(ScreeHeight);

    // The design's sizes and their world sizes each taken as named, never one from the other:
    // 4.8f * 100 would give 480.00003, not 480. A landscape screen turns the design on its side.
    using engine::DesignSpace;
    const bool landscape = ScreenMode() == Constant::LANDSCAPE;
    const float engineWidth = landscape ? DesignSpace::kWorldHeight : DesignSpace::kWorldWidth;
    const float engineHeight = landscape ? DesignSpace::kWorldWidth : DesignSpace::kWorldHeight;
    const float designWidth = landscape ? DesignSpace::kHeight : DesignSpace::kWidth;
    const float designHeight = landscape ? DesignSpace::kWidth : DesignSpace::kHeight;
    CoordinateSystem::Engine_DesignWidth = CoordinateSystem::Engine_Clip_Width = engineWidth;
    CoordinateSystem::Engine_DesignHeight = CoordinateSystem::Engine_Clip_Height = engineHeight;
    CoordinateSystem::Flash_DesignWidth = CoordinateSystem::Flash_Clip_width = designWidth;
    CoordinateSystem::Flash_DesignHeight = CoordinateSystem::Flash_Clip_height = designHeight;
    ScreenAdaptation::width = designWidth;
    ScreenAdaptation::height = designHeight;
}

void GameBaseData::InitGameData() {
    local_config_version = publicMethods::ReadIntPrefs(PreferenceKey::local_config_version, 0);
    web_config_version = publicMethods::ReadIntPrefs(PreferenceKey::web_config_version, 1);
    activate_bool = publicMethods::ReadIntPrefs(PreferenceKey::activate, 0);
    // The sign-in bonus, drawn once per run.
    GameConfig::SIGNINGEMNUM = engine::Random::Shared().Range(0, 10) > 4 ? 3 : 2;
    earn_gem = GameData::IsDebug ? 1 : publicMethods::ReadIntPrefs(PreferenceKey::earn_gem, 0);
    InterAd_rate = publicMethods::ReadIntPrefs(PreferenceKey::InterAd_rate, 5);
    showhelp = publicMethods::ReadIntPrefs(PreferenceKey::showhelp, 0);
    GameConfig::GEMNUM = GameData::IsDebug ? 10 : publicMethods::ReadIntPrefs(PreferenceKey::GemNum, 0);
    // Read only while empty, so a name set earlier in the run is not replaced by the stored one;
    // the e-mail below follows the same rule.
    if (Phone_Name.empty()) {
        Phone_Name = publicMethods::ReadStringPrefs(PreferenceKey::PhoneName, "");
    }
    if (UserEmails.empty()) {
        UserEmails = publicMethods::ReadStringPrefs(PreferenceKey::UserEmails, "");
    }
    updateVersion = publicMethods::ReadIntPrefs(PreferenceKey::updateVersion, 0);
    update_time_cha = publicMethods::ReadIntPrefs(PreferenceKey::updateTimeCha, 1);
    Rated = publicMethods::ReadIntPrefs(PreferenceKey::Rated, 0);
    InAdShow = publicMethods::ReadIntPrefs(PreferenceKey::InAdShow, 0);
    IAd_Show = publicMethods::ReadIntPrefs(PreferenceKey::IAdShow, 1);
    IAd_Unit = publicMethods::ReadStringPrefs(PreferenceKey::IAdUnit, "");
    RateAppId = publicMethods::ReadStringPrefs(PreferenceKey::RateAppId, "");
    tujian_icon = publicMethods::ReadStringPrefs(PreferenceKey::tujian_icon, "");
    tujian_appId = publicMethods::ReadStringPrefs(PreferenceKey::tujian_appId, "");
    flowtujian_icon = publicMethods::ReadStringPrefs(PreferenceKey::flowtujian_icon, "");
    flowtui_appleId = publicMethods::ReadStringPrefs(PreferenceKey::flowtui_appleId, "");
    flowAppInfo = publicMethods::ReadStringPrefs(PreferenceKey::flowAppInfo, "");
    tuijian_Rate = publicMethods::ReadIntPrefs(PreferenceKey::tuijian_Rate, 0);
    ServerHost = publicMethods::ReadStringPrefs(PreferenceKey::ServerHost, Constant::TxtServiceHost);
    // A server named for this run replaces the stored one, and is not stored.
    if (!ServerAddress::ConfigHost.empty()) {
        ServerHost = ServerAddress::ConfigHost;
    }

    InitHintAry(publicMethods::ReadStringPrefs(PreferenceKey::HintString, ""));
    // Both lists are read before NormaliseProgress, because each piece of 1 or more sets
    // unlock_level. Scores come second, so if their string has such a piece, it decides the
    // unlocked level.
    InitLevelAry(publicMethods::ReadStringPrefs(PreferenceKey::levelStarString, ""), "star");
    InitLevelAry(publicMethods::ReadStringPrefs(PreferenceKey::levelScoreString, ""), "score");
    NormaliseProgress();
    if (check_sign) {
        CheckSignIn();
    }
}

int GameBaseData::getHighScore(int index) {
    if (!IsLeaderboard(index)) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(index);
    int best = 0;
    // With several leaderboards, the best of one typed as level mode is not read from the
    // preferences but summed from the level scores, over the first total_level entries.
    if (LeaderNum > 1 && at < HighscoreType.size() && HighscoreType[at] == levelMode_Index) {
        const auto levels = std::clamp<std::ptrdiff_t>(LevelConfig::total_level, 0,
                                                       static_cast<std::ptrdiff_t>(levelScoreAry.size()));
        // Summed in 64 bits and then clamped, since int could overflow: two levels of
        // 2,000,000,000 give 4,000,000,000, which is cut to the largest int.
        const std::int64_t sum =
            std::accumulate(levelScoreAry.begin(), levelScoreAry.begin() + levels, std::int64_t{0});
        best = static_cast<int>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } else {
        best = publicMethods::ReadRawIntPrefs(PreferenceKey::HIGHSCORES(index));
    }
    // The best in memory only rises here. A higher value found above is also written to the
    // preferences, so this getter can change state.
    if (HIGHSCORE[at] < best) {
        HIGHSCORE[at] = best;
        publicMethods::SaveIntPrefs(PreferenceKey::HIGHSCORES(index), best);
    }
    return HIGHSCORE[at];
}

void GameBaseData::saveHighSore(int index, bool submit) {
    if (!IsLeaderboard(index)) {
        return;
    }
    // getHighScore merges the stored value with the one in memory, so a best set only in memory,
    // as AndroidInterface does from a leaderboard answer, gets stored here.
    publicMethods::SaveIntPrefs(PreferenceKey::HIGHSCORES(index), getHighScore(index));
    if (PhoneInterface* bridge = Bridge(); submit && bridge != nullptr) {
        bridge->SubmitScoreAuto(index);
    }
}

void GameBaseData::saveHighSore(int index, int tempHigh, bool submit) {
    if (!IsLeaderboard(index)) {
        return;
    }
    if (getHighScore(index) < tempHigh) {
        HIGHSCORE[static_cast<std::size_t>(index)] = tempHigh;
        publicMethods::SaveIntPrefs(PreferenceKey::HIGHSCORES(index), tempHigh);
    }
    // Submitted whether or not the score rose: the bridge decides whether anything is sent.
    if (submit && GameInterface) {
        GameInterface->SubmitScoreAuto(index);
    }
}

int GameBaseData::getScoreOflevel(int lev) const {
    // Levels count from 1 while the list starts at 0, so level 1 is entry 0. A level outside the
    // list answers 0, the same as one without a score.
    return lev >= 1 && lev <= static_cast<int>(levelScoreAry.size())
               ? levelScoreAry[static_cast<std::size_t>(lev - 1)]
               : 0;
}

int GameBaseData::getStarOfLevel(int lev) const {
    return lev >= 1 && lev <= static_cast<int>(levelStarAry.size())
               ? levelStarAry[static_cast<std::size_t>(lev - 1)]
               : 0;
}

void GameBaseData::SaveLeveStarAndScore(int lev, int strNum, int sco) {
    // Growth stops at kMaxLevels, but a level already inside either list is accepted without that
    // limit. The refusal comes before GrowLevelLists, so a stray number cannot make the lists
    // huge.
    const bool outside = lev > static_cast<int>(std::max(levelStarAry.size(), levelScoreAry.size()));
    if (lev < 1 || (outside && lev > kMaxLevels)) {
        engine::Log::Warning("level " + std::to_string(lev) +
                             " has no record; its stars and score are not saved");
        return;
    }
    GrowLevelLists(lev);
    const auto i = static_cast<std::size_t>(lev - 1);
    // A stored 0 counts as no record, so the first score is taken whatever it is; later ones must
    // be higher.
    if (sco > levelScoreAry[i] || levelScoreAry[i] == 0) {
        levelScoreAry[i] = sco;
        publicMethods::SaveStringPrefs(PreferenceKey::levelScoreString, LevelString::Join(levelScoreAry));
        // The new score is already in the list, so getHighScore can count it in the level sum
        // before the bridge submits the best.
        saveHighSore(levelMode_Index, true);
        setCanSubmitToServer(levelMode_Index, true);
        ++SaveTims;
        // SaveDataToServer resets SaveTims only on its level-mode path; otherwise the count stays
        // at 5 or more and each later score save calls it again.
        if (SaveTims >= 5) {
            SaveDataToServer();
        }
    }
    if (strNum > levelStarAry[i] || levelStarAry[i] == 0) {
        // Raised again because an upload just above clears the flag and was built before this
        // level's new stars were stored.
        setCanSubmitToServer(levelMode_Index, true);
        // A first result on level 7 while 7 is unlocked makes 8 unlocked and current and 7 the
        // level before; better stars on level 3 move nothing.
        if (lev >= LevelConfig::unlock_level) {
            LevelConfig::unlock_level = lev + 1;
            LevelConfig::current_level = LevelConfig::unlock_level;
            LevelConfig::before_level = lev;
        }
        levelStarAry[i] = strNum;
        publicMethods::SaveStringPrefs(PreferenceKey::levelStarString, LevelString::Join(levelStarAry));
    }
}

void GameBaseData::InitLevelAry(const std::string& str, const std::string& type) {
    if (std::optional<LevelRecord> record = LevelRecordOf(type)) {
        std::vector<int> pieces = LevelString::Split(str);
        // A short string counts as no record: 5 pieces are dropped and the list restarts as
        // min_level zeros.
        if (pieces.size() < kLeastLevelPieces) {
            pieces.clear();
        }
        TakeLevelPieces(record->list, std::move(pieces));
    }
}

void GameBaseData::LoadGameData(int, const std::string& Type, const std::string& Data) {
    std::optional<LevelRecord> record = LevelRecordOf(Type);
    if (!record) {
        engine::Log::Warning("restored level string of an unknown type ignored");
        return;
    }
    // Only a clean string replaces progress: taking a faulty one would zero the list in memory, and the
    // next level save would write those zeros over the stored stars and scores.
    LevelString::Reading reading = LevelString::Read(Data);
    std::string fault = reading.Fault();
    if (fault.empty() && reading.values.size() < kLeastLevelPieces) {
        fault =
            std::to_string(reading.values.size()) + " pieces, fewest is " + std::to_string(kLeastLevelPieces);
    }
    if (!fault.empty()) {
        engine::Log::Warning("restored " + Type + " string refused: " + fault + "; progress kept");
        return;
    }
    // The stored string holds the pieces as cut by TakeLevelPieces, without the zeros that pad the
    // list. NormaliseProgress follows because the pieces may have moved unlock_level, and
    // current_level has to match it.
    const std::vector<int> taken = TakeLevelPieces(record->list, std::move(reading.values));
    publicMethods::SaveStringPrefs(record->key, LevelString::Join(taken));
    NormaliseProgress();
}

void GameBaseData::InitHintAry(const std::string& HintTmp) {
    // Each entry starts at 2. Stored pieces replace them only when there are more than cmaxLevel,
    // and at most cmaxHint are copied; entries beyond the pieces keep 2.
    HintArr.assign(Constant::cmaxHint, 2);
    const std::vector<int> pieces = LevelString::Split(HintTmp);
    if (pieces.size() > static_cast<std::size_t>(Constant::cmaxLevel)) {
        std::copy_n(pieces.begin(), std::min(pieces.size(), HintArr.size()), HintArr.begin());
    }
}

void GameBaseData::ReInitLevelStarAry() {
    GrowTo(levelStarAry, LevelConfig::total_level);
}

void GameBaseData::ReInitLevelScoreAry() {
    GrowTo(levelScoreAry, LevelConfig::total_level);
}

void GameBaseData::SaveGemNum(bool change) {
    // The flag is only raised here: a call with false leaves an earlier true in place for
    // SaveScoreModeDataToServer to clear.
    if (!GameConfig::GEMCHANGE) {
        GameConfig::GEMCHANGE = change;
    }
    publicMethods::SaveIntPrefs(PreferenceKey::GemNum, GameConfig::GEMNUM);
}

void GameBaseData::CheckSignIn() {
    // LastTimes moves only when the interval has passed, so calls within it neither restart the
    // wait nor touch LogSign.
    if (publicMethods::HasTimePassed(publicMethods::ReadIntPrefs(PreferenceKey::LastTimes, 0),
                                     Constant::DayTimes)) {
        publicMethods::SaveIntPrefs(PreferenceKey::LastTimes, publicMethods::GetTimes());
        LogSign = false;
    }
}

void GameBaseData::SaveDataToServer() {
    if (GameConfig::SaveServiceType == Constant::SAVE_HIGHMODE) {
        SaveScoreModeDataToServer();
        return;
    }
    const int levels = LevelConfig::total_level;
    // Level data goes up only in level mode, and only while total_level is not 0 and equals
    // min_level; otherwise the flag and the save count stay as they were.
    if (GameConfig::SaveServiceType != Constant::SAVE_LEVELMODE || levels == 0 ||
        levels != LevelConfig::min_level) {
        return;
    }
    setCanSubmitToServer(levelMode_Index, false);
    SaveTims = 0;
    if (GameInterface) {
        GameInterface->SaveLeveStarAndScore(getHighScore(levelMode_Index), JoinFirst(levelStarAry, levels),
                                            JoinFirst(levelScoreAry, levels));
    }
}

void GameBaseData::SaveScoreModeDataToServer() {
    setCanSubmitToServer(scoreMode_Index, false);
    GameConfig::GEMCHANGE = false;
    if (GameInterface) {
        GameInterface->SaveLeveStarAndScore(getHighScore(scoreMode_Index), "1", "1");
    }
}

void GameBaseData::RequestEngineData() {
    if (activate_bool == 0) {
        if (GameInterface) {
            GameInterface->RequestGameData();
        }
        // An unregistered device asks for its saved data instead of the online configuration.
        needUpdateOnline = false;
    }
    if (GameConfig::Platform == Constant::ANDROID && GameInterface) {
        GameInterface->GetNetWorkState();
    }
}

void GameBaseData::ShowAd() {
    if (PhoneInterface* bridge = Bridge()) {
        bridge->ShowAd();
    }
}

void GameBaseData::HideAd() {
    if (PhoneInterface* bridge = Bridge()) {
        bridge->HideAd();
    }
}

void GameBaseData::ShowInterstitial() {
    PhoneInterface* bridge = Bridge();
    if (bridge == nullptr) {
        return;
    }
    // On the iPhone only InterAd_rate chances out of 10 show one.
    if (GameConfig::Platform == Constant::ANDROID || engine::Random::Shared().Range(0, 10) < InterAd_rate) {
        bridge->ShowInterstitial();
    }
}

void GameBaseData::TostMessage(const std::string& Msg) {
    if (GameConfig::Platform == Constant::ANDROID && GameInterface) {
        GameInterface->TostMessage(Msg);
    }
}

void GameBaseData::ShowWindows(const std::string& title, const std::string& content) {
    if (PhoneInterface* bridge = Bridge()) {
        bridge->ShowWindows(title, content);
    }
}

void GameBaseData::OpenWebUrl(const std::string& Url) {
    if (GameConfig::Platform == Constant::ANDROID && GameInterface) {
        GameInterface->OpenStoreApp(Url);
    }
}

void GameBaseData::ShowLeaderBoard() {
    if (PhoneInterface* bridge = Bridge()) {
        bridge->ShowLeaderBoard();
    }
}

void GameBaseData::ShowMoreGame() {
    if (PhoneInterface* bridge = Bridge()) {
        bridge->ShowMoreGame();
    }
}

std::optional<GameBaseData::LevelRecord> GameBaseData::LevelRecordOf(const std::string& type) {
    // The record ties a list to the preference key it is stored under, so a load cannot save stars
    // under the score key. An unknown type gives none, and callers then leave progress untouched.
    if (type == "star") {
        return LevelRecord{levelStarAry, PreferenceKey::levelStarString};
    }
    if (type == "score") {
        return LevelRecord{levelScoreAry, PreferenceKey::levelScoreString};
    }
    return std::nullopt;
}

std::vector<int> GameBaseData::TakeLevelPieces(std::vector<int>& list, std::vector<int> pieces) {
    // The list never ends up shorter than min_level: with min_level 20, 8 pieces give 20 entries,
    // the last 12 of them 0, while 25 pieces give 25. Old entries are wiped first, so nothing of
    // the former progress in this list survives.
    list.assign(static_cast<std::size_t>(std::max(LevelConfig::min_level, 0)), 0);
    // Pieces past the last level a list can hold would let a later save outgrow the longest readable
    // string, which the next start would refuse whole.
    if (pieces.size() > static_cast<std::size_t>(kMaxLevels)) {
        engine::Log::Warning("level string of " + std::to_string(pieces.size()) + " pieces: only the first " +
                             std::to_string(kMaxLevels) + " are read");
        pieces.resize(static_cast<std::size_t>(kMaxLevels));
    }
    if (list.size() < pieces.size()) {
        list.resize(pieces.size(), 0);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        list[i] = pieces[i];
        // The last piece of 1 or more wins: pieces 3, 2, 0, 1, 0, 0 set unlock_level to 2, then 3,
        // then 5, since entry 3 is level 4 and opens level 5. Without such a piece it stays as it
        // was.
        if (pieces[i] >= 1) {
            LevelConfig::unlock_level = static_cast<int>(i) + 2;
        }
    }
    return pieces;
}

void GameBaseData::NormaliseProgress() {
    // When reading left no unlocked level, play starts at level 1 with no level before it.
    if (LevelConfig::unlock_level == LevelConfig::kNoLevel) {
        LevelConfig::unlock_level = 1;
        LevelConfig::current_level = 1;
        LevelConfig::before_level = LevelConfig::kNoLevel;
    } else {
        LevelConfig::current_level = LevelConfig::unlock_level;
    }
}

void GameBaseData::GrowLevelLists(int lev) {
    // Both lists reach at least the same length, so one index fits either: level 12 with
    // total_level 10 makes each at least 12 long.
    const int count = std::max(lev, LevelConfig::total_level);
    GrowTo(levelStarAry, count);
    GrowTo(levelScoreAry, count);
}

bool GameBaseData::IsLeaderboard(int index) const {
    const bool known = index >= 0 && index < static_cast<int>(HIGHSCORE.size());
    if (!known) {
        engine::Log::Warning("no leaderboard " + std::to_string(index));
    }
    return known;
}

void GameBaseData::setCanSubmitToServer(int index, bool value) {
    if (index >= 0 && index < static_cast<int>(CanSubmitToServer.size())) {
        CanSubmitToServer[static_cast<std::size_t>(index)] = value;
    }
}

PhoneInterface* GameBaseData::Bridge() const {
    const bool known = GameConfig::Platform == Constant::ANDROID || GameConfig::Platform == Constant::IPHONE;
    // On other platforms the answer is null even when a bridge is set, so callers test it and do
    // nothing.
    return known ? GameInterface.get() : nullptr;
}
