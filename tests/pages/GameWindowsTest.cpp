// The game page's windows on the real stage and templates: labels and figures, buttons hidden until
// the window is in place (and a second longer behind an interstitial that is never answered), the
// hand-over to the page by named message, the notices that close by themselves, the shop's late
// arming, the lift on a short screen, and disposal when a window's node is destroyed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/GameConfig.h"
#include "content/GameWindowTemplates.h"
#include "content/StageTemplates.h"
#include "core/display/CoordinateSystem.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/base/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/SpriteRenderer.h"
#include "pages/PageInterface.h"
#include "pages/RunState.h"
#include "services/AndroidInterface.h"
#include "services/GameData.h"
#include "tests/support/BakedFonts.h"
#include "tests/support/CaseName.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/RecordingChannel.h"
#include "tests/support/TempFolder.h"

namespace boardgametest {
namespace {

using content::GameWindowTemplates;
using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::ScreenAdaptation;
using Norvane::Core::Display::SimpleButton;
using Norvane::Core::Fonts::ImageText;

// A game page double: records the page operations the windows hand over to by message, with their
// parameter, and the prompts and feedback they ask of their page.
class WindowPage : public PageInterface {
  public:
    struct Call {
        // Holds the message name exactly as the window sent it, so a renamed operation fails the
        // comparison in the tests.
        std::string name;
        // Empty when the message carried no string, which is how the cases without a parameter
        // expect it.
        std::string param;
        // The defaulted comparison lets a test compare the whole recorded list in one expectation,
        // so an extra or repeated message fails it as well as a wrong one.
        bool operator==(const Call&) const = default;
    };

    // Messages in the set are recorded and reported as handled without running a page operation,
    // so the window stays where it is after its hand-over. Other names go on to PageInterface and
    // return its answer.
    bool Receive(std::string_view name, const engine::Variant& param) override {
        // The transparent comparator std::less<> lets contains() look up the string_view directly,
        // without building a std::string for it.
        static const std::set<std::string, std::less<>> kOperations{
            "LevelComplete_Out",   "GameOverWin_out", "PauseWinCloseHandle",
            "LevelTipCloseHandle", "CloseNoMore",     "CloseShopWin"};
        if (kOperations.contains(name)) {
            // A parameter that does not read as a string is stored as "", so it cannot be told
            // apart here from an empty one.
            calls.push_back({std::string(name), param.AsString().value_or("")});
            return true;
        }
        return PageInterface::Receive(name, param);
    }
    // The next three are plain virtual calls and not named messages, so they go to a list of their
    // own. A test can then expect a prompt and still require that no page operation was handed
    // over.
    void FeedBackHandle() override { asked.push_back("FeedBackHandle"); }
    void showTuijianApp(bool) override { asked.push_back("showTuijianApp"); }
    void ShowPopUpRate(bool) override { asked.push_back("ShowPopUpRate"); }

    std::vector<Call> calls;
    std::vector<std::string> asked;
};

// The text a label shows, read from the names of its glyph pictures ("font2_A", "font2_space", ...).
std::string TextOf(const ImageText* label) {
    // A missing label gives a text that no caption has, so the comparison fails with a readable
    // message instead of dereferencing null.
    if (label == nullptr) {
        return "<none>";
    }
    std::string text;
    const engine::Node& node = label->node();
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const std::string& glyph = node.child(i)->name();
        // "font2_A" has its underscore at 5, so the name starts at 6 and is "A". Without an
        // underscore find() gives npos, npos + 1 wraps to 0, and the whole name is kept.
        const std::string name = glyph.substr(glyph.find('_') + 1);
        // One-character names stand for themselves and three longer names are translated. Anything
        // else becomes "?", so a glyph this helper does not know shows up in the failed comparison
        // instead of vanishing. A caption using another sign needs a new line here.
        text += name.size() == 1   ? name
                : name == "space"  ? " "
                : name == "exclam" ? "!"
                : name == "period" ? "."
                                   : "?";
    }
    return text;
}

// The label a text holder carries.
const ImageText* LabelOn(const DisplayObject* holder) {
    return holder == nullptr || holder->node().childCount() == 0
               ? nullptr
               : holder->node().child(0)->GetComponent<ImageText>();
}

// The number a display shows, from the digit pictures resting on their places (hidden ones are moved
// far off their place).
int Shown(const GameScoreScript* display) {
    int number = 0;
    // The last entry of NumList is the highest place, so the walk runs from back to front. For 120
    // it meets 1, 2 and 0, and number goes 1, 12, 120.
    for (auto place = display->NumList.rbegin(); place != display->NumList.rend(); ++place) {
        const std::vector<engine::Ref<engine::Node>>& pictures = (*place)->NumberArray;
        const auto onPlace =
            std::find_if(pictures.begin(), pictures.end(), [](const engine::Ref<engine::Node>& picture) {
                // A picture counts as resting when its local y is less than one unit from zero.
                // The test relies on hidden pictures being moved further away than that.
                return std::abs(picture->localPosition().y) < 1;
            });
        // A place with no picture at rest is skipped and does not multiply the number, so unused
        // leading places do not matter. A display with nothing at rest reads 0, the same as one
        // showing a single 0.
        if (onPlace != pictures.end()) {
            // The picture's index in NumberArray is the digit it stands for.
            number = number * 10 + static_cast<int>(onPlace - pictures.begin());
        }
    }
    return number;
}

// The game's stage on the headless backend with a recording game page on it, its bridge handing the
// phone's events to a recorder. Windows open on the page where their template puts them, the centre of
// the screen.
class GameWindows : public testing::Test {
  public:
    // The third argument is the frame step. Run counts 60 frames to the second, so the two must
    // change together.
    explicit GameWindows(int screenHeight = 800) : world(480, screenHeight, 1.0 / 60.0) {
        // Cleared here and again in the destructor, so a test neither inherits run state from an
        // earlier one nor leaves its own behind.
        RunState::Reset();
        AndroidInterface::currentActivity = &channel;
        // The assertion sits in a function of its own because googletest's fatal assertions need a
        // void function, which a constructor is not. A failure there does not stop the
        // constructor, but googletest then skips the test body.
        LoadFonts();
        world.Frames(1);
        page = &world.scene.CreateNode("MainPage").AddComponent<WindowPage>();
        stage.addChild(page);
        page->OnInit(GameConfig::MAIN_INDEX);
    }
    ~GameWindows() override { RunState::Reset(); }

    // The captions are written with the baked fonts.
    static void LoadFonts() { ASSERT_TRUE(testsupport::LoadBakedFonts(TWINPAWS_ASSETS_DIR)); }

    template <class W>
    W& Open(const engine::Prefab<W>& prefab) {
        // The window's own init is left to the caller. The short-screen test depends on that, as
        // it reads the template's positions before init runs.
        W& window = prefab.Instantiate(world.scene);
        page->addChild(&window, false);
        return window;
    }

    // The next draw of the game's random stream comes out above `above` of ten, or not.
    static void NextDraw(bool wins, int above) {
        // Tries seeds from 1 upwards on a private generator, then gives the first fitting one to
        // the shared stream, whose next Range(0, 10) repeats the tried draw. Only that one draw is
        // fixed, so call this right before the window is set up. The outcome must be possible:
        // asking for a draw above 10 would loop without end.
        for (std::uint64_t seed = 1;; ++seed) {
            if ((engine::Random(seed).Range(0, 10) > above) == wins) {
                engine::Random::Shared().Seed(seed);
                return;
            }
        }
    }

    // Rounded and not truncated, because a float product may fall just short of a whole frame:
    // 0.45 s is meant to be 27 frames, not 26.
    void Run(float seconds) { world.Frames(static_cast<int>(std::lround(seconds * 60))); }
    void Tap(const DisplayObject* button) {
        // A fatal assertion leaves only Tap, so the test itself goes on after a null button.
        ASSERT_NE(button, nullptr);
        // The tap goes to the node's world position and not to its design coordinates, so it hits
        // the button wherever its window has moved to by now.
        const engine::Vec3 at = button->node().position();
        world.TapWorld(at.x, at.y);
    }
    // The events handed to the phone side under that name.
    int Events(std::string_view name) const { return channel.Count(name); }
    long ButtonSounds() const {
        // Kept in a local so that begin and end below belong to the same vector.
        const std::vector<std::string> played = world.backend.PlayedClips();
        return std::count(played.begin(), played.end(), "button");
    }

    // The order of these members matters, as they are built from top to bottom: data needs the
    // folder's path, and stage needs both world and data. They are destroyed in reverse, so the
    // folder and the channel outlast the world.
    TempFolder folder;
    engine::DataFolder data{folder.path()};
    RecordingChannel channel;
    HeadlessWorld world;
    GameStage& stage = content::StageTemplates::BuildGame(world.scene, data);
    WindowPage* page = nullptr;
};

TEST_F(GameWindows, LevelCompleteShowsTheBonusTheScoreAndTheStoredBestNotTheOneItIsGiven) {
    GameData& store = GameData::getInstance();
    // The stored best differs from the 777 passed to init below, so the figure shown tells which
    // of the two the window used.
    store.HIGHSCORE[static_cast<std::size_t>(store.scoreMode_Index)] = 9050;
    // A losing draw keeps the interstitial out of this test.
    NextDraw(false, 4);
    LevelCompleteWin& window = Open(GameWindowTemplates::LevelComplete_link());
    window.init(3, 120, 4500, 777);

    EXPECT_EQ(window.levelnum, 3);
    EXPECT_EQ(TextOf(LabelOn(window.BounsTxt.get())), "BOUNS");
    EXPECT_EQ(TextOf(LabelOn(window.ScoreTxt.get())), "SCORE");
    EXPECT_EQ(TextOf(LabelOn(window.HighScoreTxt.get())), "HIGHSCORE");
    EXPECT_EQ(Shown(window.TimeBounsNum.get()), 120);
    EXPECT_EQ(Shown(window.ScoreNum.get()), 4500);
    EXPECT_EQ(Shown(window.HighScoreNum.get()), 9050);
    EXPECT_EQ(TextOf(window.NextLevelFont.get()), "NEXT LEVEL");
    EXPECT_EQ(TextOf(window.RankFont.get()), "RANKING");
    EXPECT_EQ(TextOf(window.FeedbackFont.get()), "FEEDBACK");
    // The caption is a separate piece and not part of the button, so the test checks that both lie
    // on the same point.
    EXPECT_FLOAT_EQ(window.RankFont->x(), window.Rank->x());
    EXPECT_FLOAT_EQ(window.RankFont->y(), window.Rank->y());
}

TEST_F(GameWindows, GameOverAndPauseWriteTheirLabels) {
    GameData& store = GameData::getInstance();
    store.HIGHSCORE[static_cast<std::size_t>(store.scoreMode_Index)] = 321;
    GameOverWin& over = Open(GameWindowTemplates::GameOverWin_link());
    // Level one shows no interstitial whatever the draw, as the reveal cases check, so no draw has
    // to be fixed first.
    over.Init(1, 88);
    EXPECT_EQ(TextOf(LabelOn(over.ScoreTxt.get())), "SCORE");
    EXPECT_EQ(TextOf(LabelOn(over.HighScoreTxt.get())), "HIGHSCORE");
    EXPECT_EQ(Shown(over.ScoreNum.get()), 88);
    EXPECT_EQ(Shown(over.HighScoreNum.get()), 321);
    EXPECT_EQ(TextOf(over.ReplayFont.get()), "BACK MENU");
    EXPECT_EQ(TextOf(over.FeedbackFont.get()), "FEEDBACK");

    NextDraw(false, 3);
    PauseWin& pause = Open(GameWindowTemplates::PauseWin_link());
    pause.init();
    EXPECT_EQ(TextOf(LabelOn(pause.Msg.get())), "CLICK MORE TO VIEW OUR MORE GAMES");
    EXPECT_EQ(TextOf(pause.ResumeFont.get()), "RESUME");
    EXPECT_EQ(TextOf(pause.MenuFont.get()), "MENU");
}

// One way of opening a window with buttons that wait for the reveal.
struct RevealCase {
    const char* name;
    // Whether the interstitial draw is made to win, and the draw's threshold.
    bool drawWins;
    // Must match the threshold the window itself uses: 4 for the completed level, 6 for the end of
    // the run and 3 for the pause. Otherwise drawWins would not decide the outcome.
    int above;
    // Called after the draw has been fixed, because the window decides about the interstitial
    // while it is being set up.
    std::function<InterstitialWindow&(GameWindows&)> open;
    // The buttons together with their captions, as a caption left visible without its button would
    // also be wrong.
    std::function<std::vector<DisplayObject*>(InterstitialWindow&)> pieces;
    // Stated apart from drawWins because a winning draw is not enough: the end of the run on level
    // one wins it and still shows none.
    bool showsInterstitial;
    // The prompts the reveal asks of the page (one of the two when true).
    bool prompts;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name in a
// failure. Without it the struct would be printed as raw bytes.
void PrintTo(const RevealCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<DisplayObject*> LevelCompletePieces(InterstitialWindow& window) {
    // The cast is to a reference, so a case that pairs the wrong opener and pieces throws
    // std::bad_cast instead of reading another type's fields.
    auto& w = dynamic_cast<LevelCompleteWin&>(window);
    return {w.NextLevel.get(),     w.Rank.get(),     w.FeedBack.get(),
            w.NextLevelFont.get(), w.RankFont.get(), w.FeedbackFont.get()};
}

std::vector<DisplayObject*> GameOverPieces(InterstitialWindow& window) {
    auto& w = dynamic_cast<GameOverWin&>(window);
    return {w.Replay.get(), w.FeedBack.get(), w.ReplayFont.get(), w.FeedbackFont.get()};
}

std::vector<DisplayObject*> PausePieces(InterstitialWindow& window) {
    auto& w = dynamic_cast<PauseWin&>(window);
    return {w.Resume.get(), w.Menu.get(), w.ResumeFont.get(), w.MenuFont.get()};
}

InterstitialWindow& OpenLevelComplete(GameWindows& w, int level) {
    LevelCompleteWin& window = w.Open(GameWindowTemplates::LevelComplete_link());
    // The level decides what happens at the reveal: with a losing draw, level 2 prompts the page
    // and level 1 asks nothing. The three figures are arbitrary.
    window.init(level, 10, 20, 30);
    return window;
}

InterstitialWindow& OpenGameOver(GameWindows& w, int level) {
    GameOverWin& window = w.Open(GameWindowTemplates::GameOverWin_link());
    // The level has to be above one for an interstitial to be possible; the cases use 1, 2 and 5.
    window.Init(level, 50);
    return window;
}

InterstitialWindow& OpenPause(GameWindows& w) {
    PauseWin& window = w.Open(GameWindowTemplates::PauseWin_link());
    window.init();
    return window;
}

LevelTipScript& OpenLevelTip(GameWindows& w) {
    LevelTipScript& window = w.Open(GameWindowTemplates::LevelTip_link());
    window.Init(3);
    return window;
}

NoMoreLink& OpenNoMore(GameWindows& w) {
    NoMoreLink& window = w.Open(GameWindowTemplates::NoMore_link());
    window.Init();
    return window;
}

Shop& OpenShop(GameWindows& w) {
    Shop& window = w.Open(GameWindowTemplates::Shop_link());
    window.init();
    return window;
}

class Reveal : public GameWindows, public testing::WithParamInterface<RevealCase> {};

// With an interstitial the checks fall at 0.45 s (in place, timer running), 1.35 s (still hidden)
// and 1.5 s (revealed). They lie on both sides of 1.4 s, which is the 0.4 s slide plus the
// one-second wait. Changing either duration in the windows means moving these times.
TEST_P(Reveal, ButtonsAppearWhenInPlaceOrOneSecondLaterBehindAnUnansweredInterstitial) {
    const RevealCase& c = GetParam();
    // Has to come before the window is opened, since opening it takes the draw.
    NextDraw(c.drawWins, c.above);
    InterstitialWindow& window = c.open(*this);
    const std::vector<DisplayObject*> pieces = c.pieces(window);
    // Fatal, because the checks below dereference these pointers.
    ASSERT_TRUE(std::none_of(pieces.begin(), pieces.end(), [](DisplayObject* p) { return p == nullptr; }));
    // Asks whether the pieces agree on one state. allShown(false) is therefore stronger than
    // !allShown(true), which would accept a half-revealed window.
    const auto allShown = [&pieces](bool shown) {
        return std::all_of(pieces.begin(), pieces.end(),
                           [shown](DisplayObject* p) { return p->visible() == shown; });
    };
    EXPECT_TRUE(allShown(false));
    // The choice is already made when the window has been set up, before the slide starts.
    EXPECT_EQ(window.showInter, c.showsInterstitial);
    EXPECT_EQ(static_cast<bool>(window.loadView_object), c.showsInterstitial);

    // The slide in lasts 0.4 s.
    Run(0.45f);
    // For an interstitial this says only that some piece is still hidden; the check after the next
    // 0.9 s requires them all to be.
    EXPECT_EQ(allShown(true), !c.showsInterstitial);
    EXPECT_EQ(Events("Interstitial"), c.showsInterstitial ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(window.DelayTimer), c.showsInterstitial);
    if (c.showsInterstitial) {
        Run(0.9f);
        EXPECT_TRUE(allShown(false));
        EXPECT_TRUE(window.loadView_object);
        Run(0.15f);
        EXPECT_TRUE(allShown(true));
        EXPECT_FALSE(window.loadView_object);
        EXPECT_FALSE(window.DelayTimer);
        // The first event comes by the time the window is in place and the second with the reveal,
        // hence two in total.
        EXPECT_EQ(Events("Interstitial"), 2);
    }
    // The reveal asks for at most one prompt. Which of the two it is does not matter here, so the
    // check below takes either.
    ASSERT_EQ(page->asked.size(), c.prompts ? 1U : 0U);
    if (c.prompts) {
        EXPECT_TRUE(page->asked[0] == "showTuijianApp" || page->asked[0] == "ShowPopUpRate");
    }
    // A timer that fired again would send a third event in these two seconds, and a window that
    // closed by itself would leave a call on the page.
    Run(2);
    EXPECT_EQ(Events("Interstitial"), c.showsInterstitial ? 2 : 0);
    EXPECT_TRUE(page->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    GameWindows, Reveal,
    testing::Values(RevealCase{"LevelOneCompleteAsksNothing", false, 4,
                               [](GameWindows& w) -> InterstitialWindow& { return OpenLevelComplete(w, 1); },
                               LevelCompletePieces, false, false},
                    RevealCase{"LevelCompleteWithAnAdvert", true, 4,
                               [](GameWindows& w) -> InterstitialWindow& { return OpenLevelComplete(w, 2); },
                               LevelCompletePieces, true, true},
                    RevealCase{"LevelCompleteWithoutAnAdvertPrompts", false, 4,
                               [](GameWindows& w) -> InterstitialWindow& { return OpenLevelComplete(w, 2); },
                               LevelCompletePieces, false, true},
                    RevealCase{"GameOverOnLevelOneNeverShowsAnAdvert", true, 6,
                               [](GameWindows& w) -> InterstitialWindow& { return OpenGameOver(w, 1); },
                               GameOverPieces, false, false},
                    RevealCase{"GameOverWithAnAdvert", true, 6,
                               [](GameWindows& w) -> InterstitialWindow& { return OpenGameOver(w, 2); },
                               GameOverPieces, true, false},
                    RevealCase{"GameOverLosingTheDraw", false, 6,
                               [](GameWindows& w) -> InterstitialWindow& { return OpenGameOver(w, 5); },
                               GameOverPieces, false, false},
                    RevealCase{"PauseWithAnAdvert", true, 3,
                               [](GameWindows& w) -> InterstitialWindow& { return OpenPause(w); },
                               PausePieces, true, true},
                    RevealCase{"PauseWithoutAnAdvert", false, 3,
                               [](GameWindows& w) -> InterstitialWindow& { return OpenPause(w); },
                               PausePieces, false, true}),
    CaseName());

// A closing button and what the page hears when the window has slid out.
struct HandOverCase {
    const char* name;
    std::function<WindowsBase&(GameWindows&)> open;
    // Takes the opened window, because the button exists only once the template has been
    // instantiated.
    std::function<DisplayObject*(WindowsBase&)> button;
    // The parameter matters as much as the name: both pause buttons send PauseWinCloseHandle and
    // differ only in "Resume" and "Menu", and the shop's two differ in the same way.
    WindowPage::Call call;
    // One for the completed level, the end of the run and the pause; zero for the shop, whose
    // buttons close it without this sound.
    long buttonSounds;
};

void PrintTo(const HandOverCase& c, std::ostream* os) {
    *os << c.name;
}

class HandOver : public GameWindows, public testing::WithParamInterface<HandOverCase> {};

// The message is due 0.5 s after the tap, so the checks at 0.45 s and 0.55 s show that it comes
// neither early nor late.
TEST_P(HandOver, TheButtonClosesTheWindowAndNamesThePageOperation) {
    const HandOverCase& c = GetParam();
    // A draw of at most 3 also stays under the thresholds 4 and 6, so this one call keeps the
    // interstitial away from whichever window the case opens.
    NextDraw(false, 3);
    WindowsBase& window = c.open(*this);
    Run(0.5f);
    Tap(c.button(window));
    // Out after a 0.1 s wait and a 0.4 s slide.
    Run(0.45f);
    EXPECT_TRUE(page->calls.empty());
    Run(0.1f);
    EXPECT_EQ(page->calls, std::vector<WindowPage::Call>{c.call});
    EXPECT_EQ(ButtonSounds(), c.buttonSounds);
    // The page disposes the window; it does not go by itself.
    const engine::Ref<WindowsBase> open(&window);
    Run(0.5f);
    // The Ref does not keep the window alive. It would read false if the window had been
    // destroyed, as the disposal test shows.
    EXPECT_TRUE(open);
}

INSTANTIATE_TEST_SUITE_P(
    GameWindows, HandOver,
    testing::Values(
        HandOverCase{"NextLevel",
                     [](GameWindows& w) -> WindowsBase& { return OpenLevelComplete(w, 1); },
                     [](WindowsBase& w) -> DisplayObject* {
                         return dynamic_cast<LevelCompleteWin&>(w).NextLevel.get();
                     },
                     {"LevelComplete_Out", ""},
                     1},
        HandOverCase{
            "BackToTheMenuAfterTheRun",
            [](GameWindows& w) -> WindowsBase& { return OpenGameOver(w, 1); },
            [](WindowsBase& w) -> DisplayObject* { return dynamic_cast<GameOverWin&>(w).Replay.get(); },
            {"GameOverWin_out", ""},
            1},
        HandOverCase{"Resume",
                     [](GameWindows& w) -> WindowsBase& { return OpenPause(w); },
                     [](WindowsBase& w) -> DisplayObject* { return dynamic_cast<PauseWin&>(w).Resume.get(); },
                     {"PauseWinCloseHandle", "Resume"},
                     1},
        HandOverCase{"PauseToTheMenu",
                     [](GameWindows& w) -> WindowsBase& { return OpenPause(w); },
                     [](WindowsBase& w) -> DisplayObject* { return dynamic_cast<PauseWin&>(w).Menu.get(); },
                     {"PauseWinCloseHandle", "Menu"},
                     1},
        HandOverCase{"ShopToTheMoreGames",
                     [](GameWindows& w) -> WindowsBase& { return OpenShop(w); },
                     [](WindowsBase& w) -> DisplayObject* { return dynamic_cast<Shop&>(w).Go.get(); },
                     {"CloseShopWin", "app"},
                     0},
        HandOverCase{"ShopClosed",
                     [](GameWindows& w) -> WindowsBase& { return OpenShop(w); },
                     [](WindowsBase& w) -> DisplayObject* { return dynamic_cast<Shop&>(w).Close.get(); },
                     {"CloseShopWin", "close"},
                     0}),
    CaseName());

TEST_F(GameWindows, RankingAndFeedbackLeaveTheLevelCompleteOpen) {
    NextDraw(false, 4);
    LevelCompleteWin& window = Open(GameWindowTemplates::LevelComplete_link());
    // Level one with a losing draw prompts the page for nothing, so the feedback request is the
    // only entry expected in asked.
    window.init(1, 0, 0, 0);
    Run(0.5f);
    Tap(window.Rank.get());
    EXPECT_EQ(Events("ShowLeaderBoard"), 1);
    // The button waits a moment before it takes the next touch.
    Run(0.5f);
    Tap(window.FeedBack.get());
    EXPECT_EQ(page->asked, std::vector<std::string>{"FeedBackHandle"});
    EXPECT_EQ(ButtonSounds(), 2);
    Run(1);
    EXPECT_TRUE(page->calls.empty());
    // 240 is the middle of the 480-wide screen, so the window has not begun to slide out.
    EXPECT_FLOAT_EQ(window.x(), 240);
}

TEST_F(GameWindows, TheUnboundMoreHandlesOpenTheMoreGamesPage) {
    auto& over = dynamic_cast<GameOverWin&>(OpenGameOver(*this, 1));
    // Called directly because no button of the window leads here, so a tap could not reach it.
    over.MoreHandle();
    NextDraw(false, 3);
    auto& pause = dynamic_cast<PauseWin&>(OpenPause(*this));
    pause.MoreHandle();
    EXPECT_EQ(Events("MoreGame"), 2);
    world.Frames(1);
    EXPECT_EQ(ButtonSounds(), 2);
}

// A notice that closes by itself, and how long it stays once in place.
struct NoticeCase {
    const char* name;
    std::function<WindowsBase&(GameWindows&)> open;
    // Counted from the end of the scaling in, so the 0.4 s of that scaling is not part of it.
    float stay;
    // The message expected after the notice has scaled out; it carries no parameter.
    const char* operation;
};

void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << c.name;
}

class Notice : public GameWindows, public testing::WithParamInterface<NoticeCase> {};

// Measured from the end of the wait, closing starts at 0.1 s and ends at 0.5 s. The checks fall at
// 0.05 s (full size), 0.15 s (scaling, nothing sent yet) and 0.55 s (message received).
TEST_P(Notice, ClosesByItselfAfterItsWaitAndHandsOver) {
    const NoticeCase& c = GetParam();
    WindowsBase& window = c.open(*this);
    // In after the 0.4 s scale, out 0.1 s after the wait.
    Run(0.4f + c.stay + 0.05f);
    EXPECT_FLOAT_EQ(window.node().localScale().x, 1);
    Run(0.1f);
    EXPECT_NE(window.node().localScale().x, 1);
    EXPECT_TRUE(page->calls.empty());
    Run(0.4f);
    EXPECT_EQ(page->calls, (std::vector<WindowPage::Call>{{c.operation, ""}}));
}

INSTANTIATE_TEST_SUITE_P(
    GameWindows, Notice,
    testing::Values(NoticeCase{"LevelTip", [](GameWindows& w) -> WindowsBase& { return OpenLevelTip(w); },
                               LevelTipScript::kStayTime, "LevelTipCloseHandle"},
                    NoticeCase{"NoMoreLink", [](GameWindows& w) -> WindowsBase& { return OpenNoMore(w); },
                               NoMoreLink::kStayTime, "CloseNoMore"}),
    CaseName());

TEST_F(GameWindows, TheNoticesWriteTheirText) {
    LevelTipScript& tip = Open(GameWindowTemplates::LevelTip_link());
    // Two different digits also check the order of the places: read the wrong way round, 12 would
    // come out as 21.
    tip.Init(12);
    // The space at the end is a glyph of its own, so it belongs to the expected text.
    EXPECT_EQ(TextOf(LabelOn(tip.levelTxt.get())), "LEVEL ");
    EXPECT_EQ(Shown(tip.LevelNum.get()), 12);
    NoMoreLink& notice = Open(GameWindowTemplates::NoMore_link());
    notice.Init();
    EXPECT_EQ(TextOf(LabelOn(notice.NoMoreTxt.get())), "NO MORE LINK!! ");
    Shop& shop = Open(GameWindowTemplates::Shop_link());
    shop.init();
    EXPECT_EQ(TextOf(LabelOn(shop.Msg.get())), "DOWNLOAD OURS GAME! ERAN 5 DIAMONDS.");
    EXPECT_EQ(TextOf(shop.GoFont.get()), "GO");
    EXPECT_EQ(TextOf(shop.CloseFont.get()), "CLOSE");
}

TEST_F(GameWindows, TheShopsButtonsDoNothingUntilItIsInPlace) {
    Shop& shop = OpenShop(*this);
    // Mid-slide the button is already on screen.
    Run(0.25f);
    Tap(shop.Go.get());
    // The button took the touch: it rests a moment before the next one.
    EXPECT_FALSE(shop.Go->colliderEnable());
    // Long enough for an accepted tap to have closed the shop, which takes 0.5 s, and for the
    // button to be ready again.
    Run(1);
    EXPECT_TRUE(page->calls.empty());
    EXPECT_FLOAT_EQ(shop.x(), 240);
    // The same button works now, which shows that the first tap was turned down because of the
    // slide and not because the button was dead.
    Tap(shop.Go.get());
    Run(0.6f);
    EXPECT_EQ(page->calls, (std::vector<WindowPage::Call>{{"CloseShopWin", "app"}}));
}

TEST_F(GameWindows, TheShopHandsOverOnlyToTheGamePage) {
    // Set before the shop opens. The page is otherwise the same one, so its index alone makes the
    // difference.
    page->PAGE_INDEX = GameConfig::MENU_INDEX;
    Shop& shop = OpenShop(*this);
    Run(0.5f);
    Tap(shop.Close.get());
    Run(0.6f);
    EXPECT_TRUE(page->calls.empty());
    // The log entry proves that the tap did reach the shop. An empty call list alone would also
    // fit a tap that missed.
    EXPECT_TRUE(world.log.Contains("shop closed off the game page"));
}

// Every window's template, opened with its own set-up.
const std::vector<std::function<WindowsBase&(GameWindows&)>>& AllWindows() {
    // Built on first use and shared by the tests that walk through the windows. The completed
    // level and the end of the run open on level 2, since level one would rule out an interstitial
    // at the end of the run.
    static const std::vector<std::function<WindowsBase&(GameWindows&)>> openers{
        [](GameWindows& w) -> WindowsBase& { return OpenLevelComplete(w, 2); },
        [](GameWindows& w) -> WindowsBase& { return OpenGameOver(w, 2); },
        [](GameWindows& w) -> WindowsBase& { return OpenPause(w); },
        [](GameWindows& w) -> WindowsBase& { return OpenLevelTip(w); },
        [](GameWindows& w) -> WindowsBase& { return OpenNoMore(w); },
        [](GameWindows& w) -> WindowsBase& { return OpenShop(w); },
    };
    return openers;
}

TEST_F(GameWindows, AWindowWhoseNodeIsDestroyedDisposesItselfOnceAtAnyPoint) {
    // The three ages catch a window before its slide, in the middle of it, and, where an
    // interstitial shows, during the wait before the reveal, which runs from 0.4 s to 1.4 s.
    for (float openFor : {0.0f, 0.2f, 0.9f}) {
        for (const auto& open : AllWindows()) {
            // Interstitials drawn wherever a window may show one.
            NextDraw(true, 6);
            // A draw above 6 also beats the thresholds 3 and 4, so the same call wins for the
            // three windows that can show an interstitial.
            WindowsBase& window = open(*this);
            const engine::Ref<WindowsBase> held(&window);
            Run(openFor);
            // The node is destroyed directly, without Dispose on the window, so the window has to
            // clean up in answer to its node going away.
            window.node().Destroy();
            world.Frames(1);
            EXPECT_FALSE(held);
            // The free ids must be back to the full count after each round, so a window that kept
            // its id fails here at once. This holds only because no other window is open at the
            // time.
            EXPECT_EQ(WindowsBase::FreeIds().size(), static_cast<std::size_t>(WindowsBase::kAutoIdCount));
        }
    }
    // Not zero: windows held open for 0.9 s have already sent their first event. The test
    // therefore compares with this count instead of expecting none.
    const int requests = Events("Interstitial");
    // Longer than the one-second wait, so a timer that had outlived its window would fire now and
    // raise the count or prompt the page.
    Run(2);
    EXPECT_EQ(Events("Interstitial"), requests);
    EXPECT_TRUE(page->calls.empty());
    EXPECT_TRUE(page->asked.empty());
}

// The pieces of a window that a player sees, with their design boxes around the window's centre.
struct Box {
    // Borrowed from the node's name or a literal, not copied, so a box must not be used after its
    // window is disposed.
    const char* name;
    // x and y are the centre of the box and not a corner; Inside and Overlap depend on that.
    float x;
    float y;
    float width;
    float height;
};

std::vector<Box> ButtonBoxes(const WindowsBase& window) {
    std::vector<Box> boxes;
    const engine::Node& node = window.node();
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const engine::Node& piece = *node.child(i);
        const auto* button = piece.GetComponent<SimpleButton>();
        const auto* sprite = piece.GetComponent<engine::SpriteRenderer>();
        // Needs both components: captions and the panel have no SimpleButton, and a button without
        // a sprite has no size to measure.
        if (button != nullptr && sprite != nullptr) {
            // Sprite sizes are in world units and positions in design units, 100 to one, so a
            // sprite 1.2 wide gives a box 120 wide.
            boxes.push_back({piece.name().c_str(), button->x(), button->y(), sprite->size().x * 100,
                             sprite->size().y * 100});
        }
    }
    return boxes;
}

Box PanelBox(const WindowsBase& window) {
    const engine::Node& node = window.node();
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        if (node.child(i)->name() == "Background") {
            const engine::Vec2 size = node.child(i)->GetComponent<engine::SpriteRenderer>()->size();
            // The panel is taken to be centred on its window; its own position is not read.
            return {"Background", 0, 0, size.x * 100, size.y * 100};
        }
    }
    // The zero width marks a window without a panel, which the caller's ASSERT_GT catches.
    return {"none", 0, 0, 0, 0};
}

// On both axes the distance between centres plus half the inner size may not exceed half the outer
// size. On a panel 400 wide, a button 100 wide fits at x = 150 (150 + 50 = 200) but not at 151.
// Touching the edge counts as inside.
bool Inside(const Box& inner, const Box& outer) {
    return std::abs(inner.x - outer.x) + inner.width / 2 <= outer.width / 2 &&
           std::abs(inner.y - outer.y) + inner.height / 2 <= outer.height / 2;
}

// Boxes overlap when, on both axes, twice the distance between centres is less than the sum of the
// sizes. Two boxes 100 wide at x = 0 and 100 give 200 < 200, so boxes that merely touch do not
// overlap.
bool Overlap(const Box& a, const Box& b) {
    return std::abs(a.x - b.x) * 2 < a.width + b.width && std::abs(a.y - b.y) * 2 < a.height + b.height;
}

TEST_F(GameWindows, ButtonsLieApartOnTheirPanelWithTheirCaptionsInside) {
    for (const auto& open : AllWindows()) {
        NextDraw(false, 3);
        WindowsBase& window = open(*this);
        Run(0.5f);
        const Box panel = PanelBox(window);
        ASSERT_GT(panel.width, 0) << window.node().name();
        const std::vector<Box> buttons = ButtonBoxes(window);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(Inside(buttons[i], panel)) << window.node().name() << " " << buttons[i].name;
            // Starts after i, so a pair is compared once and a button is not compared with itself.
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(Overlap(buttons[i], buttons[j])) << buttons[i].name << " " << buttons[j].name;
            }
        }
        for (std::size_t i = 0; i < window.node().childCount(); ++i) {
            // Only direct children are looked at. Labels inside a text holder are one level deeper
            // and do not have to lie on a button.
            const auto* caption = window.node().child(i)->GetComponent<ImageText>();
            if (caption == nullptr) {
                continue;
            }
            const auto under = std::find_if(buttons.begin(), buttons.end(), [caption](const Box& b) {
                // Exact equality is intended: a caption has to share its button's position, not
                // just lie near it.
                return b.x == caption->x() && b.y == caption->y();
            });
            // Fatal, because under is dereferenced in the next check.
            ASSERT_NE(under, buttons.end()) << window.node().name() << " " << TextOf(caption);
            EXPECT_LT(caption->FontWidth(), under->width) << TextOf(caption);
        }
        // The recording page does not dispose windows, so the test does it before opening the next
        // one.
        window.Dispose();
    }
}

// A screen shorter than the design: the view is clipped by 40 units above and below.
class ShortScreen : public GameWindows {
  protected:
    // 80 less than the fixture's usual height of 800, which is the 40 above and 40 below.
    ShortScreen() : GameWindows(720) {}
};

// A window's frame is not lifted on a short screen, so its pieces stay where the frame has them: the
// title inside the frame, the buttons clear of the figures and of the message's rows.
TEST_F(ShortScreen, WindowsKeepTheirPiecesInTheirFrames) {
    // Checks the set-up first: without any clipping there would be no lift to look for, and the
    // rest would pass without proving anything.
    ASSERT_FLOAT_EQ(ScreenAdaptation::clip_flash_height, 40);

    NextDraw(false, 4);
    LevelCompleteWin& done = Open(GameWindowTemplates::LevelComplete_link());
    // Read before init, so that these are the template's own places and a shift made by init would
    // show.
    const float titleY = done.Title->node().localPosition().y;
    const float nextY = done.NextLevel->node().localPosition().y;
    const float scoreY = done.ScoreNum->node().localPosition().y;
    done.init(2, 1, 2, 3);
    // Design y grows downwards, world y upwards.
    EXPECT_NEAR(done.Title->y(), -titleY * 100, 1e-3f);
    // A local y of -1.5 corresponds to a design y of 150. A lift by the clipped 40 units would be
    // far outside the tolerance, which only covers float rounding.
    EXPECT_NEAR(done.NextLevel->y(), -nextY * 100, 1e-3f);
    // Compared in world units on both sides, with no conversion, so the tolerance can be tighter.
    EXPECT_NEAR(done.ScoreNum->node().localPosition().y, scoreY, 1e-5f);

    NextDraw(false, 3);
    PauseWin& pause = Open(GameWindowTemplates::PauseWin_link());
    const float msgY = pause.Msg->node().localPosition().y;
    const float resumeY = pause.Resume->node().localPosition().y;
    pause.init();
    EXPECT_NEAR(pause.Msg->y(), -msgY * 100, 1e-3f);
    EXPECT_NEAR(pause.Resume->y(), -resumeY * 100, 1e-3f);

    Shop& shop = Open(GameWindowTemplates::Shop_link());
    const float goY = shop.Go->node().localPosition().y;
    const float shopMsgY = shop.Msg->node().localPosition().y;
    shop.init();
    EXPECT_NEAR(shop.Go->y(), -goY * 100, 1e-3f);
    EXPECT_NEAR(shop.Msg->y(), -shopMsgY * 100, 1e-3f);
}

}  // namespace
}  // namespace boardgametest
