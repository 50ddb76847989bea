/*
 * Turns a list of design points into world-space vertices and sends them to the scene's immediate
 * drawing. RenderLines walks the neighbouring pairs of points, GetPoint converts each end, and
 * KeptPixelWidth decides how thick a quad is in world units. The line holds a bare pointer to its
 * scene, which must outlive it.
 */
#include "game/Line.h"

#include <cmath>

#include "core/display/CoordinateSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/scene/Scene.h"

using Norvane::Core::Display::CoordinateSystem;

namespace {

constexpr float kBeyondNearPlane = 0.00001f;

}  // namespace

float Line::KeptPixelWidth() const {
    const engine::Camera* camera = scene_->mainCamera();
    return camera != nullptr ? camera->KeptView().width * camera->PixelsPerWorldUnit()
                             : static_cast<float>(scene_->screenWidth());
}

engine::Vec3 Line::GetPoint(int index) {
    // Zero means not yet set. The value is kept afterwards, so a later change of the camera's near
    // plane is not followed.
    if (nearClip == 0) {
        const engine::Camera* camera = scene_->mainCamera();
        nearClip = (camera != nullptr ? camera->nearClipPlane() : 0) + kBeyondNearPlane;
    }
    const Vec& p = pts[static_cast<std::size_t>(index)];
    return {CoordinateSystem::getRealPos(CoordinateSystem::FlashXToEngineX(p.x)),
            CoordinateSystem::getRealPos(CoordinateSystem::FlashYToEngineY(p.y)), nearClip};
}

void Line::RenderLines() {
    const int count = static_cast<int>(pts.size());
    if (count < 2) {
        return;
    }
    engine::ImmediateDraw& draw = scene_->immediate();
    const bool quads = lineWidth != 1;
    // Half the quad's width in world units: the width scales with the view's pixels, not the world.
    const float halfWidth = quads ? lineWidth * 2.5f / KeptPixelWidth() : 0;
    draw.Begin(quads ? engine::ImmediatePrimitive::Mode::Quads : engine::ImmediatePrimitive::Mode::Lines);
    for (int i = 1; i < count; ++i) {
        draw.Color(color);
        const engine::Vec3 a = GetPoint(i - 1);
        const engine::Vec3 b = GetPoint(i);
        if (!quads) {
            draw.Vertex(a.x, a.y, a.z);
            draw.Vertex(b.x, b.y, b.z);
            continue;
        }
        // The unit normal of the segment; two points in the same place give a quad of no size rather
        // than a division by zero.
        float nx = b.y - a.y;
        float ny = a.x - b.x;
        const float length = std::sqrt(nx * nx + ny * ny);
        // From (0, 0) to (3, 4) the normal is (4, -3) / 5, so nx and ny become 0.8 and -0.6 times
        // halfWidth.
        nx = length > 0 ? nx / length * halfWidth : 0;
        ny = length > 0 ? ny / length * halfWidth : 0;
        // The four corners go round the quad in order; swapping the last two would fold it across
        // itself.
        draw.Vertex(a.x - nx, a.y - ny, a.z);
        draw.Vertex(a.x + nx, a.y + ny, a.z);
        draw.Vertex(b.x + nx, b.y + ny, b.z);
        draw.Vertex(b.x - nx, b.y - ny, b.z);
    }
    draw.End();
}
