/*
 * Queues gestures as world points with an event type and plays them back one per Step, converting
 * each to the screen only then, so a camera that moves meanwhile is followed.
 */
#include "app/Finger.h"

#include "app/FingerTouch.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

using Type = engine::PointerEvent::Type;

void Finger::Tap(engine::Vec3 world) {
    Press(world);
    Release(world);
}

void Finger::Drag(engine::Vec3 from, engine::Vec3 to) {
    Press(from);
    MoveAcross(from, to);
    Release(to);
}

void Finger::Press(engine::Vec3 world) {
    touches_.push_back({Type::Down, world});
}

void Finger::MoveAcross(engine::Vec3 from, engine::Vec3 to) {
    // Starts at 1, as the press already stands at `from`: x from 0 to 12 gives 2, 4, 6, 8, 10, 12.
    for (int step = 1; step <= kDragSteps; ++step) {
        const float share = static_cast<float>(step) / kDragSteps;
        touches_.push_back({Type::Move, from + (to - from) * share});
    }
}

void Finger::Release(engine::Vec3 world) {
    touches_.push_back({Type::Up, world});
}

bool Finger::Step(engine::Scene& scene) {
    if (touches_.empty()) {
        return false;
    }
    const Touch touch = touches_.front();
    touches_.pop_front();
    // Without a main camera the event is dropped, yet still counts as handed over.
    if (const engine::Camera* camera = scene.mainCamera()) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(touch.world);
        FingerTouch::Deliver(scene, {touch.type, screen.x, screen.y});
    }
    return true;
}
