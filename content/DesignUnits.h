#pragma once

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace content {

// Templates are laid out in the 480 x 800 design space, y down; one design unit is a hundredth of a
// world unit, y up.
inline constexpr float kDesignWidth = 480;
inline constexpr float kDesignHeight = 800;
inline constexpr float kWorldPerDesign = 0.01f;

// How far art that meets other art edge to edge reaches past the shared edge, in design units: on
// screens that do not map design units to whole pixels, two edges that only meet leave a faint seam
// through which whatever lies below shows.
inline constexpr float kSeamOverlap = 1;

// A size in design units, in world units.
inline engine::Vec2 DesignSize(float width, float height) {
    return {width * kWorldPerDesign, height * kWorldPerDesign};
}

// An offset in design units (y down), as a local position in world units (y up).
inline engine::Vec3 DesignOffset(float x, float y) {
    return {x * kWorldPerDesign, -y * kWorldPerDesign, 0};
}

}  // namespace content
