#pragma once

#include "core/display/DisplayObject.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/display/SimpleButton.h"
#include "core/display/anim/AnimScale.h"
#include "core/fonts/MoveImageTxt.h"
#include "engine/base/DesignSpace.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

class UHttp;

// The floating promotion icon: another app's icon, pulsing, with a scrolling line about it, shown on
// the menu, help and high-score pages and in the pause window. Its icon is read from the cache or the
// image server once per run; a press opens the app's store page, and that app's icon never shows again.
class FlowAds : public Norvane::Core::Display::DisplayObject {
  public:
    static constexpr const char* kSortingLayer = engine::DesignSpace::kFlowAdLayer;
    // The clip of the scrolling line, design units.
    static constexpr float kInfoWidth = 120;
    static constexpr float kInfoHeight = 25;

    // The icon's read; kept after a failure, so that no second attempt is made this run.
    engine::Ref<UHttp> Http;
    // Editor data: the scrolling line's template, the button over the icon, the icon's pulse (its
    // renderer shows the icon) and the holder of the line.
    engine::Prefab<Norvane::Core::Fonts::MoveImageTxt> Fonts_link;
    engine::Ref<Norvane::Core::Display::SimpleButton> Btn;
    engine::Ref<Norvane::Core::Display::Anim::AnimScale> ImageAnim;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> appInfo;
    // The icon is loaded and may be shown.
    bool loadAds = false;

    // Shows the loaded icon at the design point; starts the read when none was ever started.
    void ShowFlowAds(float xx, float yy);
    void HideFlowAds();
    void ShowApp(bool Show);
    // Starts the icon's read when CanShow.
    void CheckImage();
    // The floating app is named, its icon was never pressed, and the network is there.
    bool CanShow() const;
    void loadCompletedHandle();
    // Nothing: the icon simply never shows this run.
    void loadErrorHandle() {}
    // The app's store page, the statistics, and the icon gone for good.
    void PressFlowAdsHandle();
    void Init() {}

  protected:
    void Start() override;

  private:
    void AddInfoLine();
};
