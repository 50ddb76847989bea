#pragma once

#include "core/display/MovieClip.h"
#include "engine/base/DesignSpace.h"
#include "engine/scene/Prefab.h"
#include "game/BoardCursor.h"
#include "game/MainPage.h"
#include "pages/PageInterface.h"

namespace content {

// The game page as the editor holds it: the background, the two rows of controls above the board (the
// pause button, the score, the gem count and the shop button; the three tools and the time bar), the
// templates of the board's pieces and effects, and the windows the page opens.
//
// The controls stay above the board at every screen: on wide screens the screen adaptation shows only
// the top of the design area, down to y = 706 at the most clipped (clip_flash_height 47), and the page
// lifts the board by a third of the clip, which leaves no room for a row of controls below the board
// and brings the board's top edge up to y = 103. The two rows end at y = 92.
class GamePageTemplates {
  public:
    static constexpr const char* kControlLayer = engine::DesignSpace::kUiLayer;
    static constexpr float kTopRowY = 28;
    static constexpr float kToolRowY = 72;
    static constexpr float kPauseX = 30;
    static constexpr float kShopX = 448;
    static constexpr float kTopButtonSide = 44;
    static constexpr float kToolSide = 40;
    static constexpr float kFirstToolX = 28;
    static constexpr float kToolSpacing = 44;
    static constexpr float kLevelX = 204;
    static constexpr float kGemIconX = 306;
    static constexpr float kGemIconSide = 32;
    static constexpr float kGemNumX = 356;
    // The time bar's origin (the left end of its fill) and its scale.
    static constexpr float kTimeBarX = 168;
    static constexpr float kTimeBarScale = 0.8f;
    // A burst is larger than the tile it replaces.
    static constexpr float kBurstSide = 84;
    static constexpr int kBurstFrames = 5;
    static constexpr float kHammerSide = 72;
    static constexpr int kHammerFrames = 6;

    static const engine::Prefab<PageInterface>& MainPage_link();
    static const engine::Prefab<Norvane::Core::Display::MovieClip>& ClearMc_link();
    static const engine::Prefab<Norvane::Core::Display::MovieClip>& HammerSelect_link();
    // The board cursor: the selected tile's golden frame, tinted green so that the two read apart
    // when they meet, drawn over the tiles and their selected look.
    static const engine::Prefab<BoardCursor>& Cursor_link();
};

}  // namespace content
