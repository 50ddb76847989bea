/*
 * Carries the world point, at the node's own depth, into the node's space and compares it with
 * half the size either side of the offset, edges included.
 */
#include "engine/input/BoxCollider.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

bool BoxCollider::OverlapPoint(Vec2 world) const {
    const Vec3 local = node().InverseTransformPoint({world.x, world.y, node().position().z});
    const Vec3 scale = node().lossyScale();
    if (scale.x == 0 || scale.y == 0) {
        return false;  // a collapsed node covers nothing
    }
    return std::abs(local.x - offset_.x) <= size_.x * 0.5f && std::abs(local.y - offset_.y) <= size_.y * 0.5f;
}

}  // namespace engine
