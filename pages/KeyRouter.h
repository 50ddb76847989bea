#pragma once

#include "engine/input/Key.h"

namespace engine {
class Scene;
}

class PageInterface;

// Where a key press goes. While a modal window is open, the topmost one has it and nothing else does,
// as such a window holds back every touch on what lies below it; a window on its way out takes no
// more keys. Otherwise the current page has it.
class KeyRouter {
  public:
    // Whether the window or page used the key; a key a window refused goes nowhere else.
    static bool Route(const engine::Scene& scene, PageInterface* page, engine::Key key);
};
