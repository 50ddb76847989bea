/*
 * Maps between screen pixels and world units for a camera that looks straight at a plane. KeptView
 * is the area the camera must show, and WorldView widens it to the screen's shape. The scale and
 * both point conversions build on WorldView, so they agree with each other.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void Camera::OnAttached() {
    scene().RegisterCamera(*this);
}

// A set aspect wins over the screen's; a screen without height gives 1 instead of a division by
// zero.
float Camera::aspect() const {
    if (aspect_) {
        return *aspect_;
    }
    const Scene& owner = scene();
    return owner.screenHeight() > 0
               ? static_cast<float>(owner.screenWidth()) / static_cast<float>(owner.screenHeight())
               : 1.0f;
}

Rect Camera::Viewport() const {
    return {0, 0, static_cast<float>(scene().screenWidth()), static_cast<float>(scene().screenHeight())};
}

// The size is half the height: size 5 at aspect 1.5 keeps an area of 15 by 10.
Rect Camera::KeptView() const {
    const Vec3 centre = node().position();
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * aspect();
    return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Rect Camera::WorldView() const {
    const Rect kept = KeptView();
    const Rect screen = Viewport();
    if (screen.width <= 0 || screen.height <= 0 || kept.width <= 0 || kept.height <= 0) {
        return kept;
    }
    // A kept area of 15 by 10 on a 2000 by 1000 screen grows to 20 by 10, and its left edge moves
    // out by 2.5.
    const float screenAspect = screen.width / screen.height;
    const float keptAspect = kept.width / kept.height;
    // Grow the kept area about its centre along the one direction where the screen has room.
    const float width = screenAspect > keptAspect ? kept.height * screenAspect : kept.width;
    const float height = screenAspect > keptAspect ? kept.height : kept.width / screenAspect;
    return {kept.x + (kept.width - width) * 0.5f, kept.y + (kept.height - height) * 0.5f, width, height};
}

// One scale serves both axes because WorldView has the screen's aspect; 2000 pixels over 20 units
// give 100.
float Camera::PixelsPerWorldUnit() const {
    const Rect view = WorldView();
    return view.width > 0 ? Viewport().width / view.width : 0;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect viewport = Viewport();
    const Rect view = WorldView();
    const float u = viewport.width > 0 ? (screen.x - viewport.x) / viewport.width : 0.5f;
    const float v = viewport.height > 0 ? (screen.y - viewport.y) / viewport.height : 0.5f;
    // Screen y runs down and world y up, so v is measured from the top edge. The z passed in is a
    // distance from the camera's node.
    return {view.x + u * view.width, view.top() - v * view.height, node().position().z + screen.z};
}

// The inverse of ScreenToWorldPoint; an empty view maps to the middle of the viewport.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Rect viewport = Viewport();
    const Rect view = WorldView();
    const float u = view.width > 0 ? (world.x - view.x) / view.width : 0.5f;
    const float v = view.height > 0 ? (view.top() - world.y) / view.height : 0.5f;
    return {viewport.x + u * viewport.width, viewport.y + v * viewport.height, world.z - node().position().z};
}

}  // namespace engine
