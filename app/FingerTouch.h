#pragma once

#include "engine/input/PointerEvent.h"

namespace engine {
class Scene;
}

// Where a scripted finger's touches enter the game. On the desktop: the scene's pointer queue, where the
// window's own pointer events go. In the browser (web/FingerTouch.cpp): a mouse event on the page's
// canvas, which the web backend's listener hands to the scene at the next frame's start, as it does a
// player's.
class FingerTouch {
  public:
    static void Deliver(engine::Scene& scene, engine::PointerEvent event);
};
