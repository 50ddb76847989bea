#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void Camera::OnAttached() {
    scene().RegisterCamera(*this);
}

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
    const float screenWidth = static_cast<float>(scene().screenWidth());
    const float screenHeight = static_cast<float>(scene().screenHeight());
    const float viewAspect = aspect();
    if (screenHeight <= 0 || viewAspect <= 0) {
        return {0, 0, screenWidth, screenHeight};
    }
    // Whole pixels, so that the view's edges stay sharp.
    if (screenWidth / screenHeight > viewAspect) {
        const float width =
            std::min(screenWidth, std::round(screenHeight * viewAspect));  // bars left and right
        return {std::round((screenWidth - width) * 0.5f), 0, width, screenHeight};
    }
    const float height =
        std::min(screenHeight, std::round(screenWidth / viewAspect));  // bars above and below
    return {0, std::round((screenHeight - height) * 0.5f), screenWidth, height};
}

Rect Camera::WorldView() const {
    const Vec3 centre = node().position();
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * aspect();
    return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect viewport = Viewport();
    const Rect view = WorldView();
    const float u = viewport.width > 0 ? (screen.x - viewport.x) / viewport.width : 0.5f;
    const float v = viewport.height > 0 ? (screen.y - viewport.y) / viewport.height : 0.5f;
    return {view.x + u * view.width, view.top() - v * view.height, node().position().z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Rect viewport = Viewport();
    const Rect view = WorldView();
    const float u = view.width > 0 ? (world.x - view.x) / view.width : 0.5f;
    const float v = view.height > 0 ? (view.top() - world.y) / view.height : 0.5f;
    return {viewport.x + u * viewport.width, viewport.y + v * viewport.height, world.z - node().position().z};
}

}  // namespace engine
