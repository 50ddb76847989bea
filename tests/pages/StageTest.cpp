/*
 * Runs a stage inside a simulated page world, frame by frame, and checks its start-up, page
 * changes, templates, toasts, popups, score uploads and disposal. One frame brings up the menu
 * page, the page manager and the platform's bridge, so tests that need them run that frame first.
 * Results are read from the world's static journal, its recording channel and sound, or a counting
 * bridge placed in the GameData singleton. Delays and animations advance with simulated time, so
 * the lengths passed to Run decide which side of a delay a check falls on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "core/fonts/ImageText.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/scene/NodeTween.h"
#include "pages/MessageBox.h"
#include "pages/PageEffectsManager.h"
#include "pages/Popup.h"
#include "pages/Tip.h"
#include "pages/WindowsBase.h"
#include "services/AndroidInterface.h"
#include "services/GameData.h"
#include "services/IphoneInterface.h"
#include "services/PhoneInterface.h"
#include "tests/pages/PageFlowWorld.h"
#include "tests/support/CaseName.h"

using pagestest::PageFlowWorld;

namespace {

// A bridge that records the server requests the stage and the player data store make of it.
class ServiceRequests : public PhoneInterface {
  public:
    void RequestGameData() override { calls.emplace_back("RequestGameData"); }
    void UpdateOnlineConfig() override { calls.emplace_back("UpdateOnlineConfig"); }
    // The arguments are dropped because the tests count uploads and do not look at what is
    // uploaded.
    void SaveLeveStarAndScore(int, const std::string&, const std::string&) override {
        calls.emplace_back("SaveLeveStarAndScore");
    }
    long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

    std::vector<std::string> calls;
};

// Puts a ServiceRequests in the place of the stage's bridge.
ServiceRequests& ReplaceBridge(PageFlowWorld& w) {
    // Callers run the first frame beforehand. By then the stage has attached its own bridge, so
    // this later assignment is the one that stands when the delayed check or an application event
    // looks for a bridge.
    auto& requests = w.world.scene.CreateNode("ServiceRequests").AddComponent<ServiceRequests>();
    GameData::getInstance().GameInterface = &requests;
    return requests;
}

TEST(StageStartUp, ShowsTheMenuAtOnceThenChecksTheServicesOnce) {
    PageFlowWorld w;
    w.world.Frames(1);

    EXPECT_EQ(PageFlowWorld::journal, (std::vector<std::string>{"Menu.OnInit(1)", "Menu.OnShow{}"}));
    PageInterface* menu = w.current();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->x(), 0);
    EXPECT_EQ(menu->y(), 0);
    // The first page appears without a transition: no tween runs on the camera and it stays at x
    // 0.
    EXPECT_EQ(engine::NodeTween::Count(w.camera()), 0);
    EXPECT_EQ(w.camera().position().x, 0);

    const GameData& data = GameData::getInstance();
    EXPECT_EQ(data.Phone_UUID, engine::DeviceFacts(w.data, w.world.scene).installationId());
    ASSERT_TRUE(data.GameInterface);
    EXPECT_TRUE(w.stage->contains(data.GameInterface.get()));

    // The service check asks the phone for the network state.
    w.Run(0.25f);
    // The check hangs on a delay. At 0.25 s after the first frame it has not run and its timer is
    // still held; at 0.35 s it has run once and the timer is cleared.
    EXPECT_EQ(w.channel.Count("GetNetWork"), 0);
    EXPECT_TRUE(w.stage->DelayTimer);
    w.Run(0.1f);
    EXPECT_EQ(w.channel.Count("GetNetWork"), 1);
    EXPECT_FALSE(w.stage->DelayTimer);
    // A further second shows that the check does not repeat.
    w.Run(1);
    EXPECT_EQ(w.channel.Count("GetNetWork"), 1);
}

TEST(StageStartUp, ANewDeviceAsksForItsSavedDataAndARegisteredOneForTheOnlineConfiguration) {
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "registered" : "new");
        PageFlowWorld w;
        w.world.Frames(1);
        // The flag and the bridge are both changed after the first frame but before the delayed
        // check, which falls between 0.25 and 0.35 s. Running 0.4 s therefore passes the check
        // once, with both changes in place.
        GameData::getInstance().activate_bool = registered ? 1 : 0;
        ServiceRequests& requests = ReplaceBridge(w);
        w.Run(0.4f);
        EXPECT_EQ(requests.Count("RequestGameData"), registered ? 0 : 1);
        EXPECT_EQ(requests.Count("UpdateOnlineConfig"), registered ? 1 : 0);
    }
}

TEST(StageStartUp, AttachesTheBridgeOfThePlatform) {
    PageFlowWorld w;
    w.world.Frames(1);
    auto* android = dynamic_cast<AndroidInterface*>(GameData::getInstance().GameInterface.get());
    ASSERT_NE(android, nullptr);
    EXPECT_EQ(android->node().name(), "AndroidManager");
    EXPECT_EQ(android->activity, &w.channel);

    // AttachBridge goes by the platform set when it is called, so a second call replaces the
    // Android bridge in GameData with the iPhone one.
    GameConfig::Platform = Constant::IPHONE;
    w.stage->AttachBridge();
    auto* iphone = dynamic_cast<IphoneInterface*>(GameData::getInstance().GameInterface.get());
    ASSERT_NE(iphone, nullptr);
    EXPECT_TRUE(w.stage->contains(iphone));
    ASSERT_TRUE(iphone->GameCenterObj);
    EXPECT_EQ(iphone->GameCenterObj->node().parent(), &iphone->node());
}

TEST(Stage, LevelSelectPlaysTheButtonSoundAndOpensTheGamePageWithTheLevel) {
    PageFlowWorld w;
    w.world.Frames(1);
    w.stage->LevelSelectHandle(7);
    // The click is played inside the call itself, before any frame; the page change needs time,
    // and 0.6 s is enough for the game page to become current.
    EXPECT_EQ(w.sound->played, (std::vector<int>{GameConfig::ButtonClip}));
    w.Run(0.6f);
    ASSERT_NE(w.currentRecording(), nullptr);
    EXPECT_EQ(w.current()->PageName, "Game");
    EXPECT_EQ(w.current()->PAGE_INDEX, GameConfig::MAIN_INDEX);
    // The chosen level reaches the page as the number LevelNum in the parameters it is shown with.
    EXPECT_EQ(w.currentRecording()->shownWith->Get("LevelNum").AsNumber(), 7);
}

TEST(Stage, PageChangesBeforeThePageManagerExistDoNothing) {
    PageFlowWorld w;
    // No frame has run yet, so there is no page manager to carry out the change; both calls must
    // return without reaching a page, which leaves the journal empty.
    w.stage->GoToPage(GameConfig::HELP_INDEX);
    w.stage->BackToPage(GameConfig::MENU_INDEX);
    EXPECT_TRUE(PageFlowWorld::journal.empty());
}

TEST(Stage, InstantiatesTheTemplateOfEachType) {
    PageFlowWorld w;
    // Templates can be made without a frame having run. Checking for the component tells a right
    // template from a node that merely exists.
    EXPECT_NE(w.stage->GetInstantiateObject("Object"), nullptr);
    engine::Node* font = w.stage->GetInstantiateObject("Font");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->GetComponent<Norvane::Core::Fonts::ImageText>(), nullptr);
    engine::Node* tip = w.stage->GetInstantiateObject("Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip->GetComponent<Norvane::Core::Window::Tip>(), nullptr);
    engine::Node* popup = w.stage->GetInstantiateObject("PopAd");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetComponent<Popup>(), nullptr);
    engine::Node* box = w.stage->GetInstantiateObject("MessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetComponent<MessageBox>(), nullptr);
    // A type without a template gives null, so callers have to check the result.
    EXPECT_EQ(w.stage->GetInstantiateObject("Window"), nullptr);
}

TEST(Stage, AToastIsRefusedWhileAnotherIsOpen) {
    PageFlowWorld w;
    w.world.Frames(1);
    PageInterface* menu = w.current();
    menu->ShowTip("font2", "ONE");
    ASSERT_TRUE(menu->TipContainer);
    EXPECT_EQ(menu->TipContainer->node().name(), "TipContainer");
    EXPECT_EQ(menu->TipContainer->numChildren(), 1);
    EXPECT_TRUE(WindowsBase::ContainWindow(PageInterface::kTipWindowId));
    // The second toast is dropped, not queued: the container keeps its one child, and after the
    // first toast has gone no window with the toast's id is open.
    menu->ShowTip("font2", "TWO");
    EXPECT_EQ(menu->TipContainer->numChildren(), 1);
    // The toast lives 0.4 + 1.3 + 0.1 + 0.4 s; then the next one shows.
    w.Run(2.5f);
    EXPECT_FALSE(WindowsBase::ContainWindow(PageInterface::kTipWindowId));
    menu->ShowTip("font2", "THREE");
    // One child, not two, shows that the expired toast also left the container.
    EXPECT_EQ(menu->TipContainer->numChildren(), 1);
    EXPECT_TRUE(WindowsBase::ContainWindow(PageInterface::kTipWindowId));
    // Lets the last toast run out as well, so its id leaves the static window registry before the
    // world goes.
    w.Run(2.5f);
}

TEST(Stage, PopUpCloseHandleDisposesThePopup) {
    PageFlowWorld w;
    w.world.Frames(1);
    PageInterface* menu = w.current();
    engine::Node* made = w.stage->GetInstantiateObject("PopAd");
    auto* popup = made->GetComponent<Popup>();
    menu->addChild(popup);
    menu->PopupObj = popup;
    // The page clears its reference and the popup is marked deleted within this call; no frame
    // runs before the checks.
    menu->PopUpCloseHandle("close");
    EXPECT_FALSE(menu->PopupObj);
    EXPECT_TRUE(popup->deleted());
}

// The first two flags set up what is waiting for upload, quit picks the application event, and
// sends is the expected outcome.
struct SubmitCase {
    const char* name;
    bool gemChange;
    bool pending;
    bool quit;
    bool sends;

    friend void PrintTo(const SubmitCase& c, std::ostream* os) { *os << c.name; }
};

class StageSubmit : public testing::TestWithParam<SubmitCase> {};

TEST_P(StageSubmit, UploadsOnlyWhatIsPendingWhenTheGameMayStop) {
    const SubmitCase& c = GetParam();
    PageFlowWorld w;
    w.world.Frames(1);
    GameData& data = GameData::getInstance();
    GameConfig::GEMCHANGE = c.gemChange;
    // Leaves a single pending flag, so the case's value alone decides whether a score waits for
    // upload.
    data.CanSubmitToServer.assign(1, c.pending);
    const ServiceRequests& requests = ReplaceBridge(w);
    if (c.quit) {
        w.world.scene.RaiseApplicationQuit();
    } else {
        w.world.scene.RaiseApplicationFocus(true);
        // Gaining focus must send nothing. Checking it here means that an upload counted below can
        // come only from losing focus.
        EXPECT_EQ(requests.Count("SaveLeveStarAndScore"), 0);
        w.world.scene.RaiseApplicationFocus(false);
    }
    EXPECT_EQ(requests.Count("SaveLeveStarAndScore"), c.sends ? 1 : 0);
}

// A gem change or a pending score is enough by itself: with GEMCHANGE false and one pending flag
// true, losing focus sends one upload.
INSTANTIATE_TEST_SUITE_P(Cases, StageSubmit,
                         testing::Values(SubmitCase{"FocusLossNothingPending", false, false, false, false},
                                         SubmitCase{"FocusLossGemChange", true, false, false, true},
                                         SubmitCase{"FocusLossPendingScore", false, true, false, true},
                                         SubmitCase{"QuitNothingPending", false, false, true, false},
                                         SubmitCase{"QuitGemChange", true, false, true, true}),
                         CaseName());

TEST(Stage, DisposeReleasesThePagesAndThePageManager) {
    PageFlowWorld w;
    w.world.Frames(1);
    // The reference turns false once its page is destroyed, so it can be tested after the page is
    // gone, where a plain pointer could not.
    const engine::Ref<PageInterface> menu = w.current();
    w.stage->Dispose();
    EXPECT_EQ(w.stage->pageManager, nullptr);
    // The page manager is gone as soon as Dispose returns, but the pages and the stage's node are
    // checked after one more frame; the stage is then looked up by name, not through its old
    // pointer.
    w.world.Frames(1);
    EXPECT_FALSE(menu);
    EXPECT_EQ(w.world.scene.Find("GameStage"), nullptr);
}

}  // namespace
