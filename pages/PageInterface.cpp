#include "pages/PageInterface.h"

#include "config/GameConfig.h"
#include "core/display/ScreenAdaptation.h"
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
#include "services/GameData.h"

using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::ISoundPlayer;
using Norvane::Core::Display::ScreenAdaptation;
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
    if (deleted()) {
        return;
    }
    ScreenAdaptation::canDraw = false;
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
    engine::Log::Info("PageInterface: " + PageName + " has no social page to open");
}

void PageInterface::showTuijianApp(bool) {
    engine::Log::Info("PageInterface: " + PageName + " has no recommendation prompt");
}

void PageInterface::ShowPopUpRate(bool) {
    engine::Log::Info("PageInterface: " + PageName + " has no rate prompt");
}

void PageInterface::ShowThanksPop() {
    engine::Log::Info("PageInterface: " + PageName + " has no thank-you prompt");
}

void PageInterface::PopUpCloseHandle(const std::string& ButtonName) {
    engine::Log::Info("PageInterface: " + PageName + " popup closed by \"" + ButtonName + "\"");
    if (Popup* popup = PopupObj.get()) {
        popup->Dispose();
    }
    PopupObj = nullptr;
}

Stage* PageInterface::GameStageOf() const {
    auto* found = dynamic_cast<Stage*>(stage());
    if (found == nullptr) {
        engine::Log::Warning("PageInterface: " + PageName + " is on no stage");
    }
    return found;
}
