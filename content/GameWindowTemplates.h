#pragma once

#include "board/game/GameOverWin.h"
#include "board/game/LevelCompleteWin.h"
#include "board/game/LevelTipScript.h"
#include "board/game/NoMoreLink.h"
#include "board/game/PauseWin.h"
#include "board/game/Shop.h"
#include "engine/scene/Prefab.h"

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
