/*
 * Checks when the menu page offers its app recommendation, rating and thanks prompts, what rows
 * they show and what each button does. The fixture starts a game in which nothing holds a
 * recommendation back but the icon, which must first be known to the page. Tests then change one
 * condition at a time, call the page's show methods and look at PopupObj. Time moves only through
 * the fake calendar, while icon transfers are real requests to the local server, waited for with
 * RunUntil and counted there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "pages/Popup.h"
#include "pages/PopupRow.h"
#include "pages/winButtomButton.h"
#include "pages/winImageload.h"
#include "pages/wincenterbutton.h"
#include "pages/wintop.h"
#include "pages/wintopMess.h"
#include "services/GameData.h"
#include "services/PreferenceKey.h"
#include "services/UHttp.h"
#include "services/publicMethods.h"
#include "tests/pages/PromoWorld.h"

namespace pagestest {
namespace {

// The menu page of a started game whose online configuration recommends an app and asks for ratings.
class PromptTest : public ::testing::Test {
  protected:
    // The icon is served before the game starts, so no request can come too early. The page
    // pointer is taken after Start and stays good only while the test remains on this page, which
    // is why the tests here never change pages.
    PromptTest() {
        w.server.Serve(std::string(PromoWorld::kIcon) + ".png", PromoWorld::IconPng());
        w.Start();
        GameData& data = GameData::getInstance();
        data.tujian_icon = PromoWorld::kIcon;
        data.tujian_appId = PromoWorld::kAppId;
        data.RateAppId = "com.example.twinpaws";
        // At 10 an unforced draw opens every time and at 0 it never does, as the first test below
        // shows, so the prompts here do not depend on luck.
        data.tuijian_Rate = 10;
        data.NetAvailable = 1;
        page = w.page();
    }

    // The icon was read before, as after a first attempt.
    void IconKnown() { PageInterface::ExistImageArr = {PromoWorld::kIcon}; }
    // Past the spacing of both prompts.
    void LaterOn() { w.world.calendar.Advance(Constant::PopTuiTime + 1); }
    Popup* Open() const { return page->PopupObj.get(); }
    // Calls the page's close handler directly, without a tap or the button's delay. The frame
    // afterwards lets the deleted popup go, so that Open returns null unless the button opened
    // another one.
    void Close(const std::string& button) {
        page->PopUpCloseHandle(button);
        w.world.Frames(1);
    }

    PromoWorld w;
    PageInterface* page = nullptr;
};

TEST_F(PromptTest, TheChanceDrawFollowsTuijianRateUnlessForced) {
    IconKnown();
    struct Case {
        int rate;
        bool forced;
        int opened;
    };
    constexpr int kAttempts = 30;
    // Only the two ends of the scale are tried, where the result is certain, so the counts can be
    // compared exactly: 0 or all 30.
    for (const Case c : {Case{0, false, 0}, Case{0, true, kAttempts}, Case{10, false, kAttempts},
                         Case{10, true, kAttempts}}) {
        GameData::getInstance().tuijian_Rate = c.rate;
        int opened = 0;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            // Without this the spacing would refuse every attempt after the first, whatever the
            // draw said.
            LaterOn();
            page->showTuijianApp(c.forced);
            if (Open() != nullptr) {
                ++opened;
                Close("close");
            }
        }
        EXPECT_EQ(opened, c.opened) << c.rate << (c.forced ? " forced" : "");
    }
}

TEST_F(PromptTest, TheFirstAttemptOnlyFetchesTheIconAndALaterOneOpensThePrompt) {
    page->showTuijianApp(true);
    EXPECT_EQ(Open(), nullptr);
    ASSERT_TRUE(page->DownLoadHttp);
    // A second attempt while the icon is on its way starts nothing more.
    page->showTuijianApp(true);
    ASSERT_TRUE(w.RunUntil([&] { return !page->DownLoadHttp; }));
    // A finished fetch puts the name in the list of known icons and clears the current download.
    // The single request shows that the second attempt did not start its own.
    EXPECT_EQ(PageInterface::ExistImageArr, std::vector<std::string>{PromoWorld::kIcon});
    EXPECT_TRUE(PageInterface::CurDownloadIconName.empty());
    EXPECT_EQ(w.server.requests(), 1);
    EXPECT_TRUE(w.data.Exists("hop.png"));

    // Opens without moving the calendar, so an attempt that only fetched the icon does not count
    // against the spacing.
    page->showTuijianApp(true);
    ASSERT_NE(Open(), nullptr);
    // The rows are in order from the top: index 0 is the title and index 1 the image.
    auto* image = dynamic_cast<winImageload*>(Open()->ObjAry[1].get());
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(w.RunUntil([&] { return image->Images->activeSelf(); }));
    // The image row reads the cached icon: no second request.
    EXPECT_EQ(w.server.requests(), 1);
}

TEST_F(PromptTest, TheImageRowDownloadsAnIconTheCacheLacks) {
    // The list now claims an icon that the cache folder does not hold. The prompt therefore opens
    // at once, and the image row has to fetch the file itself, which accounts for the one request.
    IconKnown();
    page->showTuijianApp(true);
    ASSERT_NE(Open(), nullptr);
    auto* image = dynamic_cast<winImageload*>(Open()->ObjAry[1].get());
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(w.RunUntil([&] { return image->Images->activeSelf(); }));
    EXPECT_EQ(w.server.requests(), 1);
    EXPECT_TRUE(w.data.Exists("hop.png"));
    const auto* sprite = image->Images->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->region(), PromoWorld::kIcon);
    EXPECT_EQ(sprite->sortingLayerName(), winImageload::kSortingLayer);
}

TEST_F(PromptTest, AFailedIconFetchIsForgottenSoALaterAttemptTriesAgain) {
    // The server was given no such file, so each fetch fails. The name must stay out of
    // ExistImageArr: a name left there would count as known and open a prompt without an icon.
    GameData::getInstance().tujian_icon = "absent";
    page->showTuijianApp(true);
    ASSERT_TRUE(w.RunUntil([&] { return !page->DownLoadHttp; }));
    EXPECT_TRUE(PageInterface::ExistImageArr.empty());
    page->showTuijianApp(true);
    ASSERT_TRUE(w.RunUntil([&] { return !page->DownLoadHttp; }));
    EXPECT_EQ(w.server.requests(), 2);
    EXPECT_EQ(Open(), nullptr);
}

TEST_F(PromptTest, AnOpenPopupBlocksBothKinds) {
    IconKnown();
    GameConfig::Platform = Constant::IPHONE;
    page->showTuijianApp(true);
    Popup* first = Open();
    ASSERT_NE(first, nullptr);
    // Rules out the spacing as the reason for the refusals, so that only the open popup can be
    // what blocks them.
    LaterOn();
    page->showTuijianApp(true);
    page->ShowPopUpRate(true);
    page->ShowThanksPop();
    EXPECT_EQ(Open(), first);
    // PopupObj holds just one popup, so a second one that was opened and not recorded there would
    // be missed by the check above. Counting in the scene finds it.
    int popups = 0;
    for (engine::Behaviour* behaviour : w.world.scene.Behaviours()) {
        popups += dynamic_cast<Popup*>(behaviour) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(popups, 1);
}

TEST_F(PromptTest, NoPromptWithoutTheNetwork) {
    IconKnown();
    GameConfig::Platform = Constant::IPHONE;
    GameData::getInstance().NetAvailable = 0;
    page->showTuijianApp(true);
    page->ShowPopUpRate(true);
    EXPECT_EQ(Open(), nullptr);
    // And the spacing was not used up by the refused attempts.
    GameData::getInstance().NetAvailable = 1;
    page->showTuijianApp(true);
    EXPECT_NE(Open(), nullptr);
}

TEST_F(PromptTest, PromptsAreSpacedByTheirIntervals) {
    IconKnown();
    page->showTuijianApp(true);
    Close("close");
    // One unit short of the interval is refused, and the further step of 1 brings it to exactly
    // PopTuiTime, which is enough: the limit itself counts as passed.
    w.world.calendar.Advance(Constant::PopTuiTime - 1);
    page->showTuijianApp(true);
    EXPECT_EQ(Open(), nullptr);
    w.world.calendar.Advance(1);
    page->showTuijianApp(true);
    EXPECT_NE(Open(), nullptr);
}

TEST_F(PromptTest, TheRatePromptOpensOnTheIphonePlatformOnlyAndUntilRated) {
    struct Case {
        const char* name;
        int platform;
        const char* rateAppId;
        int rated;
        bool opens;
    };
    // Each refused case differs from the iphone case in a single value, so the refusal can be put
    // down to that value alone.
    for (const Case c : {Case{"android", Constant::ANDROID, "com.example.twinpaws", 0, false},
                         Case{"iphone", Constant::IPHONE, "com.example.twinpaws", 0, true},
                         Case{"no rate app", Constant::IPHONE, "", 0, false},
                         Case{"rated", Constant::IPHONE, "com.example.twinpaws", 1, false}}) {
        GameConfig::Platform = c.platform;
        GameData::getInstance().RateAppId = c.rateAppId;
        GameData::getInstance().Rated = c.rated;
        // The iphone case opens a prompt and uses up the interval; without this step the cases
        // after it would be refused for the wrong reason.
        LaterOn();
        page->ShowPopUpRate(true);
        EXPECT_EQ(Open() != nullptr, c.opens) << c.name;
        if (Open() != nullptr) {
            Close("close");
        }
    }
}

TEST_F(PromptTest, OnAndroidTheRateDrawTakesNoRandomNumber) {
    // Two generators with the same seed stay in step only while both have drawn equally often. If
    // the call had taken a number, the shared one would be a draw ahead and the next values would
    // almost surely differ. The platform is not set here, so the test relies on the one the world
    // starts with.
    engine::Random::Shared().Seed(5);
    engine::Random probe(5);
    page->ShowPopUpRate(false);
    EXPECT_EQ(engine::Random::Shared().Range(0, 1000), probe.Range(0, 1000));
}

// The rows of each prompt: their kinds, their art (by title_id) and their buttons' names.
TEST_F(PromptTest, EachPromptIsBuiltFromItsRows) {
    IconKnown();
    GameConfig::Platform = Constant::IPHONE;
    struct Row {
        const char* kind;
        const char* art;
        const char* button;
    };
    // Turns each row into one line: the node's name, then the children whose names begin with
    // "pop" and do not contain "Row", then the name of the button if the row has one. A middle
    // button thus reads "wincenterbutton popCenter3 view", and the image row, with neither, just
    // "winImageload".
    const auto describe = [](const Popup& popup) {
        std::vector<std::string> rows;
        for (const auto& held : popup.ObjAry) {
            const PopupRow* row = dynamic_cast<const PopupRow*>(held.get());
            std::string text = row->node().name();
            for (std::size_t i = 0; i < row->node().childCount(); ++i) {
                const std::string& child = row->node().child(i)->name();
                text +=
                    child.rfind("pop", 0) == 0 && child.find("Row") == std::string::npos ? " " + child : "";
            }
            if (const auto* button = dynamic_cast<const PopupButtonRow*>(row)) {
                text += " " + button->ButtonName;
            }
            rows.push_back(text);
        }
        return rows;
    };
    page->showTuijianApp(true);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(describe(*Open()),
              (std::vector<std::string>{"wintop popTitle2", "winImageload", "wincenterbutton popCenter3 view",
                                        "winButtomButton popBottom2 close"}));
    Close("close");
    LaterOn();
    page->ShowPopUpRate(true);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(describe(*Open()),
              (std::vector<std::string>{
                  "wintop popTitle0", "wintopMess popMessage0", "wincenterbutton popCenter0 like",
                  "wincenterbutton popCenter1 nolike", "winButtomButton popBottom2 close"}));
    Close("close");
    // No time passes before this one: the thanks prompt follows straight on a closed prompt and is
    // not held back by the spacing.
    page->ShowThanksPop();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(describe(*Open()), (std::vector<std::string>{"wintop popTitle0", "wintopMess popMessage1",
                                                           "winButtomButton popBottom2 close"}));
}

TEST_F(PromptTest, ClosingActsOnTheButton) {
    IconKnown();
    GameConfig::Platform = Constant::IPHONE;
    struct Case {
        const char* button;
        int rated;
        int ratePages;
        bool thanks;
        bool viewed;
    };
    // "like" and "nolike" both mark the game as rated, but the first opens the rate page and the
    // second the thanks prompt. "view" opens the store and reports it. "close" and a name the page
    // does not know only close.
    for (const Case c : {Case{"close", 0, 0, false, false}, Case{"other", 0, 0, false, false},
                         Case{"like", 1, 1, false, false}, Case{"nolike", 1, 0, true, false},
                         Case{"view", 0, 0, false, true}}) {
        SCOPED_TRACE(c.button);
        GameData& data = GameData::getInstance();
        // The rated flag lives in memory and in the preferences, and both are checked below, so
        // both start from 0 in every case. The app's own flag is cleared as well, or a viewed app
        // would no longer be offered.
        data.Rated = 0;
        publicMethods::SaveIntPrefs(PreferenceKey::Rated, 0);
        publicMethods::SaveIntPrefs(PreferenceKey::Tui(PromoWorld::kAppId), 0);
        w.bridge->ratePages = 0;
        w.bridge->stores.clear();
        w.bridge->statistics.clear();
        LaterOn();
        // The same recommendation prompt serves for all five buttons, even those of the rate
        // prompt, because the handler goes by the name it is given and not by the prompt that is
        // open.
        page->showTuijianApp(true);
        Popup* prompt = Open();
        ASSERT_NE(prompt, nullptr);
        page->PopUpCloseHandle(c.button);
        // Asked before the next frame, since the pointer may not outlive it.
        EXPECT_TRUE(prompt->deleted());
        w.world.Frames(1);
        EXPECT_EQ(data.Rated, c.rated);
        EXPECT_EQ(publicMethods::ReadRawIntPrefs(PreferenceKey::Rated), c.rated);
        EXPECT_EQ(w.bridge->ratePages, c.ratePages);
        ASSERT_EQ(Open() != nullptr, c.thanks);
        if (c.thanks) {
            EXPECT_EQ(Open()->ObjAry.size(), PageInterface::ThanksRows().size());
            Close("close");
        }
        EXPECT_EQ(page->enableTuijian(), !c.viewed);
        EXPECT_EQ(w.bridge->stores,
                  c.viewed ? std::vector<std::string>{PromoWorld::kAppId} : std::vector<std::string>{});
        // The bridge joins the package and the ad type with a colon, so a view with type 1 is
        // recorded as "com.example.hop:1".
        EXPECT_EQ(w.bridge->statistics, c.viewed
                                            ? std::vector<std::string>{std::string(PromoWorld::kAppId) + ":1"}
                                            : std::vector<std::string>{});
    }
}

TEST_F(PromptTest, AnOpenedAppIsNotRecommendedAgainUntilTheConfigurationNamesAnother) {
    IconKnown();
    page->showTuijianApp(true);
    Close("view");
    // With the interval over, only the viewed app itself can be the reason for the refusal.
    LaterOn();
    page->showTuijianApp(true);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(page->enableTuijian());
    // The mark is kept under the app's id, so a new id starts without one.
    GameData::getInstance().tujian_appId = "com.example.other";
    EXPECT_TRUE(page->enableTuijian());
}

}  // namespace
}  // namespace pagestest
