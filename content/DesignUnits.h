#pragma once

#include "engine/scene/Vec2.h"
#include "engine/scene/Vec3.h"

namespace content {

// Templates are laid out in the 480 x 800 design space, y down; one design unit is a hundredth of a
// world unit, y up.
inline constexpr float kWorldPerDesign = 0.01f;

// A size in design units, in world units.
inline engine::Vec2 DesignSize(float width, float height) {
    return {width * kWorldPerDesign, height * kWorldPerDesign};
}

// An offset in design units (y down), as a local position in world units (y up).
inline engine::Vec3 DesignOffset(float x, float y) {
    return {x * kWorldPerDesign, -y * kWorldPerDesign, 0};
}

}  // namespace content
