/*
 * Passes a scripted touch straight to the scene's pointer router.
 */
#include "app/FingerTouch.h"

#include "engine/input/PointerRouter.h"
#include "engine/scene/Scene.h"

void FingerTouch::Deliver(engine::Scene& scene, engine::PointerEvent event) {
    scene.pointer().Push(event);
}
