/*
 * Exercises the desktop's replacement for the phone services behind the game. An event and its
 * argument enter through onEvent, wait until the next frame, and then lead to an answer message,
 * an opened page, a copied text, a toast, a window or a stored preference. The fixture builds the
 * real game stage on a headless world with a temporary data folder and a settable calendar, and
 * places a recording node where the channel looks for the bridge. Tests therefore send an event,
 * run frames, and read the result from that recorder, the world's backend, the page or the log.
 * The address rules at the end are static functions and are tested without a stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/StageTemplates.h"
#include "content/WindowTemplates.h"
#include "engine/input/KeyQueue.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Node.h"
#include "pages/DesktopChannel.h"
#include "pages/LeaderboardWin.h"
#include "pages/LocalLeaderboard.h"
#include "pages/MessageBox.h"
#include "pages/PageEffectsManager.h"
#include "pages/RunState.h"
#include "pages/Tip.h"
#include "services/AndroidInterface.h"
#include "services/GameData.h"
#include "services/PhoneInterface.h"
#include "services/PreferenceKey.h"
#include "services/publicMethods.h"
#include "tests/support/BakedFonts.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempFolder.h"

namespace {

// The bridge's node as the channel's answers find it: it records every message as "name:argument".
class RecordingAnswers : public engine::Behaviour {
  public:
    bool Receive(std::string_view name, const engine::Variant& param) override {
        // An argument that is no string is recorded as such, so that it shows up in a comparison
        // instead of passing for an empty one.
        received.push_back(std::string(name) + ":" + param.AsString().value_or("<not a string>"));
        return true;
    }
    std::vector<std::string> received;
};

// A desktop whose browser and clipboard refuse everything.
class RefusingDesktop : public engine::Backend {
  public:
    bool BeginFrame(engine::Scene&) override { return true; }
    void EndFrame(engine::Scene&) override {}
    // False is how a backend reports that the page did not open; the channel has to turn it into a
    // toast.
    bool OpenUrl(const std::string&) override { return false; }
    bool SetClipboardText(const std::string&) override { return false; }
};

// A bridge whose requests in flight the test sets.
class BusyBridge : public PhoneInterface {
  public:
    // Reports the number the test has set, so a test can hold the network answer back for as long
    // as it likes.
    int requestsInFlight() const override { return inFlight; }
    int inFlight = 0;
};

// Log lines holding the text.
int Logged(const engine::CaptureLog& log, const std::string& text) {
    int count = 0;
    for (const std::string& line : log.Texts()) {
        // A line counts once, however often it holds the text.
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The character a baked glyph's node stands for: its region is "font1_A", "font1_space" and so on.
std::string GlyphCharacter(const std::string& name) {
    static const std::vector<std::pair<std::string, std::string>> kSigns{
        {"_space", " "}, {"_period", "."}, {"_comma", ","}, {"_exclam", "!"}, {"_question", "?"}};
    for (const auto& [suffix, sign] : kSigns) {
        if (name.ends_with(suffix)) {
            return sign;
        }
    }
    // Other names end in the character itself: font1_A gives A. The name must not be empty, which
    // holds because Spelled passes only names that start with "font".
    return name.substr(name.size() - 1);
}

// The text a caption's glyphs spell, in the order they were placed (rows run together).
std::string Spelled(const engine::Node& root) {
    std::string text;
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const engine::Node& child = *root.child(i);
        // A node with children is searched and its own name ignored, so captions may nest their
        // glyphs in rows.
        if (child.childCount() > 0) {
            text += Spelled(child);
        } else if (child.name().starts_with("font")) {
            text += GlyphCharacter(child.name());
        }
    }
    return text;
}

// The game's stage on a headless screen, past the first menu's sign-in box, with the desktop channel
// and a recording node "AndroidManager".
class DesktopChannelTest : public testing::Test {
  protected:
    // The channel reaches the desktop through `desktop`, the world's own backend by default.
    explicit DesktopChannelTest(DesktopChannel::Pages pages = {}, engine::Backend* desktop = nullptr) {
        // RunState and the preferences behind publicMethods are shared by the whole process, so
        // each test resets them here and again in the destructor.
        RunState::Reset();
        LoadFonts();
        publicMethods::Attach(&preferences, &world.calendar);
        // The starting day, 1 December 2026, is the one the leaderboard tests expect for scores
        // sent before they move the calendar.
        world.calendar.SetUtc(2026, 12, 1, 10);
        // The recorder is made before the stage, so the channel's answers find it before the bridge.
        answers = &world.scene.CreateNode(DesktopChannel::kAnswerNode).AddComponent<RecordingAnswers>();
        stage = &content::StageTemplates::BuildGame(world.scene, data);
        channel = &world.scene.CreateNode("DesktopChannel")
                       .AddComponent<DesktopChannel>(desktop != nullptr ? *desktop : world.backend,
                                                     content::WindowTemplates::LeaderboardWin_link(),
                                                     std::move(pages));
        AndroidInterface::currentActivity = channel;
        world.Frames(40);
        // The box is closed the way a player would close it, so that a test can take an open box
        // as the result of its own event.
        if (MessageBox* box = Page()->MessageBoxObj.get()) {
            box->OkHandle();
        }
        world.Frames(40);
        // Start-up lines are dropped, so tests can count log lines from zero.
        world.log.Clear();
        // The stage's own start-up asks for the network state; each test starts from no answer.
        answers->received.clear();
    }
    ~DesktopChannelTest() override {
        // Detached before the members are destroyed, since publicMethods would otherwise keep
        // pointers to a store and a calendar that no longer exist.
        publicMethods::Attach(nullptr, nullptr);
        RunState::Reset();
    }

    // A function of its own because ASSERT needs one that returns void; the constructor could not
    // hold it.
    static void LoadFonts() { ASSERT_TRUE(testsupport::LoadBakedFonts(TWINPAWS_ASSETS_DIR)); }

    PageInterface* Page() const { return stage->pageManager->CurGameView.get(); }

    // The text of the page's open toast; "" when none is open.
    std::string Toast() const {
        const auto* holder = Page()->TipContainer.get();
        // A page without a holder has no toast, so the loop does not run at all.
        for (int i = 0; holder != nullptr && i < holder->numChildren(); ++i) {
            // The holder may have other children; the cast skips them, and a tip whose text is not
            // there is skipped too.
            if (const auto* tip = dynamic_cast<const Norvane::Core::Window::Tip*>(holder->getChildAt(i));
                tip != nullptr && tip->Text) {
                return Spelled(tip->Text->node());
            }
        }
        return "";
    }
    std::string SpelledIn(const engine::Ref<Norvane::Core::Display::DisplayObjectContainer>& holder) const {
        return holder ? Spelled(holder->node()) : "<none>";
    }
    void Submit(const std::string& score) {
        // This event's name ends in a zero byte: 15 letters and the zero make 16. The explicit
        // length keeps it, where a conversion from a plain literal would stop in front of it.
        channel->onEvent(std::string("SubmitScoreAuto\0", 16), score);
        // The event is only queued by the call, so a frame has to run before its effect can be
        // read.
        world.Frames(1);
    }

    // Declared first because data and preferences take their paths from it; it is also destroyed
    // last, after the store that uses it.
    TempFolder folder;
    engine::DataFolder data{folder.path()};
    engine::PreferenceStore preferences{folder.path() / "preferences.db"};
    HeadlessWorld world;
    GameStage* stage = nullptr;
    RecordingAnswers* answers = nullptr;
    DesktopChannel* channel = nullptr;
};

// ---- What each event leads to ----

struct EventCase {
    const char* what;
    std::string event;
    std::string argument;
    DesktopChannel::Pages pages;
    std::vector<std::string> answers;
    std::vector<std::string> opened;
    std::vector<std::string> copied;
    std::string toast;
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.what;
}

class EachEvent : public DesktopChannelTest, public testing::WithParamInterface<EventCase> {
  protected:
    // The parameter can be read this early because gtest sets it before it constructs the fixture.
    EachEvent() : DesktopChannelTest(GetParam().pages) {}
};

TEST_P(EachEvent, IsAnsweredInTheNextFrameAndNotInsideTheCall) {
    const EventCase& c = GetParam();
    // Stored for all cases, though only the share case puts the score into a text.
    publicMethods::SaveIntPrefs(PreferenceKey::HIGHSCORES(0), 1234);
    channel->onEvent(c.event, c.argument);
    // Nothing may happen inside the call, because the game may raise an event in the middle of its
    // own work; the effects belong to the next frame.
    EXPECT_TRUE(answers->received.empty());
    EXPECT_TRUE(world.backend.openedUrls().empty());
    EXPECT_TRUE(world.backend.clipboardTexts().empty());
    EXPECT_EQ(Toast(), "");

    world.Frames(1);
    EXPECT_EQ(answers->received, c.answers);
    EXPECT_EQ(world.backend.openedUrls(), c.opened);
    EXPECT_EQ(world.backend.clipboardTexts(), c.copied);
    world.Frames(30);  // the toast's scale-in
    EXPECT_EQ(Toast(), c.toast);
}

// In the order store, more games, feedback, FaceBook, Twitter; the store address has the
// placeholder that the app id replaces. Defined ahead of the cases, because both are initialised
// at start-up in the order they stand in the file.
const DesktopChannel::Pages kAllPages{"https://store.example/app?id={appid}&from=game",
                                      "https://games.example/more", "http://feedback.example/form",
                                      "https://social.example/twinpaws", "https://news.example/twinpaws"};

// The cases fall into groups: a page that is not set gives one toast, a page that is set is opened
// without a toast, and an address or app id that breaks the rules gives a "refused" toast and
// opens nothing. Advertisements, a request with nothing stored, and unknown events have no visible
// effect.
INSTANTIATE_TEST_SUITE_P(
    DesktopChannel, EachEvent,
    testing::Values(
        EventCase{"toast", "TostMessage", "WELL DONE", {}, {}, {}, {}, "WELL DONE"},
        EventCase{"share",
                  "Share",
                  "vund",
                  {},
                  {},
                  {},
                  {"My best score in Twin Paws is 1234!"},
                  "BEST SCORE COPIED"},
        EventCase{"netNoBridgeBusy", "GetNetWork", "vund", {}, {"CallBackNetState:0"}, {}, {}, ""},
        EventCase{
            "noStorePage", "OpenGooglePlay", "com.example.hopgarden", {}, {}, {}, {}, "NO STORE PAGE IS SET"},
        EventCase{"noMoreGames", "MoreGame", "vund", {}, {}, {}, {}, "NO MORE GAMES PAGE IS SET"},
        EventCase{"noFeedback", "FeedBack", "vund", {}, {}, {}, {}, "NO FEEDBACK PAGE IS SET"},
        EventCase{"noFaceBook", "FaceBook", "vund", {}, {}, {}, {}, "NO FACEBOOK PAGE IS SET"},
        EventCase{"noTwitter", "Twitter", "vund", {}, {}, {}, {}, "NO TWITTER PAGE IS SET"},
        EventCase{"store",
                  "OpenGooglePlay",
                  "com.example.hopgarden",
                  kAllPages,
                  {},
                  {"https://store.example/app?id=com.example.hopgarden&from=game"},
                  {},
                  ""},
        EventCase{"moreGames", "MoreGame", "vund", kAllPages, {}, {"https://games.example/more"}, {}, ""},
        EventCase{"feedback", "FeedBack", "vund", kAllPages, {}, {"http://feedback.example/form"}, {}, ""},
        EventCase{"faceBook", "FaceBook", "vund", kAllPages, {}, {"https://social.example/twinpaws"}, {}, ""},
        EventCase{"twitter", "Twitter", "vund", kAllPages, {}, {"https://news.example/twinpaws"}, {}, ""},
        EventCase{
            "appIdWithASlash", "OpenGooglePlay", "../admin", kAllPages, {}, {}, {}, "STORE PAGE REFUSED"},
        EventCase{
            "appIdWithAnAmpersand", "OpenGooglePlay", "a&b=c", kAllPages, {}, {}, {}, "STORE PAGE REFUSED"},
        EventCase{"emptyAppId", "OpenGooglePlay", "", kAllPages, {}, {}, {}, "STORE PAGE REFUSED"},
        EventCase{"storeWithoutPlaceholder",
                  "OpenGooglePlay",
                  "com.example.hopgarden",
                  {"https://store.example/app", "", "", "", ""},
                  {},
                  {},
                  {},
                  "STORE PAGE REFUSED"},
        EventCase{"fileStorePage",
                  "OpenGooglePlay",
                  "com.example.hopgarden",
                  {"file:///etc/{appid}", "", "", "", ""},
                  {},
                  {},
                  {},
                  "STORE PAGE REFUSED"},
        EventCase{"ftpFeedback",
                  "FeedBack",
                  "vund",
                  {"", "", "ftp://feedback.example/", "", ""},
                  {},
                  {},
                  {},
                  "FEEDBACK PAGE REFUSED"},
        EventCase{"scriptPage",
                  "Twitter",
                  "vund",
                  {"", "", "", "", "javascript:alert(1)"},
                  {},
                  {},
                  {},
                  "TWITTER PAGE REFUSED"},
        EventCase{"advertisement", "Interstitial", "vund", kAllPages, {}, {}, {}, ""},
        EventCase{"nothingKept", "RequestGameData", "vund", kAllPages, {}, {}, {}, ""},
        EventCase{"unknown", "Vibrate", "vund", kAllPages, {}, {}, {}, ""}),
    [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.what); });

class RefusedByTheDesktop : public DesktopChannelTest {
  protected:
    RefusedByTheDesktop() : DesktopChannelTest(kAllPages, &refusing) {}
    // Made before the fixture's base hands it to the channel.
    inline static RefusingDesktop refusing;
};

TEST_F(RefusedByTheDesktop, APageThatDoesNotOpenAndAScoreThatIsNotCopiedSaySo) {
    channel->onEvent("FeedBack", "vund");
    // The 30 frames cover the frame that carries out the event and the toast's scale-in.
    world.Frames(30);
    EXPECT_EQ(Toast(), "FEEDBACK PAGE DID NOT OPEN");
    world.Frames(150);  // the toast is gone
    channel->onEvent("Share", "vund");
    world.Frames(30);
    EXPECT_EQ(Toast(), "SCORE COULD NOT BE COPIED");
}

TEST_F(DesktopChannelTest, AMessageBoxTakesTheTitleBeforeTheFirstBarAndTheRestAsItsMessage) {
    // Only the first bar separates: the title is SIGN IN and the message is GOT 3|GEMS, with its
    // own bar still in it.
    channel->onEvent("ShowWindows", "SIGN IN|GOT 3|GEMS");
    EXPECT_FALSE(Page()->MessageBoxObj);
    world.Frames(1);
    MessageBox* box = Page()->MessageBoxObj.get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(SpelledIn(box->TitleTxt), "SIGN IN");
    // The font has no bar: the message keeps it as the blank that stands for it.
    EXPECT_EQ(SpelledIn(box->MessageTxt), "GOT 3 GEMS");
}

TEST_F(DesktopChannelTest, AdvertisementsAndUnknownEventsWriteOneLineEach) {
    for (const char* event : {"Interstitial", "HideAds", "ShowAds"}) {
        // Cleared for each event, so the total of one line also proves that nothing else was
        // written.
        world.log.Clear();
        channel->onEvent(event, "vund");
        world.Frames(1);
        EXPECT_EQ(Logged(world.log, std::string("DesktopChannel: ") + event), 1) << event;
        EXPECT_EQ(world.log.Texts().size(), 1u) << event;
    }
    world.log.Clear();
    // The literal is split after \x01 because a hexadecimal escape takes in all hex digits that
    // follow, and the D of Door is one.
    channel->onEvent(
        "Open\nThe\x01"
        "Door",
        "vund");
    world.Frames(1);
    // Control characters are written as escapes, the newline as \x0a, so an event name cannot
    // break one log line into two.
    EXPECT_EQ(world.log.Texts(),
              std::vector<std::string>{"DesktopChannel: unknown event \"Open\\x0aThe\\x01Door\" skipped"});
}

TEST_F(DesktopChannelTest, AnswersWithoutTheBridgesNodeAreDroppedWithALine) {
    // The recorder and then the stage's bridge are taken out of the lookup, so no node with the
    // expected name is left.
    answers->node().Destroy();
    // The stage's own bridge has its activity, so it keeps the name it is given here.
    GameData::getInstance().GameInterface->node().setName("ElsewhereBridge");
    // A frame passes so that the destroyed node is gone before the event is sent.
    world.Frames(1);
    channel->onEvent("GetNetWork", "vund");
    world.Frames(1);
    EXPECT_EQ(Logged(world.log, "no node \"AndroidManager\"; CallBackNetState not delivered"), 1);
}

// ---- Network state ----

TEST_F(DesktopChannelTest, TheNetworkStateWaitsForTheRequestsInFlight) {
    auto& bridge = world.scene.CreateNode("Bridge").AddComponent<BusyBridge>();
    GameData::getInstance().GameInterface = &bridge;
    // Two requests in flight: the state is not settled yet, so an answer now could be out of date.
    bridge.inFlight = 2;
    channel->onEvent("GetNetWork", "vund");
    world.Frames(10);
    EXPECT_TRUE(answers->received.empty());
    // The configuration server answered meanwhile.
    GameData::getInstance().NetAvailable = 1;
    // The state was set before the requests ended, so the answer has to read it at the moment of
    // sending and not when the question came in.
    bridge.inFlight = 0;
    world.Frames(1);
    EXPECT_EQ(answers->received, std::vector<std::string>{"CallBackNetState:1"});
    world.Frames(5);
    // One question gets one answer; the waiting entry must not stay and answer again.
    EXPECT_EQ(answers->received.size(), 1u);
}

// ---- Level strings ----

TEST_F(DesktopChannelTest, KeptLevelStringsAnswerTheRequestForGameData) {
    // All three events wait for the same frame and are carried out in the order they came, so the
    // request finds both strings already stored.
    channel->onEvent("SaveScoreString", "120|300|0|0|0|0|0|0");
    channel->onEvent("SaveStarString", "3|2|0|0|0|0|0|0");
    channel->onEvent("RequestGameData", "vund");
    world.Frames(1);
    EXPECT_EQ(answers->received, (std::vector<std::string>{"LoadScoreDataCallBack:120|300|0|0|0|0|0|0",
                                                           "LoadStarDataCallBack:3|2|0|0|0|0|0|0"}));
    // The string is written to the preferences as well, so it is there for a later run.
    EXPECT_EQ(publicMethods::ReadStringPrefs(DesktopChannel::kScoreStringKey, ""), "120|300|0|0|0|0|0|0");
}

TEST_F(DesktopChannelTest, OnlyLevelStringsAreKeptAndOnlyCleanOnesAreSent) {
    channel->onEvent("SaveScoreString", "120|300|0|0|0|0|0|0");
    // A letter among the numbers, an empty string, and one of 5000 characters.
    for (const std::string& bad : {std::string("120|x|0"), std::string(), std::string(5000, '1')}) {
        channel->onEvent("SaveScoreString", bad);
    }
    world.Frames(1);
    EXPECT_EQ(Logged(world.log, "is not a level string"), 3);
    // The refused strings must not replace the one kept before them.
    EXPECT_EQ(publicMethods::ReadStringPrefs(DesktopChannel::kScoreStringKey, ""), "120|300|0|0|0|0|0|0");

    // A preference file edited by hand.
    publicMethods::SaveStringPrefs(DesktopChannel::kStarStringKey, "3|two|1");
    channel->onEvent("RequestGameData", "vund");
    world.Frames(1);
    // A bad star string holds back its own answer only; the score string is still sent.
    EXPECT_EQ(answers->received, std::vector<std::string>{"LoadScoreDataCallBack:120|300|0|0|0|0|0|0"});
    EXPECT_EQ(Logged(world.log, "the kept DesktopStarString has"), 1);
}

// ---- The local leaderboard ----

TEST_F(DesktopChannelTest, SubmittedScoresAreKeptBestFirstWithTheirDaysAndStored) {
    Submit("500");
    world.calendar.SetUtc(2026, 12, 2, 9);
    Submit("1200");
    world.calendar.SetUtc(2026, 12, 3, 9);
    Submit("800");
    Submit("1200");  // sent again by a new run: listed once, with its first day
    // Ordered by score, not by the time they were sent.
    const std::vector<LocalLeaderboard::Entry> expected{
        {1200, 2026, 12, 2}, {800, 2026, 12, 3}, {500, 2026, 12, 1}};
    EXPECT_EQ(LocalLeaderboard::Read(), expected);
    // Stored as score, colon and the day in eight digits, with semicolons between the entries.
    EXPECT_EQ(publicMethods::ReadStringPrefs(LocalLeaderboard::kPreferenceKey, ""),
              "1200:20261202;800:20261203;500:20261201");
    EXPECT_TRUE(answers->received.empty());
}

TEST_F(DesktopChannelTest, TheLeaderboardKeepsTheTenBest) {
    // Twelve scores from 100 to 1200 go in ascending order, so each of the last two pushes out the
    // lowest; 300 to 1200 remain.
    for (int score = 100; score <= 1200; score += 100) {
        Submit(std::to_string(score));
    }
    Submit("150");  // below the tenth
    const std::vector<LocalLeaderboard::Entry> board = LocalLeaderboard::Read();
    ASSERT_EQ(board.size(), LocalLeaderboard::kSize);
    EXPECT_EQ(board.front().score, 1200);
    EXPECT_EQ(board.back().score, 300);
    // The score is refused with a line because 150 is less than the tenth entry, 300.
    EXPECT_EQ(Logged(world.log, "150 is below the best 10"), 1);
}

TEST_F(DesktopChannelTest, ScoresThatAreNotWholeNumbersInRangeAreRefused) {
    // The nine inputs cover empty text, trailing letters, signs, zero, a leading space, an
    // exponent, one more than the largest int, and a number too long for 64 bits.
    for (const char* bad : {"", "12a", "-5", "+5", "0", " 12", "1e3", "2147483648", "99999999999999999999"}) {
        Submit(bad);
    }
    EXPECT_EQ(Logged(world.log, "is not a score from 1 to the largest int; refused"), 9);
    EXPECT_TRUE(LocalLeaderboard::Read().empty());
    // The largest int itself is still accepted, which pins the upper bound.
    Submit("2147483647");
    EXPECT_EQ(LocalLeaderboard::Read().size(), 1u);
}

TEST_F(DesktopChannelTest, BadStoredEntriesAreSkippedWithALineEach) {
    publicMethods::SaveStringPrefs(LocalLeaderboard::kPreferenceKey,
                                   "abc;600:20261130;-5:20261201;900:20261345;700:2026120;"
                                   "99999999999:20260101;1200:20261201;400:20250229;;300:20240229");
    // Three entries survive, sorted by score. 29 February is taken in 2024, a leap year, and
    // refused in 2025.
    const std::vector<LocalLeaderboard::Entry> expected{
        {1200, 2026, 12, 1}, {600, 2026, 11, 30}, {300, 2024, 2, 29}};
    EXPECT_EQ(LocalLeaderboard::Read(), expected);
    // The seven are abc, the negative score, month 13, the day with seven digits, the score too
    // large for an int, 29 February 2025 and the empty entry between two semicolons.
    EXPECT_EQ(Logged(world.log, "is not a score and a day; skipped"), 7);
    // The next submission stores the clean list.
    Submit("650");
    // Reading alone does not rewrite the preference; the submission does, and 650 gets the
    // calendar's day.
    EXPECT_EQ(publicMethods::ReadStringPrefs(LocalLeaderboard::kPreferenceKey, ""),
              "1200:20261201;650:20261201;600:20261130;300:20240229");
}

TEST_F(DesktopChannelTest, TheLeaderboardWindowShowsRankScoreAndDayOfEachEntry) {
    Submit("800");
    world.calendar.SetUtc(2027, 1, 5, 9);
    Submit("1250");
    channel->onEvent("ShowLeaderBoard", "vund");
    // Like the other effects, the window waits for the next frame.
    EXPECT_EQ(channel->leaderboardWin(), nullptr);
    world.Frames(1);
    LeaderboardWin* board = channel->leaderboardWin();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->parent(), Page());
    EXPECT_EQ(SpelledIn(board->TitleTxt), LeaderboardWin::kTitle);
    // Spelled runs rows together, so two rows of ranks read "1.2." and the scores 1250 and 800
    // read "1250800".
    EXPECT_EQ(SpelledIn(board->RankTxt), "1.2.");
    EXPECT_EQ(SpelledIn(board->ScoreTxt), "1250800");
    EXPECT_EQ(SpelledIn(board->DateTxt), "2027.01.052026.12.01");
    // The message is used for the empty board only, so it stays blank when there are entries.
    EXPECT_EQ(SpelledIn(board->MessageTxt), "");
    // A second request while it is open opens no second window.
    channel->onEvent("ShowLeaderBoard", "vund");
    world.Frames(1);
    // The same pointer shows that the first window is still the one the channel knows.
    EXPECT_EQ(channel->leaderboardWin(), board);
    EXPECT_EQ(Logged(world.log, "the leaderboard is already open"), 1);
}

TEST_F(DesktopChannelTest, AnEmptyLeaderboardSaysSo) {
    channel->onEvent("ShowLeaderBoard", "vund");
    world.Frames(1);
    ASSERT_NE(channel->leaderboardWin(), nullptr);
    // With no entries the message takes the place of the rows, and the score caption stays empty.
    EXPECT_EQ(SpelledIn(channel->leaderboardWin()->MessageTxt), LeaderboardWin::kNoScores);
    EXPECT_EQ(SpelledIn(channel->leaderboardWin()->ScoreTxt), "");
}

TEST_F(DesktopChannelTest, EscapeAndEnterCloseTheLeaderboardOtherKeysDoNot) {
    // The second round also shows that the window can be opened again after it has been closed.
    for (const engine::Key closing : {engine::Key::Escape, engine::Key::Enter}) {
        channel->onEvent("ShowLeaderBoard", "vund");
        // Gives the window time to open before keys are sent to it.
        world.Frames(30);
        ASSERT_NE(channel->leaderboardWin(), nullptr);
        world.scene.keys().Push(engine::Key::P);
        world.scene.keys().Push(engine::Key::M);
        world.Frames(40);
        ASSERT_NE(channel->leaderboardWin(), nullptr);
        // The M key must not have reached the music setting while the window is open.
        EXPECT_TRUE(GameData::getInstance().music);
        world.scene.keys().Push(closing);
        // Closing takes several frames, so the pointer is checked after 40 and not right after the
        // key.
        world.Frames(40);
        EXPECT_EQ(channel->leaderboardWin(), nullptr) << engine::KeyName(closing);
    }
}

TEST_F(DesktopChannelTest, TheLeaderboardWindowClosesThroughItsOkButton) {
    channel->onEvent("ShowLeaderBoard", "vund");
    world.Frames(30);
    LeaderboardWin* board = channel->leaderboardWin();
    ASSERT_NE(board, nullptr);
    // The tap goes to wherever the button is placed, so the test does not depend on the window's
    // layout.
    const engine::Vec3 ok = board->Ok->node().position();
    world.TapWorld(ok.x, ok.y);
    world.Frames(40);
    EXPECT_EQ(channel->leaderboardWin(), nullptr);
}

// ---- Addresses ----

TEST(DesktopChannelAddress, OnlyPlainHttpAndHttpsAddressesWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    for (const Case& c :
         {Case{"https://example.com/a?b=c&d=%20e#f", true}, Case{"HTTP://example.com", true},
          Case{"http://127.0.0.1:8080/", true}, Case{"http://", false}, Case{"https:///path", false},
          Case{"https://?q", false}, Case{"ftp://example.com", false}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"https://exa mple.com", false},
          Case{"https://example.com/\"x\"", false}, Case{"https://example.com/\n", false},
          Case{"https://example.com/{appid}", false}, Case{"example.com", false}}) {
        EXPECT_EQ(DesktopChannel::IsWebAddress(c.url), c.opened) << c.url;
    }
}

TEST(DesktopChannelAddress, TheStorePageTakesAPlainAppIdInThePlaceholdersPlace) {
    engine::CaptureLog log;
    // Letters of either case, digits, points and underscores are kept as they are, and the text
    // after the placeholder stays in place.
    EXPECT_EQ(DesktopChannel::StorePage("https://s.example/{appid}/view", "Com.Example_2.app"),
              "https://s.example/Com.Example_2.app/view");
    // A space, a slash, a percent sign, a question mark and letters outside ASCII: each could
    // change the address or need encoding, so the whole id is refused and the result is empty.
    for (const char* refused :
         {"com example", "com/example", "com%2Fexample", "id?x=1", "\xC3\xA9t\xC3\xA9"}) {
        EXPECT_EQ(DesktopChannel::StorePage("https://s.example/{appid}", refused), "") << refused;
    }
    // One character more than the limit, which pins the bound from above.
    EXPECT_EQ(DesktopChannel::StorePage("https://s.example/{appid}",
                                        std::string(DesktopChannel::kMaxAppIdLength + 1, 'a')),
              "");
    // Five ids with a wrong character and the one that is too long; the accepted id writes no
    // line.
    EXPECT_EQ(Logged(log, "is not a plain app id; refused"), 6);
}

}  // namespace
