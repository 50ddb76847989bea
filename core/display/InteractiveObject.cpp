/*
 * Turns pointer notifications into mouse events dispatched by the object itself. Press and release
 * go out directly, and two quick presses add a double click. Drag positions are computed only
 * while interactive_moving is set; the listener overloads set and clear that flag through two
 * shared templates, so it must stay in step with the registered drag listener.
 */
#include "core/display/InteractiveObject.h"

#include <memory>

#include "core/display/CoordinateSystem.h"
#include "core/events/Event.h"
#include "core/events/EventData.h"
#include "core/events/MouseEvent.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core::Display {

using Events::MouseEvent;

std::int32_t InteractiveObject::MouseMoveId() {
    static const std::int32_t id = Events::Event::IdOf(MouseEvent::MOUSE_MOVE);
    return id;
}

// Both switches are written because mouseEnabled() reports true only when the flag and the
// collider are on.
void InteractiveObject::setMouseEnabled(bool value) {
    setColliderEnable(value);
    interactive_mouseEnabled = value;
}

void InteractiveObject::clearEvents() {
    // Without this reset the next drag listener would be ignored as a second one.
    interactive_moving = false;
    DisplayObject::clearEvents();
}

void InteractiveObject::OnPointerDown() {
    dispatch(MouseEvent::MOUSE_DOWN);
    const float now = scene().time();
    // Zero means no press is pending. Presses at 5.00 and 5.08 seconds make a double click and
    // reset the time, so a third at 5.12 starts a new pair; with presses at 5.00 and 5.30 the
    // later one becomes the first of the next pair.
    if (downLastTime == 0) {
        downLastTime = now;
    } else if (now - downLastTime < kDoubleClickSeconds) {
        downLastTime = 0;
        dispatch(MouseEvent::DOUBLE_CLICK);
    } else {
        downLastTime = now;
    }
}

void InteractiveObject::OnPointerUp() {
    dispatch(MouseEvent::MOUSE_UP);
}

void InteractiveObject::OnPointerDrag() {
    if (!interactive_moving) {
        return;
    }
    const engine::Camera* camera = scene().mainCamera();
    if (camera == nullptr) {
        return;
    }
    const engine::Vec2 screen = scene().pointer().position();
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Listeners get design coordinates, reached from the screen position through world space.
    const engine::Vec3 design = CoordinateSystem::EngineVecToFlash(world);
    dispatch(MouseEvent::MOUSE_MOVE,
             engine::Variant(std::make_shared<Events::EventData>(engine::Variant(design))));
}

template <class H>
void InteractiveObject::AddDragged(std::int32_t id, const H& handler, std::string_view logName) {
    if (id == MouseMoveId()) {
        if (interactive_moving) {
            return;
        }
        interactive_moving = true;
    }
    DisplayObject::AddListener(id, handler, logName);
}

template <class H>
void InteractiveObject::RemoveDragged(std::int32_t id, const H& handler) {
    if (id == MouseMoveId()) {
        interactive_moving = false;
    }
    DisplayObject::RemoveListener(id, handler);
}

void InteractiveObject::AddListener(std::int32_t id, const Events::EventHandlerFunction& handler,
                                    std::string_view logName) {
    AddDragged(id, handler, logName);
}

void InteractiveObject::AddListener(std::int32_t id, const Events::DataEventHandlerFunction& handler,
                                    std::string_view logName) {
    AddDragged(id, handler, logName);
}

void InteractiveObject::RemoveListener(std::int32_t id, const Events::EventHandlerFunction& handler) {
    RemoveDragged(id, handler);
}

void InteractiveObject::RemoveListener(std::int32_t id, const Events::DataEventHandlerFunction& handler) {
    RemoveDragged(id, handler);
}

}  // namespace Norvane::Core::Display
