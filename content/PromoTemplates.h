#pragma once

#include "engine/scene/Prefab.h"
#include "pages/FlowAds.h"

namespace content {

// The floating promotion icon as the editor would hold it: the icon's pulse with its sprite, the
// button over it, and the clipped holder of its scrolling line below it.
class PromoTemplates {
  public:
    // The icon's side and where it sits below the point the pages show it at, design units: clear of
    // the switches along the top of the front pages and above the pause window's panel.
    static constexpr float kIconSide = 60;
    static constexpr float kIconDrop = 75;
    // The scrolling line's centre below the icon's centre.
    static constexpr float kInfoDrop = 43;

    static const engine::Prefab<FlowAds>& FlowAds_link();
};

}  // namespace content
