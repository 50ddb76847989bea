/*
 * Plays the menu, help and high-score pages on a headless stage through taps and key presses, and
 * checks the page changes, sounds, switches, sign-in gems, prompts and layout that follow. The
 * fixture wires preferences and the recording channel to the game before building the stage, and
 * unhooks them at the end. Most tests first run past the sign-in message, then move between pages
 * and let 40 frames pass so that the slide is over before the next input. GameData, GameConfig and
 * RunState are shared by the whole process, so the fixture resets the run state around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "content/FrontPageTemplates.h"
#include "content/StageTemplates.h"
#include "core/display/CoordinateSystem.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/input/KeyQueue.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "pages/HelpPage.h"
#include "pages/HighPage.h"
#include "pages/MenuPage.h"
#include "pages/MessageBox.h"
#include "pages/PageEffectsManager.h"
#include "pages/RunState.h"
#include "services/AndroidInterface.h"
#include "services/GameData.h"
#include "services/PreferenceKey.h"
#include "services/UHttp.h"
#include "services/publicMethods.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/RecordingChannel.h"
#include "tests/support/TempFolder.h"

namespace {

using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::DisplayObject;
using Templates = content::FrontPageTemplates;

// The game's stage on a headless screen, with a preference store and a recording Android activity,
// started on the menu.
class FrontPages : public testing::Test {
  protected:
    // The channel and the preferences are attached before the stage is built, so they are in place
    // when its first frames run the sign-in.
    explicit FrontPages(int width = 480, int height = 800) : world(width, height) {
        RunState::Reset();
        AndroidInterface::currentActivity = &channel;
        publicMethods::Attach(&preferences, &world.calendar);
        stage = &content::StageTemplates::BuildGame(world.scene, data);
    }
    ~FrontPages() override {
        // Destructor bodies run before the members are destroyed, so the game lets go of the
        // preferences and calendar while both still exist.
        publicMethods::Attach(nullptr, nullptr);
        RunState::Reset();
    }

    // Null while the stage has no page manager yet, so call it only after some frames have run.
    PageInterface* Current() const {
        return stage->pageManager ? stage->pageManager->CurGameView.get() : nullptr;
    }
    template <class Page>
    Page& Shown() {
        auto* page = dynamic_cast<Page*>(Current());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // Goes through the screen position instead of calling a handler, so whatever governs input,
    // such as a modal box, takes part in the result.
    void Tap(const DisplayObject* at) {
        ASSERT_NE(at, nullptr);
        const engine::Vec3 p = at->node().position();
        world.TapWorld(p.x, p.y);
    }
    // The first frames: the menu shows and hands its sign-in message box to the phone.
    void StartPastTheSignIn() {
        world.Frames(40);
        ASSERT_EQ(channel.Count("ShowWindows"), 1);
    }
    // A message box on the current page, opened and in place.
    MessageBox& OpenMessageBox() {
        Current()->ShowMessageBox("Sign In", "Today'is First Login,Got 2 Gems!!");
        world.Frames(40);
        MessageBox* box = Current()->MessageBoxObj.get();
        EXPECT_NE(box, nullptr);
        return *box;
    }
    void Go(int index) {
        stage->GoToPage(index);
        world.Frames(40);
    }
    int Count(const std::string& text) const {
        const std::vector<std::string> lines = world.log.Texts();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    std::vector<std::string> Played() const { return world.backend.PlayedClips(); }
    // The backend's list holds the clips played since the start, so tests take this count before
    // an action and compare it afterwards.
    long ButtonSounds() const {
        const std::vector<std::string> played = Played();
        return std::count(played.begin(), played.end(), "button");
    }

    // Declaration order matters: the folder comes first because the two stores below take its
    // path, and it is destroyed after them.
    TempFolder folder;
    engine::DataFolder data{folder.path()};
    engine::PreferenceStore preferences{folder.path() / "preferences.db"};
    RecordingChannel channel;
    HeadlessWorld world;
    GameStage* stage = nullptr;
};

TEST_F(FrontPages, TheButtonsPlayTheirSoundThenLeadToTheirPages) {
    StartPastTheSignIn();
    struct Step {
        const char* from;
        const char* to;
    };
    // Picks the button by the type of the current page. A name that matches no other branch means
    // Play, and on a page of any other type the button stays null and Tap reports it. The casts
    // give the branches of the conditional one pointer type.
    const auto press = [&](const char* name) {
        PageInterface* page = Current();
        DisplayObject* button = nullptr;
        if (auto* menu = dynamic_cast<MenuPage*>(page)) {
            button = std::string(name) == "Help"   ? static_cast<DisplayObject*>(menu->HelpButton.get())
                     : std::string(name) == "High" ? menu->HighButton.get()
                                                   : menu->PlayButton.get();
        } else if (auto* help = dynamic_cast<HelpPage*>(page)) {
            button = std::string(name) == "Menu" ? help->MenuButtom.get() : help->PlayButtom.get();
        } else if (auto* high = dynamic_cast<HighPage*>(page)) {
            button = std::string(name) == "Menu" ? high->MenuButtom.get() : high->PlayButtom.get();
        }
        const long before = ButtonSounds();
        Tap(button);
        // The sound plays with the release, as the slide starts.
        EXPECT_EQ(ButtonSounds(), before + 1) << name;
        // The new page is already current right after the tap, while the slide has yet to run; the
        // 40 frames finish it before the next press.
        EXPECT_NE(Current(), page) << name;
        world.Frames(40);
    };
    press("Help");
    EXPECT_EQ(Current()->PageName, "HelpPage");
    press("Menu");
    EXPECT_EQ(Current()->PageName, "MenuPage");
    press("High");
    EXPECT_EQ(Current()->PageName, "HighPage");
    press("Menu");
    EXPECT_EQ(Current()->PageName, "MenuPage");
    Go(GameConfig::HELP_INDEX);
    press("Play");
    EXPECT_EQ(Current()->PageName, "MainPage");
}

// The switches are the player's, whichever page flips them: each page shows the marks of the
// switches as they stand, and the players follow.
TEST_F(FrontPages, TheSwitchesMarksAndTheMuteStateHoldAcrossThePages) {
    StartPastTheSignIn();
    // Reads the mute flag of the audio source itself, so the test proves that the player follows
    // the switch and not just that the setting changed. The cast crosses from the player interface
    // to the display object that owns the node.
    const auto muted = [&](Norvane::Core::Display::ISoundPlayer* player) {
        auto* shown = dynamic_cast<DisplayObject*>(player);
        return shown->node().GetComponent<engine::AudioSource>()->mute();
    };
    GameData& data = GameData::getInstance();
    auto& menu = Shown<MenuPage>();
    EXPECT_FALSE(menu.MusicX->activeSelf());
    Tap(menu.MusicBtn.get());
    EXPECT_FALSE(data.music);
    EXPECT_TRUE(menu.MusicX->activeSelf());
    EXPECT_TRUE(muted(stage->Music.get()));
    EXPECT_FALSE(muted(stage->Sound.get()));
    // Only the music is off at this point, so the button is still heard.
    EXPECT_EQ(Played().back(), "button");

    for (const int index : {GameConfig::HELP_INDEX, GameConfig::HIGH_INDEX}) {
        Go(index);
        auto& page = dynamic_cast<FrontPage&>(*Current());
        SCOPED_TRACE(page.PageName);
        EXPECT_TRUE(page.MusicX->activeSelf());
        EXPECT_FALSE(page.SoundX->activeSelf());
    }
    // The loop ended on the high-score page, so it is still current. Turning sound off and music
    // back on here shows that the two switches don't disturb each other.
    auto& high = Shown<HighPage>();
    Tap(high.SoundBtn.get());
    EXPECT_FALSE(data.sound);
    EXPECT_TRUE(high.SoundX->activeSelf());
    EXPECT_TRUE(muted(stage->Sound.get()));
    Tap(high.MusicBtn.get());
    EXPECT_TRUE(data.music);
    EXPECT_FALSE(high.MusicX->activeSelf());
    EXPECT_FALSE(muted(stage->Music.get()));

    stage->BackToPage(GameConfig::MENU_INDEX);
    world.Frames(40);
    // The menu is looked up again, since the reference taken earlier belongs to the visit before
    // the page changes.
    auto& again = Shown<MenuPage>();
    EXPECT_FALSE(again.MusicX->activeSelf());
    EXPECT_TRUE(again.SoundX->activeSelf());
}

// Each key runs its button's handler: the sound first, then the same action.
TEST_F(FrontPages, KeysRunTheOperationsOfTheirButtons) {
    // A pushed key waits in the queue until a frame handles it, hence the single frame.
    const auto key = [&](engine::Key pressed) {
        world.scene.keys().Push(pressed);
        world.Frames(1);
    };
    StartPastTheSignIn();
    OpenMessageBox();
    // With a box open, Escape closes the box; only without one does it act on the page itself.
    key(engine::Key::Escape);
    world.Frames(40);
    EXPECT_FALSE(Current()->MessageBoxObj);

    const long sounds = ButtonSounds();
    key(engine::Key::M);
    EXPECT_FALSE(GameData::getInstance().music);
    EXPECT_TRUE(Shown<MenuPage>().MusicX->activeSelf());
    key(engine::Key::S);
    EXPECT_FALSE(GameData::getInstance().sound);
    EXPECT_TRUE(Shown<MenuPage>().SoundX->activeSelf());
    // Two presses give two sounds, even though the second one switches sound off.
    EXPECT_EQ(ButtonSounds(), sounds + 2);
    // Escape on the menu has nowhere to go back to.
    key(engine::Key::Escape);
    world.Frames(40);
    EXPECT_EQ(Current()->PageName, "MenuPage");

    for (const int index : {GameConfig::HELP_INDEX, GameConfig::HIGH_INDEX}) {
        Go(index);
        key(engine::Key::Escape);
        world.Frames(40);
        EXPECT_EQ(Current()->PageName, "MenuPage") << index;
    }
}

TEST_F(FrontPages, TheFeedbackButtonShowsOnlyWhenTheConfigurationAsksForIt) {
    StartPastTheSignIn();
    for (const int index : {GameConfig::HELP_INDEX, GameConfig::HIGH_INDEX, GameConfig::MENU_INDEX}) {
        Go(index);
        auto& page = dynamic_cast<FrontPage&>(*Current());
        EXPECT_FALSE(page.FeedBackBtn->node().activeSelf()) << page.PageName;
        EXPECT_TRUE(page.RankBtn->node().activeSelf()) << page.PageName;
    }
    // Set before the page change, so that the help page finds it when it comes up.
    GameData::getInstance().InAdShow = 1;
    Go(GameConfig::HELP_INDEX);
    auto& help = Shown<HelpPage>();
    EXPECT_TRUE(help.FeedBackBtn->node().activeSelf());
    // Its press: the button sound once, then the platform's feedback page.
    const long sounds = ButtonSounds();
    Tap(help.FeedBackBtn.get());
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_EQ(channel.Count("FeedBack"), 1);
}

TEST_F(FrontPages, TheSignInGemsAreGrantedOncePerPeriodWithAMessage) {
    // Stored before the first frame, since the sign-in adds its gems to the saved number. That is
    // why this test runs the frames itself and doesn't begin with StartPastTheSignIn.
    preferences.SetInt(PreferenceKey::GemNum, 5);
    world.Frames(40);
    const int granted = GameConfig::SIGNINGEMNUM;
    // The sum must agree in memory and in the store: with a grant of 2, both would read 7.
    EXPECT_EQ(GameConfig::GEMNUM, 5 + granted);
    EXPECT_EQ(preferences.GetInt(PreferenceKey::GemNum).value_or(0), 5 + granted);
    EXPECT_TRUE(GameData::getInstance().LogSign);
    EXPECT_EQ(channel.Count("ShowWindows"), 1);
    EXPECT_EQ(channel.LastArgument("ShowWindows"),
              "Sign In|Today'is First Login,Got " + std::to_string(granted) + " Gems!!");

    // Back on the menu in the same period: nothing more.
    Go(GameConfig::HELP_INDEX);
    stage->BackToPage(GameConfig::MENU_INDEX);
    world.Frames(40);
    EXPECT_EQ(GameConfig::GEMNUM, 5 + granted);
    EXPECT_EQ(channel.Count("ShowWindows"), 1);
}

TEST_F(FrontPages, AMessageBoxHoldsThePageUntilItsOkClosesIt) {
    StartPastTheSignIn();
    MessageBox& box = OpenMessageBox();
    // The box is modal: the menu's buttons wait until it is closed.
    Tap(Shown<MenuPage>().HelpButton.get());
    world.Frames(40);
    EXPECT_EQ(Current()->PageName, "MenuPage");
    Tap(box.Ok.get());
    world.Frames(40);
    EXPECT_FALSE(Current()->MessageBoxObj);
    Tap(Shown<MenuPage>().HelpButton.get());
    world.Frames(40);
    EXPECT_EQ(Current()->PageName, "HelpPage");
}

TEST_F(FrontPages, TheHighScorePageShowsTheBestOfTheCurrentMode) {
    StartPastTheSignIn();
    GameData& data = GameData::getInstance();
    // The score is saved under the current mode's key before the page opens, so the page has to
    // read it from the store by that mode.
    preferences.SetInt(PreferenceKey::HIGHSCORES(data.scoreMode_Index), 4321);
    Go(GameConfig::HIGH_INDEX);
    EXPECT_EQ(Shown<HighPage>().HighNum->currentScore, 4321);
}

// The help and high-score pages draw one number on their first show: above 3 they ask for the
// recommendation prompt, else for the rate prompt.
TEST_F(FrontPages, ThePromptDrawTakesEitherBranchOnTheGamesStream) {
    StartPastTheSignIn();
    Go(GameConfig::HELP_INDEX);
    auto& help = Shown<HelpPage>();
    GameData& data = GameData::getInstance();
    // The recommendation needs an app to fetch an icon for, so these fields are filled before the
    // draws.
    data.tujian_icon = "icon";
    data.tujian_appId = "com.example.app";
    bool seen[2] = {false, false};
    // Tries seeds until both branches have been taken; index 0 stands for the rate prompt and 1
    // for the recommendation. If 39 seeds don't reach both, the last check fails.
    for (std::uint64_t seed = 1; seed < 40 && !(seen[0] && seen[1]); ++seed) {
        // A private generator with the same seed foretells the draw without using up the shared
        // stream. A draw of 3 means the rate prompt, a draw of 4 the recommendation.
        engine::Random probe(seed);
        const bool recommend = probe.Range(0, 10) > 3;
        // Clears the request left by an earlier round; otherwise a rate prompt after a
        // recommendation would still find one set.
        help.DownloadErrorHandle();
        // Seeded immediately before the draw, because any other draw in between would make the
        // prediction wrong.
        engine::Random::Shared().Seed(seed);
        help.DrawPrompt();
        // The recommendation fetches its icon first; the rate prompt does nothing on Android.
        EXPECT_EQ(static_cast<bool>(help.DownLoadHttp), recommend) << seed;
        seen[recommend ? 1 : 0] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

// On a wide screen the adaptation cuts rows off the bottom; the pages move their pieces up by parts of
// that clip, and every button stays whole in view.
class ClippedFrontPages : public FrontPages, public testing::WithParamInterface<std::pair<int, int>> {
  protected:
    ClippedFrontPages() : FrontPages(GetParam().first, GetParam().second) {}
};

TEST_P(ClippedFrontPages, LayoutMovesByTheClipAndKeepsEveryButtonInView) {
    StartPastTheSignIn();
    const float clip = Norvane::Core::Display::ScreenAdaptation::clip_flash_height;
    // Twice the clip is lost at the bottom. A clip of 30 leaves the last 60 units of the design
    // height out of view.
    const float visibleBottom = engine::DesignSpace::kHeight - 2 * clip;
    auto& menu = Shown<MenuPage>();
    // The pieces move by different shares: for a clip of 30 the logo rises by 15 and the menu
    // buttons by 30 + 10 = 40, while the top row stays where it is.
    EXPECT_NEAR(menu.Icon->y(), Templates::kLogoY - clip / 2, 1e-3f);
    EXPECT_NEAR(menu.PlayButton->y(), Templates::kMenuButtonY[0] - clip - clip / 3, 1e-3f);
    EXPECT_NEAR(menu.HighButton->y(), Templates::kMenuButtonY[2] - clip - clip / 3, 1e-3f);
    EXPECT_NEAR(menu.MusicBtn->y(), Templates::kTopRowY, 1e-3f);

    // Y grows downwards here, so the lower edge is y plus half the height and has to stay above
    // the visible bottom, and the upper edge must not pass 0.
    const auto inView = [&](const DisplayObject* button, float halfHeight) {
        EXPECT_LE(button->y() + halfHeight, visibleBottom) << button->node().name();
        EXPECT_GE(button->y() - halfHeight, 0) << button->node().name();
    };
    for (const DisplayObject* button :
         {menu.PlayButton.get(), menu.HelpButton.get(), menu.HighButton.get()}) {
        inView(button, 36);
    }
    Go(GameConfig::HELP_INDEX);
    auto& help = Shown<HelpPage>();
    EXPECT_NEAR(help.PlayButtom->y(), Templates::kHelpButtonY - clip / 3, 1e-3f);
    // The guide rests at 0 when nothing is clipped, so its whole offset is the shift.
    EXPECT_NEAR(help.Guide->y(), -clip / 3, 1e-3f);
    inView(help.MenuButtom.get(), 29);
    Go(GameConfig::HIGH_INDEX);
    auto& high = Shown<HighPage>();
    // These three buttons rise by the full clip, without the extra third used on the menu. The
    // order of the conditional must match the order of the template's positions.
    for (int i = 0; i < 3; ++i) {
        const DisplayObject* button = i == 0   ? static_cast<DisplayObject*>(high.RankButtom.get())
                                      : i == 1 ? high.PlayButtom.get()
                                               : high.MenuButtom.get();
        EXPECT_NEAR(button->y(), Templates::kHighButtonY[i] - clip, 1e-3f);
        inView(button, 36);
    }
}

// The first size equals the fixture's default screen; the others are wider for their height.
// Google Test needs unique names made of letters, digits or underscores, so the size becomes a
// suffix such as 640x800.
INSTANTIATE_TEST_SUITE_P(Screens, ClippedFrontPages,
                         testing::Values(std::pair{480, 800}, std::pair{640, 800}, std::pair{800, 480}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
