#pragma once

#include "engine/base/DesignSpace.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace content {

// Templates are laid out in the design space, y down; one design unit is a hundredth of a world unit,
// y up.
using engine::DesignSpace;

// A design unit in world units. Template sizes and offsets are multiplied by it; dividing by the units
// per world unit instead rounds some of them differently.
inline constexpr float kWorldPerDesign = 1 / DesignSpace::kUnitsPerWorldUnit;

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
