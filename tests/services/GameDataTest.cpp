// The player data store on a real preference file: start-up, the read rules, level strings, best
// scores, per-level saves, gems, the daily sign-in bonus, uploads and the platform facade.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "core/display/CoordinateSystem.h"
#include "core/display/FrameworkSettings.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/base/Random.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "services/publicMethods.h"
#include "tests/services/StoreFixture.h"
#include "tests/support/CaseName.h"

namespace {

using Calls = std::vector<std::string>;
using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::ScreenAdaptation;

// A level list of the eight levels always kept, starting with head.
std::vector<int> Eight(std::vector<int> head) {
    // Pads with zeros up to eight levels, so Eight({3, 2}) is 3, 2 and six zeros. A longer head
    // would be cut to eight, which is why the ten-level lists below are written out in full.
    head.resize(8, 0);
    return head;
}

// StartGame can run several times in one test. Each run reads the preferences left by the steps
// before it, so a save followed by StartGame stands for the player closing and reopening the game.
class GameDataTest : public StoreFixture {
  protected:
    // Returns the one shared instance by reference, so a field set through it is still set at the
    // next call within the test.
    GameData& store() { return GameData::getInstance(); }
};

// With nothing stored, the player stands on level 1 and before_level is -1, because no level has
// been saved since the start.
TEST_F(GameDataTest, EmptyStoreStartsAtLevelOneWithDefaults) {
    StartGame();
    EXPECT_EQ(LevelConfig::unlock_level, 1);
    EXPECT_EQ(LevelConfig::current_level, 1);
    EXPECT_EQ(LevelConfig::before_level, -1);
    EXPECT_EQ(store().levelStarAry, Eight({}));
    EXPECT_EQ(store().levelScoreAry, Eight({}));
    EXPECT_EQ(store().HintArr, std::vector<int>{2});
    EXPECT_EQ(GameConfig::GEMNUM, 0);
    EXPECT_EQ(store().web_config_version, 1);
    EXPECT_EQ(store().IAd_Show, 1);
    EXPECT_EQ(store().InterAd_rate, 5);
    EXPECT_EQ(store().ServerHost, std::string(Constant::TxtServiceHost));
    EXPECT_EQ(store().getHighScore(0), 0);
}

TEST_F(GameDataTest, InitAryFixesTheBuildsSettingsAndThePortraitDesign) {
    StartGame();
    EXPECT_EQ(GameConfig::Platform, Constant::ANDROID);
    EXPECT_EQ(GameConfig::SaveServiceType, Constant::SAVE_HIGHMODE);
    EXPECT_EQ(store().ScreenMode(), Constant::PORTRAIR);
    EXPECT_EQ(Norvane::Core::Display::FrameworkSettings::ScreenMode, Constant::PORTRAIR);
    // A newly constructed store has 1 here, so the 0 shows that InitAry ran.
    EXPECT_EQ(store().scoreMode_Index, 0);
    EXPECT_EQ(store().HIGHSCORE, std::vector<int>{0});
    EXPECT_EQ(store().leaderboardID, std::vector<std::string>{"com.lumet.zorbin.leader"});
    EXPECT_EQ(store().appId, 33);
    EXPECT_EQ(store().PhoneRatio, "480x800");
    // Construction fills both paths with folder names (see ConstructionDefaults); InitAry is what
    // empties them.
    EXPECT_TRUE(store().ConfigFilePath.empty());
    EXPECT_TRUE(store().ImagesFilePath.empty());
    EXPECT_EQ(store().config_json_name, "levels.txt");
    EXPECT_EQ(store().ScreenAlign, Constant::SCREENALIGNCENTER);
    EXPECT_EQ(store().LeaderNum, 1);
    EXPECT_EQ(store().HighscoreType, std::vector<int>{0});
    EXPECT_EQ(store().SubmitHighScore, std::vector<int>{0});
    EXPECT_EQ(store().CanSubmitToServer, std::vector<bool>{false});
    EXPECT_EQ(store().ScreenWidth, 480);
    EXPECT_EQ(store().ScreeHeight, 800);
    EXPECT_FLOAT_EQ(ScreenAdaptation::maxRatio, 0.68f);
    EXPECT_FLOAT_EQ(ScreenAdaptation::MainAdShowRatio, 0.632f);
    // The design sizes exactly: the screen adaptation and the coordinate system divide by them.
    EXPECT_EQ(CoordinateSystem::Engine_DesignWidth, 4.8f);
    // The engine sizes are the pixel sizes divided by 100: 480 gives 4.8 and 800 gives 8.0.
    EXPECT_EQ(CoordinateSystem::Engine_Clip_Width, 4.8f);
    EXPECT_EQ(CoordinateSystem::Engine_DesignHeight, 8.0f);
    EXPECT_EQ(CoordinateSystem::Engine_Clip_Height, 8.0f);
    EXPECT_EQ(CoordinateSystem::Flash_DesignWidth, 480.0f);
    EXPECT_EQ(CoordinateSystem::Flash_Clip_width, 480.0f);
    EXPECT_EQ(CoordinateSystem::Flash_DesignHeight, 800.0f);
    EXPECT_EQ(CoordinateSystem::Flash_Clip_height, 800.0f);
    EXPECT_EQ(ScreenAdaptation::width, 480.0f);
    EXPECT_EQ(ScreenAdaptation::height, 800.0f);
    EXPECT_EQ(LevelConfig::GetMapTotalCount(), 8);
}

TEST_F(GameDataTest, LandscapeSwapsTheDesignSizes) {
    // A separate object is enough, because the sizes checked below are static members that InitAry
    // writes. The screen mode has to be set before InitAry, which picks the width and height from
    // it: landscape gives 800 by 480 where portrait gives 480 by 800.
    GameBaseData landscape;
    landscape.setScreenMode(Constant::LANDSCAPE);
    landscape.InitAry(device);
    EXPECT_EQ(CoordinateSystem::Engine_DesignWidth, 8.0f);
    EXPECT_EQ(CoordinateSystem::Engine_Clip_Height, 4.8f);
    EXPECT_EQ(CoordinateSystem::Flash_Clip_width, 800.0f);
    EXPECT_EQ(CoordinateSystem::Flash_DesignHeight, 480.0f);
    EXPECT_EQ(ScreenAdaptation::width, 800.0f);
    EXPECT_EQ(ScreenAdaptation::height, 480.0f);
    EXPECT_EQ(Norvane::Core::Display::FrameworkSettings::ScreenMode, Constant::LANDSCAPE);
}

// An int key read at start: absent or stored at 0 or below it reads as its default.
struct IntKeyCase {
    const char* key;
    int defaultValue;
    // A plain function pointer rather than a member pointer, since GemNum is read into the static
    // GameConfig::GEMNUM and not into a field of the store. The lambdas in the table convert to it
    // because they capture nothing.
    int (*read)(const GameData&);

    // GoogleTest finds this by argument-dependent lookup and prints the key in a failure message
    // instead of the raw bytes of the struct.
    friend void PrintTo(const IntKeyCase& c, std::ostream* os) { *os << c.key; }
};

class IntKeyTest : public GameDataTest, public ::testing::WithParamInterface<IntKeyCase> {};

// The absent case has to come first, because each later step leaves the key in the preference
// file.
TEST_P(IntKeyTest, ReadsTheStoredValueAboveZeroElseTheDefault) {
    const IntKeyCase& c = GetParam();
    StartGame();
    EXPECT_EQ(c.read(store()), c.defaultValue) << "absent";
    // Zero and a negative value are both needed. For a key whose default is 0, a stored 0 looks
    // the same either way and only -2 shows the rule; for InterAd_rate, a stored 0 must come back
    // as 5.
    for (const int stored : {0, -2}) {
        publicMethods::SaveIntPrefs(c.key, stored);
        StartGame();
        EXPECT_EQ(c.read(store()), c.defaultValue) << "stored " << stored;
    }
    // 7 differs from every default in the table, so reading it back proves that the stored value
    // was used.
    publicMethods::SaveIntPrefs(c.key, 7);
    StartGame();
    EXPECT_EQ(c.read(store()), 7);
}

// The key doubles as the test name, so a key added here must be unique and consist of letters,
// digits and underscores, which is what GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(
    Keys, IntKeyTest,
    ::testing::Values(
        IntKeyCase{"local_config_version", 0, [](const GameData& d) { return d.local_config_version; }},
        IntKeyCase{"web_config_version", 1, [](const GameData& d) { return d.web_config_version; }},
        IntKeyCase{"activate", 0, [](const GameData& d) { return d.activate_bool; }},
        IntKeyCase{"earn_gem", 0, [](const GameData& d) { return d.earn_gem; }},
        IntKeyCase{"InterAd_rate", 5, [](const GameData& d) { return d.InterAd_rate; }},
        IntKeyCase{"showhelp", 0, [](const GameData& d) { return d.showhelp; }},
        IntKeyCase{"GemNum", 0, [](const GameData&) { return GameConfig::GEMNUM; }},
        IntKeyCase{"updateVersion", 0, [](const GameData& d) { return d.updateVersion; }},
        IntKeyCase{"updateTimeCha", 1, [](const GameData& d) { return d.update_time_cha; }},
        IntKeyCase{"Rated", 0, [](const GameData& d) { return d.Rated; }},
        IntKeyCase{"InAdShow", 0, [](const GameData& d) { return d.InAdShow; }},
        IntKeyCase{"IAdShow", 1, [](const GameData& d) { return d.IAd_Show; }},
        IntKeyCase{"tuijian_Rate", 0, [](const GameData& d) { return d.tuijian_Rate; }}),
    [](const ::testing::TestParamInfo<IntKeyCase>& info) { return std::string(info.param.key); });

// A string key read at start: absent or stored empty reads as its default.
struct StringKeyCase {
    const char* key;
    std::string defaultValue;
    // A member pointer into GameBaseData also works on the GameData that store() returns, because
    // GameData derives from it.
    std::string GameBaseData::*field;

    friend void PrintTo(const StringKeyCase& c, std::ostream* os) { *os << c.key; }
};

class StringKeyTest : public GameDataTest, public ::testing::WithParamInterface<StringKeyCase> {};

TEST_P(StringKeyTest, ReadsTheStoredTextElseTheDefault) {
    const StringKeyCase& c = GetParam();
    StartGame();
    // Member access binds tighter than the .* operator, so this reads as store().*(c.field).
    EXPECT_EQ(store().*c.field, c.defaultValue) << "absent";
    publicMethods::SaveStringPrefs(c.key, "");
    StartGame();
    EXPECT_EQ(store().*c.field, c.defaultValue) << "stored empty";
    publicMethods::SaveStringPrefs(c.key, "v-1");
    StartGame();
    EXPECT_EQ(store().*c.field, "v-1");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StringKeyTest,
    ::testing::Values(StringKeyCase{"PhoneName", "", &GameBaseData::Phone_Name},
                      StringKeyCase{"UserEmails", "", &GameBaseData::UserEmails},
                      StringKeyCase{"IAdUnit", "", &GameBaseData::IAd_Unit},
                      StringKeyCase{"RateAppId", "", &GameBaseData::RateAppId},
                      StringKeyCase{"tujian_icon", "", &GameBaseData::tujian_icon},
                      StringKeyCase{"tujian_appId", "", &GameBaseData::tujian_appId},
                      StringKeyCase{"flowtujian_icon", "", &GameBaseData::flowtujian_icon},
                      StringKeyCase{"flowtui_appleId", "", &GameBaseData::flowtui_appleId},
                      StringKeyCase{"flowAppInfo", "", &GameBaseData::flowAppInfo},
                      StringKeyCase{"ServerHost", std::string(Constant::TxtServiceHost),
                                    &GameBaseData::ServerHost}),
    [](const ::testing::TestParamInfo<StringKeyCase>& info) { return std::string(info.param.key); });

TEST_F(GameDataTest, PhoneNameAndEmailsAreReadOnlyWhileEmpty) {
    publicMethods::SaveStringPrefs("PhoneName", "stored phone");
    publicMethods::SaveStringPrefs("UserEmails", "stored@mail");
    // Set before the start calls, which are made directly here so that the name is already in the
    // store when the keys are read. The stored phone name is then passed over, while UserEmails,
    // still empty, is filled from the file.
    store().Phone_Name = "known phone";
    store().InitAry(device);
    store().InitGameData();
    EXPECT_EQ(store().Phone_Name, "known phone");
    EXPECT_EQ(store().UserEmails, "stored@mail");
}

TEST_F(GameDataTest, ConstructionDefaults) {
    // InitAry is not called on this object, so these are the values from before any start. InitAry
    // later empties the two paths and turns scoreMode_Index to 0, and the sign-in check in
    // InitGameData can turn LogSign to false.
    const GameBaseData fresh;
    EXPECT_EQ(fresh.ServerHost, std::string(Constant::TxtServiceHost));
    EXPECT_EQ(fresh.ConfigFilePath, "GameConfig/Skarnet/");
    EXPECT_EQ(fresh.ImagesFilePath, "GameImages/Skarnet/");
    EXPECT_EQ(fresh.scoreMode_Index, 1);
    EXPECT_TRUE(fresh.LogSign);
    EXPECT_TRUE(fresh.music && fresh.sound && fresh.needUpdateOnline && fresh.check_sign);
    EXPECT_FALSE(fresh.Init);
    EXPECT_FLOAT_EQ(fresh.GameVersion, 1.01f);
    EXPECT_EQ(fresh.ScreenAlign, 1);
}

struct LevelCase {
    const char* name;
    const char* stars;
    std::vector<int> list;
    int unlock;
    // Whether reading the string writes at least one log line. Pieces that are not whole ints are
    // logged; a string that is merely too short is not.
    bool logged;

    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name << " \"" << c.stars << '"'; }
};

class StoredLevelString : public GameDataTest, public ::testing::WithParamInterface<LevelCase> {};

// The string is split at each '|'. Fewer than six pieces are ignored as a whole, and six or seven
// are padded to eight levels. The unlocked level is one past the last level with a value above 0:
// "0|0|5|0|0|0" has its last such value at level 3, so level 4 is unlocked.
TEST_P(StoredLevelString, FillsTheStarListAndTheUnlockedLevel) {
    publicMethods::SaveStringPrefs("levelStarString", GetParam().stars);
    StartGame();
    EXPECT_EQ(store().levelStarAry, GetParam().list);
    EXPECT_EQ(LevelConfig::unlock_level, GetParam().unlock);
    // A start places the player on the newest unlocked level.
    EXPECT_EQ(LevelConfig::current_level, GetParam().unlock);
    EXPECT_EQ(!world.log.Lines().empty(), GetParam().logged);
    // Whatever start makes of it, the stored string is left for the player's next level save.
    EXPECT_EQ(publicMethods::ReadStringPrefs("levelStarString", ""), GetParam().stars);
}

// A piece that is bad or too large for an int counts as 0 but keeps its place. "2|3|zz|1.5|||"
// therefore has seven pieces, enough to be read, of which only the first two hold values, so level
// 3 is unlocked. "1|x|1" has only three pieces, so its good values are dropped too, though the bad
// one is still logged.
INSTANTIATE_TEST_SUITE_P(
    Strings, StoredLevelString,
    ::testing::Values(
        LevelCase{"Empty", "", Eight({}), 1, false},
        LevelCase{"FivePieces", "3|2|1|3|2", Eight({}), 1, false},
        LevelCase{"SixPieces", "0|0|5|0|0|0", Eight({0, 0, 5}), 4, false},
        LevelCase{"EightPieces", "3|2|0|0|0|0|0|0", Eight({3, 2}), 3, false},
        LevelCase{"TenPieces", "1|1|1|1|1|1|1|1|1|2", {1, 1, 1, 1, 1, 1, 1, 1, 1, 2}, 11, false},
        LevelCase{"NegativePieceUnlocksNothing", "0|0|0|0|0|-3", Eight({0, 0, 0, 0, 0, -3}), 1, false},
        LevelCase{"BadAndOverflowingPiecesReadAsZero", "1|x|0|0|0|9999999999", Eight({1}), 2, true},
        LevelCase{"EmptyAndFractionalPiecesReadAsZero", "2|3|zz|1.5|||", Eight({2, 3}), 3, true},
        LevelCase{"FewerThanSixWithABadPiece", "1|x|1", Eight({}), 1, true}),
    CaseName());

TEST_F(GameDataTest, OverlongLevelStringIsRefusedWhole) {
    std::string huge = "1";
    // The text grows from 1 character by 2 at a time, so the loop stops at 4097, exactly one past
    // the longest string that is read.
    while (huge.size() <= 4096) {
        huge += "|1";
    }
    publicMethods::SaveStringPrefs("levelStarString", huge);
    StartGame();
    // The string is not cut to the limit: none of its leading ones reach the list, and level 1
    // stays the only unlocked level.
    EXPECT_EQ(store().levelStarAry, Eight({}));
    EXPECT_EQ(LevelConfig::unlock_level, 1);
    EXPECT_EQ(world.log.Lines().size(), 1u);
    EXPECT_EQ(publicMethods::ReadStringPrefs("levelStarString", ""), huge);
}

// 2000 one-digit pieces and 1999 separators make 3999 characters. That is under the 4096-character
// limit, so it is the limit on pieces that acts here.
TEST_F(GameDataTest, PiecesPastTheLastLevelAreDroppedSoLaterSavesStayReadable) {
    std::string many = "0";
    for (int i = 1; i < 2000; ++i) {
        many += "|0";
    }
    publicMethods::SaveStringPrefs("levelScoreString", many);
    StartGame();
    // 341 is the largest count whose joined string always fits in 4096 characters. An int takes at
    // most 11 characters, so 341 pieces with 340 separators need 3751 + 340 = 4091, while 342
    // pieces could need 3762 + 341 = 4103.
    EXPECT_EQ(store().levelScoreAry.size(), static_cast<std::size_t>(GameBaseData::kMaxLevels));
    EXPECT_TRUE(world.log.Contains("level string of 2000 pieces: only the first 341 are read"));
    // Large scores on every level would have pushed 2000 pieces past the longest readable string.
    for (int lev = 1; lev <= GameBaseData::kMaxLevels; ++lev) {
        store().SaveLeveStarAndScore(lev, 1, std::numeric_limits<int>::max());
    }
    // The score list has been saved with ten-digit values by now, so this start shows that what
    // was written can be read again.
    StartGame();
    EXPECT_EQ(store().getScoreOflevel(GameBaseData::kMaxLevels), std::numeric_limits<int>::max());
}

TEST_F(GameDataTest, ScoreStringIsReadAfterTheStarString) {
    publicMethods::SaveStringPrefs("levelStarString", "3|3|3|3|0|0");
    publicMethods::SaveStringPrefs("levelScoreString", "40|0|0|0|0|0");
    StartGame();
    // Both strings set the unlocked level and the one read last wins. The stars alone would unlock
    // level 5, but the scores end at level 1 and so give 2.
    EXPECT_EQ(LevelConfig::unlock_level, 2);
    EXPECT_EQ(store().getStarOfLevel(4), 3);
    EXPECT_EQ(store().getScoreOflevel(1), 40);
    // Levels are counted from 1. Level 0 and levels past the end of the list read as 0 rather than
    // indexing outside it.
    EXPECT_EQ(store().getScoreOflevel(9), 0);
    EXPECT_EQ(store().getStarOfLevel(0), 0);
}

// A single piece leaves the default of 2 in place. From a longer string only the first piece is
// kept, so "5|6|8" gives a list holding just 5.
TEST_F(GameDataTest, HintStringNeedsMoreThanOnePiece) {
    publicMethods::SaveStringPrefs("HintString", "7");
    StartGame();
    EXPECT_EQ(store().HintArr, std::vector<int>{2});
    store().InitHintAry("5|6|8");
    EXPECT_EQ(store().HintArr, std::vector<int>{5});
}

TEST_F(GameDataTest, RestoredDataIsStoredAndProgressNormalised) {
    StartGame();
    // Restored data takes effect at once, in the list and in the unlocked and current level, and
    // is also written to the preferences. The text is stored as received with its seven pieces;
    // only the list in memory is padded to eight.
    store().LoadGameData(0, "score", "10|20|0|0|0|0|0");
    EXPECT_EQ(store().levelScoreAry, Eight({10, 20}));
    EXPECT_EQ(LevelConfig::unlock_level, 3);
    EXPECT_EQ(LevelConfig::current_level, 3);
    EXPECT_EQ(publicMethods::ReadStringPrefs("levelScoreString", ""), "10|20|0|0|0|0|0");

    // If this were applied, ten ones would unlock level 11. The unlocked level staying at 3 shows
    // that the type is checked before any data is used.
    store().LoadGameData(0, "other", "1|1|1|1|1|1|1|1|1|1");
    EXPECT_EQ(LevelConfig::unlock_level, 3);
    EXPECT_EQ(world.log.Texts(),
              std::vector<std::string>{"restored level string of an unknown type ignored"});

    // After a restart the scores come from the preference file, which shows that the ignored call
    // did not overwrite them.
    StartGame();
    EXPECT_EQ(store().levelScoreAry, Eight({10, 20}));
}

// Restored data that is refused, with the reason its log line gives.
struct RefusedRestoreCase {
    const char* name;
    std::string data;
    // Only the middle part of the log line. The test adds the star or score wording before it and
    // "progress kept" after it.
    std::string fault;

    friend void PrintTo(const RefusedRestoreCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedRestore : public GameDataTest, public ::testing::WithParamInterface<RefusedRestoreCase> {};

// A restore is stricter than a start. A start reads a bad piece as 0, but a restore with one bad
// piece is dropped whole, since applying it would replace good progress with zeros that the next
// level save would write to the file.
TEST_P(RefusedRestore, ChangesNothingSoALaterLevelSaveKeepsTheStoredProgress) {
    publicMethods::SaveStringPrefs("levelStarString", "3|3|2|0|0|0|0|0");
    publicMethods::SaveStringPrefs("levelScoreString", "120|90|60|0|0|0|0|0");
    StartGame();
    // The player went back to replay level 2.
    LevelConfig::current_level = 2;

    store().LoadGameData(0, "star", GetParam().data);
    store().LoadGameData(0, "score", GetParam().data);
    EXPECT_EQ(world.log.Texts(),
              (Calls{"restored star string refused: " + GetParam().fault + "; progress kept",
                     "restored score string refused: " + GetParam().fault + "; progress kept"}));
    EXPECT_EQ(store().levelStarAry, Eight({3, 3, 2}));
    EXPECT_EQ(store().levelScoreAry, Eight({120, 90, 60}));
    EXPECT_EQ(LevelConfig::unlock_level, 4);
    // An accepted restore moves the player to the newest unlocked level, here 4. Staying on 2
    // shows that a refused one leaves the current level alone too.
    EXPECT_EQ(LevelConfig::current_level, 2);

    // A level save writes both lists in full, so any damage done by the refused data would show up
    // in the stored strings checked next.
    store().SaveLeveStarAndScore(4, 1, 30);
    EXPECT_EQ(publicMethods::ReadStringPrefs("levelStarString", ""), "3|3|2|1|0|0|0|0");
    EXPECT_EQ(publicMethods::ReadStringPrefs("levelScoreString", ""), "120|90|60|30|0|0|0|0");
}

// The order of the checks decides the reason given. Length comes first, so 4097 digits are
// reported as too long and not as a bad number. Bad pieces come before the piece count, so "1|x"
// is reported for its x although it also has fewer than six pieces. Signs and spaces count as bad:
// "1.5|+2| 3|3|3|3" has three such pieces.
INSTANTIATE_TEST_SUITE_P(
    Strings, RefusedRestore,
    ::testing::Values(
        RefusedRestoreCase{"Empty", "", "0 pieces, fewest is 6"},
        RefusedRestoreCase{"FewerThanSixPieces", "3|3|3", "3 pieces, fewest is 6"},
        RefusedRestoreCase{"EmptyField", "3|3||3|3|3", "1 piece(s) that are not whole numbers"},
        RefusedRestoreCase{"TrailingSeparator", "3|3|3|3|3|3|", "1 piece(s) that are not whole numbers"},
        RefusedRestoreCase{"NotANumber", "3|x|3|3|3|3|3", "1 piece(s) that are not whole numbers"},
        RefusedRestoreCase{"FractionSignAndSpace", "1.5|+2| 3|3|3|3",
                           "3 piece(s) that are not whole numbers"},
        RefusedRestoreCase{"OverflowsAnInt", "3|3|3|3|3|9999999999", "1 piece(s) that are not whole numbers"},
        RefusedRestoreCase{"FewPiecesOneBad", "1|x", "1 piece(s) that are not whole numbers"},
        RefusedRestoreCase{"Overlong", std::string(4097, '1'), "4097 characters, longest is 4096"}),
    CaseName());

TEST_F(GameDataTest, BestScoreIsNeverLowered) {
    StartGame();
    publicMethods::SaveIntPrefs("HIGHSCORES_0", 30);
    store().HIGHSCORE[0] = 50;
    // The result is the larger of the value in memory and the stored one, 50 against 30. Reading
    // does not write it back here, so the file still holds 30 until saveHighSore runs.
    EXPECT_EQ(store().getHighScore(0), 50);
    EXPECT_EQ(publicMethods::ReadRawIntPrefs("HIGHSCORES_0"), 30);
    store().saveHighSore(0, false);
    EXPECT_EQ(publicMethods::ReadRawIntPrefs("HIGHSCORES_0"), 50);

    publicMethods::SaveIntPrefs("HIGHSCORES_0", 80);
    EXPECT_EQ(store().getHighScore(0), 80);
    // 60 is below the stored 80, so the save changes nothing. The 95 further down is higher and
    // survives the restart.
    store().saveHighSore(0, 60, false);
    EXPECT_EQ(store().getHighScore(0), 80);
    store().saveHighSore(0, 95, false);
    StartGame();
    EXPECT_EQ(store().getHighScore(0), 95);
}

// InitAry sets up one leaderboard, so 0 is the only valid index. An index outside the list reads
// as 0 and is not saved, and both cases are logged.
TEST_F(GameDataTest, UnknownLeaderboardIsLoggedAndSkipped) {
    StartGame();
    EXPECT_EQ(store().getHighScore(3), 0);
    store().saveHighSore(-1, 10, true);
    EXPECT_TRUE(world.log.Contains("no leaderboard 3"));
    EXPECT_TRUE(world.log.Contains("no leaderboard -1"));
    EXPECT_FALSE(publicMethods::ReadRawIntPrefs("HIGHSCORES_-1"));
}

TEST_F(GameDataTest, BestScoreSubmission) {
    StartGame();
    RecordingPhone& phone = AttachBridge();
    store().saveHighSore(0, 40, true);
    store().saveHighSore(0, 10, true);
    store().saveHighSore(0, false);
    store().saveHighSore(0);
    // Four saves give three submissions: passing false suppresses one, and leaving the flag out
    // submits. The score of 10 is submitted although it does not beat 40. The extra parentheses
    // keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(phone.calls, (Calls{"SubmitScoreAuto:0", "SubmitScoreAuto:0", "SubmitScoreAuto:0"}));
    // Another platform value: only the form with a score still reaches the bridge.
    phone.calls.clear();
    GameConfig::Platform = 7;
    store().saveHighSore(0);
    store().saveHighSore(0, 1, true);
    EXPECT_EQ(phone.calls, Calls{"SubmitScoreAuto:0"});
}

TEST_F(GameDataTest, LevelSaveKeepsProgressWithoutALevelCount) {
    StartGame();
    // With a level count of 0 the lists still cover eight levels, so a save must not depend on the
    // count being known.
    ASSERT_EQ(LevelConfig::total_level, 0);
    store().SaveLeveStarAndScore(1, 3, 120);
    store().SaveLeveStarAndScore(2, 2, 95);
    EXPECT_EQ(publicMethods::ReadStringPrefs("levelStarString", ""), "3|2|0|0|0|0|0|0");
    EXPECT_EQ(publicMethods::ReadStringPrefs("levelScoreString", ""), "120|95|0|0|0|0|0|0");
    EXPECT_EQ(LevelConfig::unlock_level, 3);
    EXPECT_EQ(LevelConfig::before_level, 2);

    // A worse result changes nothing; a level beyond the list grows both lists.
    store().SaveLeveStarAndScore(1, 1, 100);
    store().SaveLeveStarAndScore(10, 1, 30);
    // Level 9 was never played and is filled with 0 to make room for level 10. Level 1 keeps its 3
    // stars although it was just saved with 1.
    EXPECT_EQ(store().levelStarAry, (std::vector<int>{3, 2, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(store().levelScoreAry.size(), 10u);
    EXPECT_EQ(LevelConfig::unlock_level, 11);

    StartGame();
    EXPECT_EQ(store().levelScoreAry, (std::vector<int>{120, 95, 0, 0, 0, 0, 0, 0, 0, 30}));
    EXPECT_EQ(LevelConfig::unlock_level, 11);
    // The lists and the unlocked level come back from the file, but before_level belongs to the
    // running session and starts again at -1.
    EXPECT_EQ(LevelConfig::before_level, -1);
}

TEST_F(GameDataTest, LevelListsCoverTheLevelCount) {
    StartGame();
    LevelConfig::total_level = 10;
    // The lists cover the larger of eight and the level count, here 10. Each call resizes only its
    // own list, so the scores stay at 8 until ReInitLevelScoreAry runs.
    store().ReInitLevelStarAry();
    EXPECT_EQ(store().levelStarAry.size(), 10u);
    EXPECT_EQ(store().levelScoreAry.size(), 8u);
    store().ReInitLevelScoreAry();
    store().SaveLeveStarAndScore(1, 2, 5);
    EXPECT_EQ(publicMethods::ReadStringPrefs("levelStarString", ""), "2|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(publicMethods::ReadStringPrefs("levelScoreString", ""), "5|0|0|0|0|0|0|0|0|0");
}

TEST_F(GameDataTest, LevelModeBestScoreIsTheSumOfTheLevelScores) {
    StartGame();
    store().LeaderNum = 2;
    // Type 0 takes the sum of the level scores as the best score and type 1 takes the stored
    // number. The lists set here are indexed by leaderboard, so each needs an entry for both
    // boards.
    store().HighscoreType = {0, 1};
    store().HIGHSCORE = {0, 0};
    store().SubmitHighScore = {0, 0};
    store().CanSubmitToServer = {false, false};
    store().levelScoreAry = {10, 20, 30, 40};
    LevelConfig::total_level = 3;
    publicMethods::SaveIntPrefs("HIGHSCORES_1", 77);
    // Only the first total_level entries are added: 10 + 20 + 30 = 60, without the 40 of the
    // fourth. The read also stores the sum, as the next check shows.
    EXPECT_EQ(store().getHighScore(0), 60);
    EXPECT_EQ(publicMethods::ReadRawIntPrefs("HIGHSCORES_0"), 60);
    EXPECT_EQ(store().getHighScore(1), 77);
}

TEST_F(GameDataTest, LevelSaveOfALevelOutsideTheRecordsIsRefused) {
    StartGame();
    store().SaveLeveStarAndScore(0, 3, 10);
    store().SaveLeveStarAndScore(GameBaseData::kMaxLevels + 1, 3, 10);
    EXPECT_TRUE(world.log.Contains("level 0 has no record; its stars and score are not saved"));
    EXPECT_EQ(world.log.Lines().size(), 2u);
    EXPECT_EQ(store().levelStarAry, Eight({}));
    // A refused save stops before the lists are written, so the key does not even appear.
    EXPECT_FALSE(prefs->HasKey("levelStarString"));
    // The largest level allowed joins into a string that reads back.
    store().SaveLeveStarAndScore(GameBaseData::kMaxLevels, 3, std::numeric_limits<int>::min());
    // Drops the two refusal lines, so the last check sees only what the restart logs.
    world.log.Clear();
    StartGame();
    EXPECT_EQ(store().getStarOfLevel(GameBaseData::kMaxLevels), 3);
    EXPECT_TRUE(world.log.Lines().empty());
}

TEST_F(GameDataTest, FifthLevelSaveUploadsTheBestScore) {
    StartGame();
    RecordingPhone& phone = AttachBridge();
    // Saved without submitting, so the submissions counted at the end come from the level saves
    // alone, one for each of the five.
    store().saveHighSore(0, 50, false);
    GameConfig::GEMCHANGE = true;
    for (int lev = 1; lev <= 5; ++lev) {
        store().SaveLeveStarAndScore(lev, 1, 10 * lev);
    }
    EXPECT_EQ(store().SaveTims, 5);
    // The upload is the last call, after the submission made by the same level save. It carries
    // the best score, and it clears the gem change flag set above.
    EXPECT_EQ(phone.calls.back(), "Upload:50,1,1");
    EXPECT_EQ(std::count(phone.calls.begin(), phone.calls.end(), "SubmitScoreAuto:0"), 5);
    EXPECT_FALSE(GameConfig::GEMCHANGE);
}

TEST_F(GameDataTest, LevelModeUploadSendsTheLevelStringsOfAFullLevelCount) {
    StartGame();
    RecordingPhone& phone = AttachBridge();
    GameConfig::SaveServiceType = Constant::SAVE_LEVELMODE;
    // Nothing is sent in this mode while the level count is still 0. Once the count reaches
    // min_level, the same call uploads.
    store().SaveDataToServer();
    EXPECT_TRUE(phone.calls.empty());
    LevelConfig::total_level = LevelConfig::min_level;
    store().saveHighSore(0, 64, false);
    store().SaveLeveStarAndScore(1, 2, 7);
    // The level save marks the leaderboard as having something to send, and the upload clears that
    // mark. Without it the call below would not show the mark being reset.
    ASSERT_TRUE(store().CanSubmitToServer[0]);
    store().SaveDataToServer();
    EXPECT_EQ(phone.calls.back(), "Upload:64,2|0|0|0|0|0|0|0,7|0|0|0|0|0|0|0");
    EXPECT_EQ(store().SaveTims, 0);
    EXPECT_FALSE(store().CanSubmitToServer[0]);

    // The score-mode upload whatever the save type.
    store().CanSubmitToServer[0] = true;
    GameConfig::GEMCHANGE = true;
    store().SaveScoreModeDataToServer();
    // In score mode both level strings are replaced by "1", even though the save type is still the
    // level mode.
    EXPECT_EQ(phone.calls.back(), "Upload:64,1,1");
    EXPECT_FALSE(store().CanSubmitToServer[0]);
    EXPECT_FALSE(GameConfig::GEMCHANGE);
}

// The gem count is written whichever argument is passed. The argument only decides whether
// GEMCHANGE is raised, and false does not lower a flag raised earlier, so it is still set after
// the second save with false.
TEST_F(GameDataTest, GemsAreSavedOnEveryChange) {
    StartGame();
    GameConfig::GEMNUM = 4;
    store().SaveGemNum(false);
    EXPECT_FALSE(GameConfig::GEMCHANGE);
    EXPECT_EQ(publicMethods::ReadIntPrefs("GemNum", 0), 4);
    GameConfig::GEMNUM = 2;
    store().SaveGemNum(true);
    GameConfig::GEMNUM = 9;
    store().SaveGemNum(false);
    EXPECT_TRUE(GameConfig::GEMCHANGE);
    StartGame();
    EXPECT_EQ(GameConfig::GEMNUM, 9);
}

TEST_F(GameDataTest, SignInBonusIsTwoOrThreeGems) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // The seed fixes the random draw, so every run sees the same 40 bonuses. Comparing the
        // whole set shows that both 2 and 3 occur and nothing else does.
        StartGame(seed);
        seen.insert(GameConfig::SIGNINGEMNUM);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
}

struct SignInCase {
    const char* name;
    int year, month, day, hour, minute, second;
    // Seconds the clock moves between the two starts; negative for a clock that was set back.
    std::int64_t later;
    bool due;

    friend void PrintTo(const SignInCase& c, std::ostream* os) { *os << c.name; }
};

class SignInTest : public GameDataTest, public ::testing::WithParamInterface<SignInCase> {};

// LogSign is false when the bonus is due and true when it is not. A first start finds no stored
// time, so the bonus is due and the current time is saved as LastTimes for the next start to
// compare with.
TEST_P(SignInTest, BonusIsDueAgainOnlyAfterTheSpacing) {
    const SignInCase& c = GetParam();
    world.calendar.SetUtc(c.year, c.month, c.day, c.hour, c.minute, c.second);
    StartGame();
    EXPECT_FALSE(store().LogSign) << "first start";
    EXPECT_EQ(publicMethods::ReadRawIntPrefs("LastTimes"), publicMethods::GetTimes());
    // Put back to true, so a false after the second start can only come from that start's own
    // check.
    store().LogSign = true;

    world.calendar.Advance(c.later);
    StartGame();
    EXPECT_EQ(!store().LogSign, c.due);
}

// The spacing is 20000 seconds, a little over five and a half hours, and 19999 is still too early.
// From 22:00 it ends at 03:33:20 the next day, so these pairs show that a change of day, month or
// year neither shortens nor lengthens it. A clock behind the saved time counts as due.
INSTANTIATE_TEST_SUITE_P(
    Spacings, SignInTest,
    ::testing::Values(SignInCase{"SameDay", 2026, 3, 10, 8, 0, 0, 19999, false},
                      SignInCase{"AfterTheSpacing", 2026, 3, 10, 8, 0, 0, 20000, true},
                      SignInCase{"AcrossAMonthEndEarly", 2026, 1, 31, 22, 0, 0, 19999, false},
                      SignInCase{"AcrossAMonthEnd", 2026, 1, 31, 22, 0, 0, 20000, true},
                      SignInCase{"AcrossFebruarysEndEarly", 2026, 2, 28, 22, 0, 0, 19999, false},
                      SignInCase{"AcrossFebruarysEnd", 2026, 2, 28, 22, 0, 0, 20000, true},
                      SignInCase{"AcrossAYearEndEarly", 2026, 12, 31, 22, 0, 0, 19999, false},
                      SignInCase{"AcrossAYearEnd", 2026, 12, 31, 22, 0, 0, 20000, true},
                      SignInCase{"ClockSetBack", 2026, 12, 31, 22, 0, 0, -3600, true}),
    CaseName());

TEST_F(GameDataTest, SignInCheckCanBeSwitchedOff) {
    // Has to be set before InitGameData, which does the check. With it off, LogSign keeps its
    // initial true and no sign-in time is stored.
    store().check_sign = false;
    store().InitAry(device);
    store().InitGameData();
    EXPECT_TRUE(store().LogSign);
    EXPECT_FALSE(prefs->HasKey("LastTimes"));
}

TEST_F(GameDataTest, EngineDataRequestAsksAnUnregisteredDeviceForItsData) {
    StartGame();
    RecordingPhone& phone = AttachBridge();
    store().RequestEngineData();
    // Asking for the data clears needUpdateOnline. With activate_bool at 1 the data request is
    // skipped and the flag stays as it was, while the network state is still asked for.
    EXPECT_FALSE(store().needUpdateOnline);
    EXPECT_EQ(phone.calls, (Calls{"RequestGameData", "GetNetWorkState"}));

    phone.calls.clear();
    store().needUpdateOnline = true;
    store().activate_bool = 1;
    store().RequestEngineData();
    EXPECT_TRUE(store().needUpdateOnline);
    EXPECT_EQ(phone.calls, Calls{"GetNetWorkState"});

    // The iPhone bridge has no network-state request.
    phone.calls.clear();
    // needUpdateOnline is still true from the step before, so clearing activate_bool is enough for
    // the data request to go out again.
    store().activate_bool = 0;
    GameConfig::Platform = Constant::IPHONE;
    store().RequestEngineData();
    EXPECT_EQ(phone.calls, Calls{"RequestGameData"});
}

struct FacadeCase {
    const char* name;
    int platform;
    // Matters only on the iPhone, where 0 suppresses the interstitial. Android shows it even at 0.
    int interAdRate;
    // The bridge calls in the order the test makes the requests. A request that the platform does
    // not pass on simply has no entry.
    Calls calls;

    friend void PrintTo(const FacadeCase& c, std::ostream* os) { *os << c.name; }
};

class FacadeTest : public GameDataTest, public ::testing::WithParamInterface<FacadeCase> {};

TEST_P(FacadeTest, DispatchesOnThePlatform) {
    StartGame();
    RecordingPhone& phone = AttachBridge();
    GameConfig::Platform = GetParam().platform;
    store().InterAd_rate = GetParam().interAdRate;
    store().ShowAd();
    store().HideAd();
    store().ShowInterstitial();
    store().TostMessage("hi");
    store().ShowWindows("Sign In", "Got 2");
    store().OpenWebUrl("market://x");
    store().ShowLeaderBoard();
    store().ShowMoreGame();
    EXPECT_EQ(phone.calls, GetParam().calls);
}

// The iPhone rows have no TostMessage or OpenStoreApp entry, because those two requests reach the
// bridge only on Android. A platform that is neither passes nothing on, whatever the interstitial
// rate.
INSTANTIATE_TEST_SUITE_P(
    Platforms, FacadeTest,
    ::testing::Values(
        FacadeCase{"Android",
                   Constant::ANDROID,
                   0,
                   {"ShowAd", "HideAd", "ShowInterstitial", "TostMessage:hi", "ShowWindows:Sign In|Got 2",
                    "OpenStoreApp:market://x", "ShowLeaderBoard", "ShowMoreGame"}},
        FacadeCase{"IphoneWithInterstitialRate0",
                   Constant::IPHONE,
                   0,
                   {"ShowAd", "HideAd", "ShowWindows:Sign In|Got 2", "ShowLeaderBoard", "ShowMoreGame"}},
        FacadeCase{"IphoneWithInterstitialRate10",
                   Constant::IPHONE,
                   10,
                   {"ShowAd", "HideAd", "ShowInterstitial", "ShowWindows:Sign In|Got 2", "ShowLeaderBoard",
                    "ShowMoreGame"}},
        FacadeCase{"OtherPlatform", 5, 10, {}}),
    CaseName());

// No bridge is attached, so each of these requests has to return quietly, without a crash or a log
// line.
TEST_F(GameDataTest, FacadeWithoutABridgeDoesNothing) {
    StartGame();
    store().ShowInterstitial();
    store().SaveScoreModeDataToServer();
    store().RequestEngineData();
    EXPECT_TRUE(world.log.Lines().empty());
}

TEST_F(GameDataTest, DebugSwitchWipesThePreferencesAndGrantsTestValues) {
    publicMethods::SaveIntPrefs("GemNum", 3);
    publicMethods::SaveStringPrefs("levelStarString", "3|3|3|3|3|3");
    // Must be set before InitAry and InitGameData, which are called directly here. The stored
    // values would otherwise give 3 gems and unlock level 7; after the wipe the gems are the
    // granted 10 and the player is back at level 1.
    GameData::IsDebug = true;
    store().InitAry(device);
    store().InitGameData();
    EXPECT_FALSE(prefs->HasKey("levelStarString"));
    EXPECT_EQ(GameConfig::GEMNUM, 10);
    EXPECT_EQ(store().earn_gem, 1);
    EXPECT_EQ(store().NetAvailable, 1);
    EXPECT_TRUE(Norvane::Core::Display::FrameworkSettings::IsDebug);
    EXPECT_EQ(LevelConfig::unlock_level, 1);
}

}  // namespace
