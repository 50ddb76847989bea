#pragma once

#include "engine/base/DesignSpace.h"
#include "engine/scene/Prefab.h"
#include "pages/PageInterface.h"

namespace content {

// The menu, help and high-score pages as the editor holds them. Each lays out its art for the 480 x
// 800 design; the pages move their pieces by the screen's vertical clip (up to 80 design units cut at
// the bottom of a wide screen), so every piece here stays in view at the most clipped screen.
class FrontPageTemplates {
  public:
    // The shared switches and buttons run along the top, which no screen clips.
    static constexpr float kTopRowY = 46;
    static constexpr float kMusicX = 44;
    static constexpr float kSoundX = 116;
    static constexpr float kSwitchSide = 64;
    static constexpr float kFeedBackX = 272;
    static constexpr float kRankX = 410;
    static constexpr float kPillWidth = 130;
    static constexpr float kPillHeight = 46;
    // The menu's column of buttons.
    static constexpr float kMenuButtonY[3] = {430, 520, 610};
    static constexpr float kLogoY = 230;
    // The help page's Play and Menu, side by side.
    static constexpr float kHelpButtonY = 634;
    // The high-score page's column of Ranking, Play and Menu, and its digits.
    static constexpr float kHighButtonY[3] = {500, 590, 680};
    static constexpr float kHighNumY = 330;
    static constexpr float kHighTitleY = 250;

    static const engine::Prefab<PageInterface>& menuPage();
    static const engine::Prefab<PageInterface>& helpPage();
    static const engine::Prefab<PageInterface>& highPage();
};

}  // namespace content
