#pragma once

#include "engine/scene/Prefab.h"
#include "pages/GameOverWin.h"
#include "pages/LevelCompleteWin.h"
#include "pages/LevelTipScript.h"
#include "pages/NoMoreLink.h"
#include "pages/PauseWin.h"
#include "pages/Shop.h"

namespace content {

// The templates of the game page's windows on the baked panel, button and digit art. Each window's
// node is the centre of the screen; its pieces are laid out around it for the 480 x 800 design.
class GameWindowTemplates {
  public:
    static const engine::Prefab<LevelCompleteWin>& LevelComplete_link();
    static const engine::Prefab<GameOverWin>& GameOverWin_link();
    static const engine::Prefab<PauseWin>& PauseWin_link();
    static const engine::Prefab<LevelTipScript>& LevelTip_link();
    static const engine::Prefab<NoMoreLink>& NoMore_link();
    static const engine::Prefab<Shop>& Shop_link();
};

}  // namespace content
