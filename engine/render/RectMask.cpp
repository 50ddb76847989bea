/*
 * Works out a mask's clip by taking the four corners of its rectangle through the node's transform
 * and enclosing them in an upright rectangle.
 */
#include "engine/render/RectMask.h"

#include <algorithm>
#include <array>

#include "engine/scene/Node.h"

namespace engine {

Rect RectMask::WorldRect() const {
    const float halfWidth = size_.x * 0.5f;
    const float halfHeight = size_.y * 0.5f;
    const std::array<Vec3, 4> corners = {
        node().TransformPoint({center_.x - halfWidth, center_.y - halfHeight, 0}),
        node().TransformPoint({center_.x + halfWidth, center_.y - halfHeight, 0}),
        node().TransformPoint({center_.x + halfWidth, center_.y + halfHeight, 0}),
        node().TransformPoint({center_.x - halfWidth, center_.y + halfHeight, 0}),
    };
    // Starting from a real corner rather than zero keeps the origin out of the result. At scale 1,
    // a 2 by 2 mask turned 45 degrees gives sides of about 2.83.
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vec3& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

}  // namespace engine
