// The Android bridge on a real player data store: the events it hands to the activity, what the debug
// switch and the leaderboard count hold back, the activity fetched once, and the phone side's answers
// with good and hostile arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "engine/scene/Node.h"
#include "engine/scene/Variant.h"
#include "services/AndroidInterface.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "services/PreferenceKey.h"
#include "tests/services/StoreFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/RecordingChannel.h"

namespace {

using ChannelEvent = RecordingChannel::Event;

// A compile-time constant, so the table of events below can use it while it is being initialised.
constexpr int kStoredBest = 250;

// A started game whose bridge hands its events to a recording activity. The store holds a best score
// of kStoredBest.
class AndroidBridge : public StoreFixture {
  protected:
    AndroidBridge() {
        // The best score must be in the preferences before StartGame, because the started store
        // takes its best from there.
        prefs->SetInt(PreferenceKey::HIGHSCORES(0), kStoredBest);
        StartGame();
        AndroidInterface::currentActivity = &channel;
    }

    // A bridge on a node of its own, kept as the store's bridge, initialised.
    AndroidInterface& Attach() {
        // Calls init directly, so the bridge is ready without running a frame. Being the store's
        // bridge matters too: the store submits a new best score through it.
        auto& made = world.scene.CreateNode("Bridge").AddComponent<AndroidInterface>();
        GameData::getInstance().GameInterface = &made;
        made.init();
        return made;
    }
    int LogLines() const { return static_cast<int>(world.log.Texts().size()); }
    // Log lines holding the text.
    int LinesWith(const std::string& text) const {
        // Matches part of a line, unlike the checks that compare a whole logged text.
        const std::vector<std::string> lines = world.log.Texts();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    RecordingChannel channel;
};

TEST_F(AndroidBridge, NamesItsNodeForThePhoneAndKeepsTheActivityItFetched) {
    // Takes away the fixture's activity before the bridge is made, so init finds none to fetch.
    AndroidInterface::currentActivity = nullptr;
    AndroidInterface& bridge = Attach();
    EXPECT_EQ(bridge.node().name(), "AndroidManager");
    // Without an activity each call is dropped with a line naming its event.
    bridge.ShowMoreGame();
    bridge.SubmitScoreAuto(0);
    EXPECT_EQ(world.log.Count("AndroidManager: \"MoreGame\" dropped, no activity"), 1);
    // The event name ends in a zero character, which the log line shows as a backslash and a 0.
    EXPECT_EQ(world.log.Count("AndroidManager: \"SubmitScoreAuto\\0\" dropped, no activity"), 1);

    // The app's activity is fetched by the next call, and kept.
    AndroidInterface::currentActivity = &channel;
    bridge.ShowMoreGame();
    // A second activity is offered after the first has been fetched. ShowShare still reaches the
    // first one, so the bridge does not look again once it holds an activity.
    RecordingChannel later;
    AndroidInterface::currentActivity = &later;
    bridge.ShowShare();
    EXPECT_EQ(bridge.activity, &channel);
    // Operations without an argument of their own send the fixed text vund.
    EXPECT_EQ(channel.events, (std::vector<ChannelEvent>{{"MoreGame", "vund"}, {"Share", "vund"}}));
    EXPECT_TRUE(later.events.empty());
}

TEST_F(AndroidBridge, StartsAsAndroidManagerAndFetchesNoActivityUnderTheDebugSwitch) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "shipped");
        // The switch is set before the frame that starts the bridge, because starting is when the
        // bridge decides whether to fetch the activity. Here init is not called by hand.
        GameData::IsDebug = debug;
        auto& bridge = world.scene.CreateNode("Bridge").AddComponent<AndroidInterface>();
        world.Frames(1);
        EXPECT_EQ(bridge.node().name(), "AndroidManager");
        EXPECT_EQ(bridge.activity, debug ? nullptr : &channel);
        // Under the debug switch the events sent always are dropped for want of an activity.
        bridge.TostMessage("HELLO");
        // The channel is shared by both passes, so the count adds up: the first pass sends one
        // toast, the second drops its own for want of an activity, and the total stays 1.
        EXPECT_EQ(channel.Count("TostMessage"), 1);
        // SendMessage returns false when nothing on the node handles the name, so OnEvent is not
        // among the messages the phone side can deliver.
        EXPECT_FALSE(bridge.node().SendMessage("OnEvent", engine::Variant("x")));
    }
}

// One operation of the bridge, the event it sends, and what it does under the debug switch.
struct EventCase {
    const char* name;
    std::function<void(AndroidInterface&)> call;
    // Held as a std::string, not a plain C string, because one event name contains a zero
    // character that would otherwise cut it short.
    std::string event;
    std::string argument;
    // The line it logs under the debug switch instead of sending; empty when it logs nothing.
    std::string debugLine;
    // No entry has both this and a debugLine. An entry with neither is held back silently under
    // the debug switch, such as ShowFeedBack.
    bool sendsUnderDebug = false;

    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

// ShowWindows has two texts but one argument to send, so they are joined with a bar, Sign In|Got 2
// Gems!!, while its debug line joins them with double equals signs. SubmitScoreAuto takes its
// argument from the store, which is why 250 is expected.
const std::vector<EventCase> kEvents{
    {"ShowMoreGame", [](AndroidInterface& b) { b.ShowMoreGame(); }, "MoreGame", "vund", "ShowMoreGame"},
    {"OpenStoreApp", [](AndroidInterface& b) { b.OpenStoreApp("market://details?id=com.example.hopgarden"); },
     "OpenGooglePlay", "market://details?id=com.example.hopgarden",
     "OpenStoreApp===market://details?id=com.example.hopgarden"},
    {"TostMessage", [](AndroidInterface& b) { b.TostMessage("GOT 5 GEMS"); }, "TostMessage", "GOT 5 GEMS", "",
     true},
    {"ShowFeedBack", [](AndroidInterface& b) { b.ShowFeedBack(); }, "FeedBack", "vund", ""},
    {"ShowFaceBook", [](AndroidInterface& b) { b.ShowFaceBook(); }, "FaceBook", "vund", ""},
    {"ShowTwitter", [](AndroidInterface& b) { b.ShowTwitter(); }, "Twitter", "vund", "", true},
    {"ShowShare", [](AndroidInterface& b) { b.ShowShare(); }, "Share", "vund", "", true},
    {"ShowWindows", [](AndroidInterface& b) { b.ShowWindows("Sign In", "Got 2 Gems!!"); }, "ShowWindows",
     "Sign In|Got 2 Gems!!", "ShowWindows==Sign In==Got 2 Gems!!"},
    {"GetNetWorkState", [](AndroidInterface& b) { b.GetNetWorkState(); }, "GetNetWork", "vund", ""},
    {"ShowLeaderBoard", [](AndroidInterface& b) { b.ShowLeaderBoard(); }, "ShowLeaderBoard", "vund",
     "ShowLeaderBoard"},
    {"SubmitScoreAuto", [](AndroidInterface& b) { b.SubmitScoreAuto(0); },
     std::string("SubmitScoreAuto\0", 16), std::to_string(kStoredBest), ""},
    {"SaveStarData", [](AndroidInterface& b) { b.SaveStarData("3|2|0|0|0|0|0|0"); }, "SaveStarString",
     "3|2|0|0|0|0|0|0", ""},
    {"SaveScoreData", [](AndroidInterface& b) { b.SaveScoreData("120|90|0|0|0|0|0|0"); }, "SaveScoreString",
     "120|90|0|0|0|0|0|0", ""},
    {"ReadLoaclData", [](AndroidInterface& b) { b.ReadLoaclData(); }, "RequestGameData", "vund",
     "ReadLoaclData"},
    {"ShowInterstitial", [](AndroidInterface& b) { b.ShowInterstitial(); }, "Interstitial", "vund",
     "ShowInterstitial"},
    {"HideAd", [](AndroidInterface& b) { b.HideAd(); }, "HideAds", "vund", "HideAd"},
    {"ShowAd", [](AndroidInterface& b) { b.ShowAd(); }, "ShowAds", "vund", "ShowAd"},
};

// Uses WithParamInterface because the fixture already brings in the test base class.
class AndroidEvents : public AndroidBridge, public testing::WithParamInterface<EventCase> {};

TEST_P(AndroidEvents, EachOperationSendsItsEventWithItsArgument) {
    const EventCase& c = GetParam();
    AndroidInterface& bridge = Attach();
    // Counted after Attach, so lines logged while attaching do not matter.
    const int lines = LogLines();
    c.call(bridge);
    // Comparing the whole list also shows that attaching sends no event and that the operation
    // sends no second one.
    EXPECT_EQ(channel.events, (std::vector<ChannelEvent>{{c.event, c.argument}}));
    EXPECT_EQ(LogLines(), lines);
}

TEST_P(AndroidEvents, TheDebugSwitchLogsOrHoldsBackAllButTheToastAndTheSocialPages) {
    const EventCase& c = GetParam();
    AndroidInterface& bridge = Attach();
    // Set after Attach, when the bridge already holds its activity. An event that does not arrive
    // was thus held back by the switch and not by a missing activity.
    GameData::IsDebug = true;
    const int lines = LogLines();
    c.call(bridge);
    EXPECT_EQ(channel.Count(c.event), c.sendsUnderDebug ? 1 : 0);
    // ShowAd, for instance, adds one line and sends nothing, ShowFaceBook adds none and sends
    // nothing, and ShowShare adds none but sends.
    EXPECT_EQ(LogLines(), lines + (c.debugLine.empty() ? 0 : 1));
    if (!c.debugLine.empty()) {
        EXPECT_EQ(world.log.Texts().back(), c.debugLine);
    }
}

INSTANTIATE_TEST_SUITE_P(Bridge, AndroidEvents, testing::ValuesIn(kEvents), CaseName());

TEST_F(AndroidBridge, WithoutLeaderboardsTheLeaderboardEventsStayButScoresAreStillMarked) {
    // Both 0 and a negative count mean that there are no leaderboards.
    for (const int leaderboards : {0, -1}) {
        SCOPED_TRACE(leaderboards);
        GameData& data = GameData::getInstance();
        data.LeaderNum = leaderboards;
        // The first pass leaves the score marked as submitted and pending, so both marks are
        // cleared for the second pass to prove them again.
        data.SubmitHighScore[0] = 0;
        data.CanSubmitToServer[0] = false;
        channel.events.clear();
        AndroidInterface& bridge = Attach();
        // The log keeps the lines of the earlier pass, so the check is for one line more than
        // before.
        const int shown = world.log.Count("ShowLeaderBoard");
        bridge.ShowLeaderBoard();
        bridge.SubmitScoreAuto(0);
        bridge.SaveStarData("3|0|0|0|0|0|0|0");
        bridge.SaveScoreData("9|0|0|0|0|0|0|0");
        EXPECT_EQ(world.log.Count("ShowLeaderBoard"), shown + 1);
        // Of the four calls just the score string goes out. The star string is held back along
        // with the two leaderboard events.
        EXPECT_EQ(channel.events, (std::vector<ChannelEvent>{{"SaveScoreString", "9|0|0|0|0|0|0|0"}}));
        // The best of 250 is recorded as submitted and flagged for the server although no
        // leaderboard event was sent, so the server upload does not depend on leaderboards.
        EXPECT_EQ(data.SubmitHighScore[0], kStoredBest);
        EXPECT_TRUE(data.CanSubmitToServer[0]);
    }
}

TEST_F(AndroidBridge, AScoreIsSubmittedOnceUntilTheBestRises) {
    AndroidInterface& bridge = Attach();
    GameData& data = GameData::getInstance();
    // The length is given because the name is 15 letters and a zero character; without it the
    // string would end at the 15th letter.
    const std::string submit("SubmitScoreAuto\0", 16);
    bridge.SubmitScoreAuto(0);
    // The second call sends nothing, since SubmitHighScore already equals the best of 250.
    bridge.SubmitScoreAuto(0);
    EXPECT_EQ(channel.events, (std::vector<ChannelEvent>{{submit, "250"}}));
    EXPECT_TRUE(data.CanSubmitToServer[0]);
    // Through the store: a lower score submits nothing, a higher one submits itself.
    data.saveHighSore(0, 200);
    // 400 beats the best of 250, so saving it makes the store submit it through its bridge. The
    // 200 saved before it does not, and causes no event.
    data.saveHighSore(0, 400);
    EXPECT_EQ(channel.events, (std::vector<ChannelEvent>{{submit, "250"}, {submit, "400"}}));
    EXPECT_EQ(data.SubmitHighScore[0], 400);
    // A leaderboard the store does not have sends nothing.
    bridge.SubmitScoreAuto(3);
    // The count stays at 2, so an index without a leaderboard is ignored.
    EXPECT_EQ(channel.events.size(), 2U);
}

TEST_F(AndroidBridge, NoBestScoreSubmitsNothingAndMarksNothing) {
    // The fixture has already started a game with a best of 250, so the preference is changed and
    // the game started again to load 0.
    prefs->SetInt(PreferenceKey::HIGHSCORES(0), 0);
    StartGame();
    AndroidInterface::currentActivity = &channel;
    Attach().SubmitScoreAuto(0);
    EXPECT_TRUE(channel.events.empty());
    // A score of 0 counts as nothing to submit: neither the submitted mark nor the server flag is
    // touched.
    EXPECT_EQ(GameData::getInstance().SubmitHighScore[0], 0);
    EXPECT_FALSE(GameData::getInstance().CanSubmitToServer[0]);
}

// What the phone side's answers can change, in memory and in the preference store.
struct Observed {
    // Several values appear twice, once from memory and once from the preferences, so a change
    // that reaches just one of the two places is noticed.
    int best = 0;
    int submitted = 0;
    int storedBest = 0;
    bool gemChange = false;
    int netAvailable = 0;
    int earnGem = 0;
    int storedEarnGem = 0;
    std::string serverHost;
    std::string storedServerHost;
    std::string userEmails;
    std::string storedUserEmails;
    int unlockLevel = 0;
    std::string storedScores;

    // Compares all members, so a case also proves that the values it does not mention stayed as
    // they were.
    bool operator==(const Observed&) const = default;
    friend void PrintTo(const Observed& o, std::ostream* os) {
        *os << "{best " << o.best << ", submitted " << o.submitted << ", stored best " << o.storedBest
            << ", gem change " << o.gemChange << ", net " << o.netAvailable << ", earn gem " << o.earnGem
            << "/" << o.storedEarnGem << ", server \"" << o.serverHost << "\"/\"" << o.storedServerHost
            << "\", emails \"" << o.userEmails << "\"/\"" << o.storedUserEmails << "\", unlock "
            << o.unlockLevel << ", scores \"" << o.storedScores << "\"}";
    }
};

// One message of the phone side and what it changes from the starting state.
struct AnswerCase {
    const char* name;
    const char* message;
    engine::Variant argument;
    // Applied to a snapshot of the starting state to build the expected one, so a case states just
    // the differences.
    std::function<void(Observed&)> change;
    // A part of the line it logs; empty when it logs no refusal.
    std::string logged;

    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

// These shared values stand before the table because it copies them while it is initialised, and
// objects in one source file are initialised in the order they are written.
const std::function<void(Observed&)> kNothing = [](Observed&) {};
const std::string kNotText = "refused, its argument is not text";
// Shared by empty, non-numeric, fractional, spaced, overflowing, zero and negative scores.
// 99999999999, for example, is past the 2147483647 that a 32-bit int can hold.
const std::string kNotAScore = "LeaderBoardScoreCallback refused, not a whole number above 0";
const std::string kNotAnAddress = "BackUmengData refused";
// Also the server that PhoneAnswers sets in memory. Receiving this same address changes nothing
// and does not write it to the preferences.
constexpr const char* kCurrentServer = "http://127.0.0.1:7538/";

// Scores are taken over when they unlock more than is unlocked now. With level 4 open, 5|5|5|0|0|0
// reaches level 4 and changes nothing, while 5|5|5|7|0|0 reaches level 5 and replaces the stored
// string. BackUmengData has two uses: the text 1 turns gem earning on, and an http or https
// address without a path or user replaces the server. The port 99999 is refused, being above
// 65535. A user name may have up to 254 characters, so 255 is the first length refused.
const std::vector<AnswerCase> kAnswers{
    {"ScoreAboveTheBest", "LeaderBoardScoreCallback", "900",
     [](Observed& o) {
         o.best = o.submitted = o.storedBest = 900;
         o.gemChange = true;
     },
     ""},
    {"ScoreBelowTheBest", "LeaderBoardScoreCallback", "100", [](Observed& o) { o.submitted = 100; }, ""},
    {"ScoreNotText", "LeaderBoardScoreCallback", 900, kNothing, kNotText},
    {"ScoreEmpty", "LeaderBoardScoreCallback", "", kNothing, kNotAScore},
    {"ScoreNotANumber", "LeaderBoardScoreCallback", "12ab", kNothing, kNotAScore},
    {"ScoreFraction", "LeaderBoardScoreCallback", "900.5", kNothing, kNotAScore},
    {"ScoreSpaced", "LeaderBoardScoreCallback", " 900", kNothing, kNotAScore},
    {"ScoreOverflow", "LeaderBoardScoreCallback", "99999999999", kNothing, kNotAScore},
    {"ScoreZero", "LeaderBoardScoreCallback", "0", kNothing, kNotAScore},
    {"ScoreNegative", "LeaderBoardScoreCallback", "-900", kNothing, kNotAScore},
    {"StarsIgnored", "LoadStarDataCallBack", "3|3|3|3|3|3|3|3|3", kNothing, ""},
    {"StarsNotText", "LoadStarDataCallBack", 3, kNothing, kNotText},
    {"ScoresReachingTheUnlockedLevel", "LoadScoreDataCallBack", "5|5|5|0|0|0", kNothing, ""},
    {"ScoresReachingFurther", "LoadScoreDataCallBack", "5|5|5|7|0|0",
     [](Observed& o) {
         o.unlockLevel = 5;
         o.storedScores = "5|5|5|7|0|0";
     },
     ""},
    {"ScoresNotClean", "LoadScoreDataCallBack", "5|5|x|7|9|0", kNothing, "restored score string refused"},
    {"ScoresNotText", "LoadScoreDataCallBack", 5, kNothing, kNotText},
    {"NetworkUp", "CallBackNetState", "1", [](Observed& o) { o.netAvailable = 1; }, ""},
    {"NetworkAnyOtherText", "CallBackNetState", "wifi", [](Observed& o) { o.netAvailable = 1; }, ""},
    {"NetworkNotText", "CallBackNetState", false, kNothing, kNotText},
    {"GemEarningOn", "BackUmengData", "1",
     [](Observed& o) {
         o.earnGem = 1;
         o.storedEarnGem = 1;
     },
     ""},
    {"TheCurrentServer", "BackUmengData", kCurrentServer, kNothing, ""},
    {"AnotherHttpsServer", "BackUmengData", "https://config.example.org/",
     [](Observed& o) { o.serverHost = o.storedServerHost = "https://config.example.org/"; }, ""},
    {"AnotherHttpServerWithAPort", "BackUmengData", "http://10.0.0.2:9000",
     [](Observed& o) { o.serverHost = o.storedServerHost = "http://10.0.0.2:9000"; }, ""},
    {"NotAnAddress", "BackUmengData", "hello", kNothing, kNotAnAddress},
    {"ScriptAddress", "BackUmengData", "javascript:alert(1)", kNothing, kNotAnAddress},
    {"AddressWithAPath", "BackUmengData", "http://example.org/x?y=1", kNothing, kNotAnAddress},
    {"AddressWithAUser", "BackUmengData", "http://user:pw@example.org/", kNothing, kNotAnAddress},
    {"AddressWithABadPort", "BackUmengData", "http://example.org:99999/", kNothing, kNotAnAddress},
    {"FtpAddress", "BackUmengData", "ftp://example.org/", kNothing, kNotAnAddress},
    {"UmengNotText", "BackUmengData", 1, kNothing, kNotText},
    {"UserEmail", "BackUserNameData", "player@example.org",
     [](Observed& o) { o.userEmails = o.storedUserEmails = "player@example.org"; }, ""},
    {"UserEmailEmpty", "BackUserNameData", "", kNothing, ""},
    {"UserEmailOverlong", "BackUserNameData", std::string(255, 'a'), kNothing,
     "BackUserNameData refused, 255 characters, at most 254"},
    {"UserEmailNotText", "BackUserNameData", true, kNothing, kNotText},
};

// The phone side's answers, delivered as named messages to the bridge's node. The store starts with
// a best score of kStoredBest, levels unlocked up to 4 and a configuration server in memory only.
class PhoneAnswers : public AndroidBridge, public testing::WithParamInterface<AnswerCase> {
  protected:
    PhoneAnswers() {
        // The base fixture has already started a game, so the score string is stored and the game
        // started again. Its three scores above zero unlock levels up to 4.
        prefs->SetString(PreferenceKey::levelScoreString, "5|5|5|0|0|0|0|0");
        StartGame();
        AndroidInterface::currentActivity = &channel;
        // Set in memory after the start, so the stored server begins empty and a case can show
        // that the answer wrote it.
        GameData::getInstance().ServerHost = kCurrentServer;
        // A static flag that a score above the best turns on, so it is cleared before the case
        // runs.
        GameConfig::GEMCHANGE = false;
    }

    Observed Observe() {
        GameData& data = GameData::getInstance();
        // The values are listed in the order of Observed's members. Swapping two of the same type
        // would still compile and compare the wrong things. A missing preference is read as 0 or
        // an empty text.
        return {data.getHighScore(0),
                data.SubmitHighScore[0],
                prefs->GetInt(PreferenceKey::HIGHSCORES(0)).value_or(0),
                GameConfig::GEMCHANGE,
                data.NetAvailable,
                data.earn_gem,
                prefs->GetInt(PreferenceKey::earn_gem).value_or(0),
                data.ServerHost,
                prefs->GetString(PreferenceKey::ServerHost).value_or(""),
                data.UserEmails,
                prefs->GetString(PreferenceKey::UserEmails).value_or(""),
                LevelConfig::unlock_level,
                prefs->GetString(PreferenceKey::levelScoreString).value_or("")};
    }
};

TEST_P(PhoneAnswers, EachAnswerChangesOnlyWhatItsArgumentAllows) {
    const AnswerCase& c = GetParam();
    AndroidInterface& bridge = Attach();
    // Taken after Attach, so whatever attaching changes is not blamed on the answer.
    Observed expected = Observe();
    // The cases are written for a best of 250 and level 4. The test stops here if the starting
    // state differs, since the comparisons would then mean nothing.
    ASSERT_EQ(expected.best, kStoredBest);
    ASSERT_EQ(expected.unlockLevel, 4);
    c.change(expected);
    // True even for a refused answer: the handler was found and run, and the refusal shows in the
    // log and in the unchanged state.
    EXPECT_TRUE(bridge.node().SendMessage(c.message, c.argument));
    EXPECT_EQ(Observe(), expected);
    if (!c.logged.empty()) {
        EXPECT_EQ(LinesWith(c.logged), 1);
    }
    // Besides the expected text, the word refused may occur in one line at most, and in none for
    // an accepted or ignored answer.
    EXPECT_EQ(LinesWith("refused"), c.logged.empty() ? 0 : 1);
    // Answers cause no event in return. Even a score of 900, which raises the best, is not sent
    // back, as it is already marked as submitted.
    EXPECT_TRUE(channel.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Bridge, PhoneAnswers, testing::ValuesIn(kAnswers), CaseName());

TEST_F(AndroidBridge, ALeaderboardScoreBelowTheStoredBestRaisesNothing) {
    GameConfig::GEMCHANGE = false;
    Attach().node().SendMessage("LeaderBoardScoreCallback", engine::Variant("100"));
    // The phone's 100 is noted as the submitted score, but the best stays 250 and no gem change is
    // flagged, so nothing new waits for upload on its account.
    EXPECT_FALSE(GameConfig::GEMCHANGE);
    EXPECT_EQ(GameData::getInstance().HIGHSCORE[0], kStoredBest);
    EXPECT_EQ(GameData::getInstance().SubmitHighScore[0], 100);
}

TEST_F(AndroidBridge, TheNetworkStateFallsBackToNoneOnZero) {
    AndroidInterface& bridge = Attach();
    // Goes to 1 first, so that the 0 below is a real change and not just the starting value.
    bridge.node().SendMessage("CallBackNetState", engine::Variant("1"));
    EXPECT_EQ(GameData::getInstance().NetAvailable, 1);
    bridge.node().SendMessage("CallBackNetState", engine::Variant("0"));
    EXPECT_EQ(GameData::getInstance().NetAvailable, 0);
}

TEST_F(AndroidBridge, GemEarningStaysOnForTheNextRun) {
    Attach().node().SendMessage("BackUmengData", engine::Variant("1"));
    // Starting again loads the store from the preferences, where the answer also wrote the
    // setting, so a value kept in memory alone would not pass.
    StartGame();
    EXPECT_EQ(GameData::getInstance().earn_gem, 1);
}

}  // namespace
