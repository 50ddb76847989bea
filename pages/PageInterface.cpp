/*
 * Carries what the pages share: their life cycle, the sound switches, toasts, the message box and
 * the prompts. Windows are cloned by the stage that GameStageOf finds, added to the page and then
 * given their contents by Init. A prompt passes through a chain: DrawPrompt picks the kind,
 * showTuijianApp or ShowPopUpRate tests the conditions, OpenPrompt shows the rows, and
 * PopUpCloseHandle acts on the name of the button. Settings come from GameData, while answers and
 * prompt times are saved as preferences. The list of icons already read is static, so the pages
 * share it.
 */
#include "pages/PageInterface.h"

#include <algorithm>

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "core/display/ScreenAdaptation.h"
#include "core/events/EventHandlerFunction.h"
#include "core/fonts/ImageText.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "pages/MessageBox.h"
#include "pages/Popup.h"
#include "pages/Stage.h"
#include "pages/Tip.h"
#include "pages/WindowsBase.h"
#include "pages/poppara.h"
#include "services/GameData.h"
#include "services/PreferenceKey.h"
#include "services/UHttp.h"
#include "services/publicMethods.h"

using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::ISoundPlayer;
using Norvane::Core::Display::ScreenAdaptation;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Fonts::ImageText;

namespace {

std::shared_ptr<engine::ParamMap> DefaultTipLayout() {
    return engine::ParamMap::Make({{ImageText::Fonts_OffY, -15.0f},
                                   {ImageText::Fonts_FontWidth, 24.0f},
                                   {ImageText::Fonts_SortLayer, engine::DesignSpace::kWinLayer},
                                   {ImageText::Fonts_SortId, 21},
                                   {ImageText::Fonts_Scale, 0.9f},
                                   {ImageText::Fonts_RowWidth, 1000.0f},
                                   {ImageText::Fonts_Align, ImageText::alignCenter}});
}

// Without a player nothing happens here, so SwitchMusic and SwitchSound still flip the setting.
void ApplySwitch(ISoundPlayer* player, bool on) {
    if (player == nullptr) {
        return;
    }
    if (on) {
        player->UnMute();
    } else {
        player->Mute();
    }
}

}  // namespace

void PageInterface::OnInit(int index) {
    PAGE_INDEX = index;
    setRoot(this);
}

void PageInterface::OnShow(std::shared_ptr<engine::ParamMap>) {
    ScreenAdaptation::curPage = this;
}

void PageInterface::Dispose() {
    // A repeated call ends here, so the node is destroyed once.
    if (deleted()) {
        return;
    }
    ScreenAdaptation::canDraw = false;
    // Cleared without a look at which page is stored. The page manager therefore disposes the old
    // page before it calls OnShow on the new one; the other way round, the new page's entry would
    // be wiped.
    ScreenAdaptation::curPage = nullptr;
    AdapteInterface::Dispose();
    node().Destroy();
}

void PageInterface::MusicSelectHandle() {
    ApplySwitch(Music(), GameData::getInstance().music);
}

void PageInterface::SoundSelectHandle() {
    ApplySwitch(Sound(), GameData::getInstance().sound);
}

void PageInterface::SwitchMusic() {
    GameData::getInstance().music = !GameData::getInstance().music;
    MusicSelectHandle();
}

void PageInterface::SwitchSound() {
    GameData::getInstance().sound = !GameData::getInstance().sound;
    SoundSelectHandle();
}

void PageInterface::ShowTip(const std::string& fontName, const std::string& text,
                            std::shared_ptr<engine::ParamMap> fontPara) {
    Stage* stage = GameStageOf();
    if (stage == nullptr) {
        return;
    }
    // Made at the first toast and kept for the later ones.
    if (!TipContainer) {
        engine::Node& holder = stage->GetObject();
        holder.setName("TipContainer");
        auto& container = holder.AddComponent<DisplayObjectContainer>();
        TipContainer = &container;
        addChild(&container);
    }
    if (WindowsBase::ContainWindow(kTipWindowId)) {
        return;
    }
    engine::Node* made = stage->GetInstantiateObject("Tip");
    auto* tip = made != nullptr ? made->GetComponent<Norvane::Core::Window::Tip>() : nullptr;
    if (tip == nullptr) {
        return;
    }
    TipContainer->addChild(tip, false);
    // A given layout replaces the default as a whole; entries it leaves out are not filled in from
    // DefaultTipLayout.
    tip->Init(fontName, text, fontPara ? std::move(fontPara) : DefaultTipLayout());
}

void PageInterface::ShowMessageBox(const std::string& title, const std::string& text) {
    Stage* stage = GameStageOf();
    if (stage == nullptr) {
        return;
    }
    if (MessageBoxObj) {
        engine::Log::Info("PageInterface: " + PageName + " already shows a message box; \"" + title +
                          "\" is dropped");
        return;
    }
    engine::Node* made = stage->GetInstantiateObject("MessageBox");
    auto* box = made != nullptr ? made->GetComponent<MessageBox>() : nullptr;
    if (box == nullptr) {
        return;
    }
    // The box keeps the place its template gives it, the centre of the screen.
    addChild(box, false);
    MessageBoxObj = box;
    box->Init(title, text);
}

void PageInterface::DrawPrompt() {
    // Draws above this of ten show the recommendation prompt, the others the rate prompt.
    constexpr int kRecommendAbove = 3;
    // Draws of 4 to 9 go to the recommendation and 0 to 3 to the rate prompt. Passing false keeps
    // the second chance draw inside the chosen method, and a prompt refused there is not replaced
    // by the other kind.
    if (engine::Random::Shared().Range(0, 10) > kRecommendAbove) {
        showTuijianApp(false);
    } else {
        ShowPopUpRate(false);
    }
}

void PageInterface::PlayButtonSound() {
    if (ISoundPlayer* sound = Sound()) {
        sound->PlaySound(GameConfig::ButtonClip, 1.0f, 0.0f, 0.0f);
    }
}

void PageInterface::FeedBackHandle() {
    PlayButtonSound();
    if (PhoneInterface* bridge = GameData::getInstance().GameInterface.get()) {
        bridge->ShowFeedBack();
    }
}

void PageInterface::FaceBookHandle() {
    PlayButtonSound();
    if (PhoneInterface* bridge = GameData::getInstance().GameInterface.get()) {
        bridge->ShowFaceBook();
    }
}

// The name "view" is one that PopUpCloseHandle compares with, so the two must be changed together.
// The list is built at the first call and the same one is returned from then on.
const std::vector<poppara>& PageInterface::RecommendationRows() {
    static const std::vector<poppara> rows{{poppara::kTitle, 2, std::nullopt, std::nullopt},
                                           {poppara::kImage, 0, std::nullopt, std::nullopt},
                                           {poppara::kCenterButton, 3, "view", std::nullopt},
                                           {poppara::kBottomButton, 2, "close", std::nullopt}};
    return rows;
}

// PopUpCloseHandle tests for "like" and "nolike"; "close" matches no branch there and just ends
// the prompt.
const std::vector<poppara>& PageInterface::RateRows() {
    static const std::vector<poppara> rows{{poppara::kTitle, 0, std::nullopt, std::nullopt},
                                           {poppara::kMessage, 0, std::nullopt, std::nullopt},
                                           {poppara::kCenterButton, 0, "like", std::nullopt},
                                           {poppara::kCenterButton, 1, "nolike", std::nullopt},
                                           {poppara::kBottomButton, 2, "close", std::nullopt}};
    return rows;
}

// With "close" as its one button, this prompt leads to no further one.
const std::vector<poppara>& PageInterface::ThanksRows() {
    static const std::vector<poppara> rows{{poppara::kTitle, 0, std::nullopt, std::nullopt},
                                           {poppara::kMessage, 1, std::nullopt, std::nullopt},
                                           {poppara::kBottomButton, 2, "close", std::nullopt}};
    return rows;
}

void PageInterface::showTuijianApp(bool Show) {
    if (!enableTuijian()) {
        return;
    }
    const GameData& data = GameData::getInstance();
    // Even with Show set, an attempt without the icon only starts the download; nothing reopens
    // the prompt when the icon arrives.
    if (!CheckExistImage(data.tujian_icon)) {
        DownLoadTuijianIcon(data.tujian_icon);
        return;
    }
    if (PopupObj) {
        return;
    }
    // A rate of 3 lets the draws 0, 1 and 2 through, three chances in ten; a rate of 0 lets none
    // through and 10 lets all through.
    if (!Show && engine::Random::Shared().Range(0, 10) >= data.tuijian_Rate) {
        return;
    }
    // Asked last, because a yes also stores the current time. Placed earlier, an attempt that then
    // lost the draw would use up the spacing with no prompt shown.
    if (EnablePopTui()) {
        OpenPrompt(RecommendationRows());
    }
}

void PageInterface::ShowPopUpRate(bool Show) {
    if (GameConfig::Platform != Constant::IPHONE || PopupObj) {
        return;
    }
    const GameData& data = GameData::getInstance();
    // The rate prompt draws against the same tuijian_Rate as the recommendation, so a change of
    // that value moves both.
    if (!Show && engine::Random::Shared().Range(0, 10) >= data.tuijian_Rate) {
        return;
    }
    // EnablePopRate stands at the end of the condition so that a missing app id or an earlier
    // rating does not touch the stored time. Show does not skip the spacing.
    if (!data.RateAppId.empty() && data.Rated != 1 && EnablePopRate()) {
        OpenPrompt(RateRows());
    }
}

void PageInterface::ShowThanksPop() {
    if (!PopupObj) {
        OpenPrompt(ThanksRows());
    }
}

void PageInterface::OpenPrompt(const std::vector<poppara>& rows) {
    Stage* stage = GameStageOf();
    engine::Node* made = stage != nullptr ? stage->GetInstantiateObject("PopAd") : nullptr;
    auto* popup = made != nullptr ? made->GetComponent<Popup>() : nullptr;
    if (popup == nullptr) {
        return;
    }
    PopupObj = popup;
    // The popup keeps the place its template gives it, the centre of the screen.
    addChild(popup, false);
    popup->Init(rows);
}

void PageInterface::PopUpCloseHandle(const std::string& ButtonName) {
    engine::Log::Info("PageInterface: " + PageName + " popup closed by \"" + ButtonName + "\"");
    if (Popup* popup = PopupObj.get()) {
        popup->Dispose();
    }
    // Emptied before the button is acted on: ShowThanksPop opens nothing while PopupObj is set, so
    // "nolike" would otherwise bring no thanks.
    PopupObj = nullptr;
    GameData& data = GameData::getInstance();
    // Both answers count as rated. The value in GameData stops the prompt for this run and the
    // saved one is the lasting record; "close" changes neither, so the prompt may come again after
    // the spacing.
    if (ButtonName == "like" || ButtonName == "nolike") {
        data.Rated = 1;
        publicMethods::SaveIntPrefs(PreferenceKey::Rated, 1);
    }
    if (ButtonName == "like") {
        if (PhoneInterface* bridge = data.GameInterface.get()) {
            bridge->OpenRatePage();
        }
    } else if (ButtonName == "nolike") {
        ShowThanksPop();
    } else if (ButtonName == "view") {
        viewTuijianApp();
    }
}

void PageInterface::viewTuijianApp() {
    const GameData& data = GameData::getInstance();
    // Saved before the store opens and even without a bridge. The key is made from the app id and
    // enableTuijian reads it back, so a 1 here ends the recommendation of this app.
    publicMethods::SaveIntPrefs(PreferenceKey::Tui(data.tujian_appId), 1);
    if (PhoneInterface* bridge = data.GameInterface.get()) {
        bridge->OpenStoreApp(data.tujian_appId);
        bridge->SubmitTuiStatistics(data.tujian_appId, Constant::WinsTuiType);
    }
}

bool PageInterface::enableTuijian() const {
    const GameData& data = GameData::getInstance();
    return !data.tujian_icon.empty() && !data.tujian_appId.empty() &&
           publicMethods::ReadIntPrefs(PreferenceKey::Tui(data.tujian_appId), 0) != 1;
}

namespace {

// The network is there and the spacing has passed since the time stored under the key, which is then
// set to now. A stored time later than now (the clock was set back) does not hold the prompt back.
bool PassSpacing(std::string_view key, int spacing) {
    if (GameData::getInstance().NetAvailable == 0 ||
        !publicMethods::HasTimePassed(publicMethods::ReadIntPrefs(key, 0), spacing)) {
        return false;
    }
    // Only a pass moves the stored time. With a spacing of 100 and a stored 1000, a call at 1050
    // is refused and leaves 1000, while one at 1150 passes and stores 1150.
    publicMethods::SaveIntPrefs(key, publicMethods::GetTimes());
    return true;
}

}  // namespace

// Each kind of prompt has its own key and spacing, so showing one does not delay the other.
bool PageInterface::EnablePopTui() {
    return PassSpacing(PreferenceKey::LastPopTuiTimes, Constant::PopTuiTime);
}

bool PageInterface::EnablePopRate() {
    return PassSpacing(PreferenceKey::LastPopRateTimes, Constant::PopRateTime);
}

bool PageInterface::CheckExistImage(const std::string& IconName) const {
    return std::find(ExistImageArr.begin(), ExistImageArr.end(), IconName) != ExistImageArr.end();
}

void PageInterface::DownLoadTuijianIcon(const std::string& IconName) {
    if (DownLoadHttp) {
        return;
    }
    // The completion handler gets no arguments and reads the name from here, so it is set before
    // the request starts.
    CurDownloadIconName = IconName;
    DownLoadHttp = &UHttp::ReadIcon(node(), IconName,
                                    GameData::getInstance().ServerHost + std::string(Constant::image_Path),
                                    EventHandlerFunction::Of<&PageInterface::DownLoadCompletedHandle>(*this),
                                    EventHandlerFunction::Of<&PageInterface::DownloadErrorHandle>(*this));
}

void PageInterface::DownLoadCompletedHandle() {
    // Keeps a name from being listed twice when the same icon is read again.
    if (!CheckExistImage(CurDownloadIconName)) {
        ExistImageArr.push_back(CurDownloadIconName);
    }
    CurDownloadIconName.clear();
    DisposeDownload();
}

void PageInterface::DownloadErrorHandle() {
    DisposeDownload();
}

void PageInterface::DisposeDownload() {
    if (UHttp* http = DownLoadHttp.get()) {
        http->Dispose();
    }
    // While this reference is set DownLoadTuijianIcon refuses to start, so both outcomes of a
    // download must come through here.
    DownLoadHttp = nullptr;
}

Stage* PageInterface::GameStageOf() const {
    // A missing stage and a stage of another type both give null, and callers have to test for it.
    auto* found = dynamic_cast<Stage*>(stage());
    if (found == nullptr) {
        engine::Log::Warning("PageInterface: " + PageName + " is on no stage");
    }
    return found;
}
