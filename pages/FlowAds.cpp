/*
 * Loads, shows and retires one promotion icon with its scrolling line. Start hides the icon and
 * asks CheckImage for the picture; loadCompletedHandle puts the picture on the sprite and sets
 * loadAds, the flag that lets ShowFlowAds make the icon visible. ShowApp turns the parts on and
 * off, the press listener included. A press clears loadAds and stores a mark under the app's id,
 * which CanShow reads before a load.
 */
#include "pages/FlowAds.h"

#include <string>

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "core/display/ISoundPlayer.h"
#include "core/events/EventHandlerFunction.h"
#include "core/events/MouseEvent.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/render/PictureStore.h"
#include "engine/render/RectMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "services/GameData.h"
#include "services/PreferenceKey.h"
#include "services/ServerAddress.h"
#include "services/UHttp.h"
#include "services/publicMethods.h"

using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Events::MouseEvent;
using Norvane::Core::Fonts::ImageText;
using Norvane::Core::Fonts::MoveImageTxt;

void FlowAds::Start() {
    if (appInfo) {
        // The clip is written in design units while the mask is sized in world units, so both
        // sides, 120 and 25, are multiplied by this reciprocal.
        constexpr float kWorldPerDesign = 1 / engine::DesignSpace::kUnitsPerWorldUnit;
        appInfo->mask().setSize({kInfoWidth * kWorldPerDesign, kInfoHeight * kWorldPerDesign});
    }
    ShowApp(false);
    CheckImage();
}

bool FlowAds::CanShow() const {
    // The id is tested for emptiness before it goes into the preference key. An app that was never
    // pressed reads as the default 0 and passes; the 1 stored by PressFlowAdsHandle blocks it.
    const GameData& data = GameData::getInstance();
    return !data.flowtujian_icon.empty() && !data.flowtui_appleId.empty() &&
           publicMethods::ReadIntPrefs(PreferenceKey::FlowTui(data.flowtui_appleId), 0) != 1 &&
           data.NetAvailable != 0;
}

void FlowAds::CheckImage() {
    if (!CanShow()) {
        return;
    }
    // Http has two uses: loadCompletedHandle takes the texture from it, and ShowFlowAds starts no
    // new read while it is set.
    Http = &UHttp::ReadIcon(node(), GameData::getInstance().flowtujian_icon,
                            ServerAddress::ImageHost + std::string(Constant::image_Path),
                            EventHandlerFunction::Of<&FlowAds::loadCompletedHandle>(*this),
                            EventHandlerFunction::Of<&FlowAds::loadErrorHandle>(*this));
}

void FlowAds::loadCompletedHandle() {
    auto* icon = ImageAnim ? ImageAnim->node().GetComponent<engine::SpriteRenderer>() : nullptr;
    const UHttp* http = Http.get();
    // Leaving here keeps loadAds false, so ShowFlowAds goes on leaving the icon hidden.
    if (icon == nullptr || http == nullptr || http->GetTexture().empty()) {
        engine::Log::Warning("FlowAds has no sprite or no picture for its icon");
        return;
    }
    icon->setSortingLayerName(kSortingLayer);
    icon->setSprite(engine::PictureStore::kAtlas, http->GetTexture());
    ImageAnim->Init(engine::ParamMap::Make({{"isLoop", true}, {"ScaleBig", 0.08f}, {"ScaleSmall", 0.12f}}));
    ImageAnim->RunAnim(true);
    AddInfoLine();
    // Set last, after the sprite, pulse and line are prepared; the next ShowFlowAds call then
    // shows the icon.
    loadAds = true;
}

void FlowAds::AddInfoLine() {
    const std::string& info = GameData::getInstance().flowAppInfo;
    if (info.empty() || !appInfo || !Fonts_link.valid()) {
        return;
    }
    MoveImageTxt& line = Fonts_link.Instantiate(node().scene());
    appInfo->addChild(&line);
    // textshowwidth gets the same 120 design units that Start gives the mask, so a change to
    // kInfoWidth keeps the two in step.
    line.Init("font2", info,
              engine::ParamMap::Make({{ImageText::Fonts_FontWidth, 24.0f},
                                      {ImageText::Fonts_SortLayer, engine::DesignSpace::kWinLayer},
                                      {ImageText::Fonts_SortId, 1},
                                      {ImageText::Fonts_Scale, 0.5f},
                                      {"textshowwidth", kInfoWidth}}));
}

void FlowAds::ShowFlowAds(float xx, float yy) {
    if (loadAds && GameData::getInstance().NetAvailable != 0) {
        SetFlashPostion(xx, yy);
        ShowApp(true);
    } else if (!loadAds && !Http) {
        CheckImage();
    }
}

void FlowAds::HideFlowAds() {
    if (loadAds) {
        ShowApp(false);
    }
}

void FlowAds::ShowApp(bool Show) {
    if (appInfo) {
        appInfo->setVisible(Show);
    }
    // Built the same way for adding and removing, so that hiding takes off the listener that
    // showing put on.
    const auto press = EventHandlerFunction::Of<&FlowAds::PressFlowAdsHandle>(*this);
    if (Show) {
        if (Btn) {
            Btn->setVisible(true);
            Btn->addEventListener(MouseEvent::MOUSE_UP, press);
        }
        if (ImageAnim) {
            ImageAnim->RunAnim(true);
            ImageAnim->setVisible(true);
        }
        return;
    }
    if (ImageAnim) {
        ImageAnim->StopAnim();
        ImageAnim->setVisible(false);
    }
    if (Btn) {
        Btn->removeEventListener(MouseEvent::MOUSE_UP, press);
        Btn->setVisible(false);
    }
}

void FlowAds::PressFlowAdsHandle() {
    if (Norvane::Core::Display::ISoundPlayer* sound = Sound()) {
        sound->PlaySound(GameConfig::ButtonClip, 1.0f, 0.0f, 0.0f);
    }
    const GameData& data = GameData::getInstance();
    PhoneInterface* bridge = data.GameInterface.get();
    // Without a bridge no store page opens, but the icon is still hidden and the press still
    // stored.
    if (bridge != nullptr) {
        bridge->OpenStoreApp(data.flowtui_appleId);
    }
    if (loadAds) {
        ShowApp(false);
    }
    // Stops ShowFlowAds for the rest of this run; the stored 1 does so for this id in later runs,
    // through CanShow.
    loadAds = false;
    publicMethods::SaveIntPrefs(PreferenceKey::FlowTui(data.flowtui_appleId), 1);
    if (bridge != nullptr) {
        bridge->SubmitTuiStatistics(data.flowtui_appleId, Constant::FlowTuiType);
    }
}
