#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "engine/base/Vec2.h"
#include "engine/render/Rect.h"

namespace engine {

// The world-space extent of a shape: the smallest upright rectangle around its corners.
struct WorldExtent {
    float left = 0, right = 0, bottom = 0, top = 0;

    static WorldExtent Of(const std::array<Vec2, 4>& corners) {
        WorldExtent extent{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
        for (const Vec2& corner : corners) {
            extent.left = std::min(extent.left, corner.x);
            extent.right = std::max(extent.right, corner.x);
            extent.bottom = std::min(extent.bottom, corner.y);
            extent.top = std::max(extent.top, corner.y);
        }
        return extent;
    }
    // False only when the extent lies wholly on one side of the area: touching an edge meets it, and so
    // does an extent that is not a number.
    bool Meets(const Rect& area) const {
        return !(right < area.x || left > area.right() || top < area.y || bottom > area.top());
    }
};

// What a renderer needs to know about where it is drawn from while the frame's list is built.
struct DrawContext {
    int layer = 0;
    int sequence = 0;
    // The world-space clip of the masks above the node; null when none.
    const Rect* clip = nullptr;
    // The world rectangle the camera shows; null without a camera.
    const Rect* view = nullptr;

    // False when a shape of this extent cannot show a pixel: wholly outside the view or the clip.
    bool MayShow(const WorldExtent& extent) const {
        return (view == nullptr || extent.Meets(*view)) && (clip == nullptr || extent.Meets(*clip));
    }
    std::optional<Rect> ClipOrNone() const {
        return clip != nullptr ? std::optional<Rect>(*clip) : std::nullopt;
    }
};

}  // namespace engine
