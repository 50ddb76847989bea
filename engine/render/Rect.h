#pragma once

#include <algorithm>

namespace engine {

// An axis-aligned rectangle: the lower-left corner and the size (world units or pixels, by use).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float right() const { return x + width; }
    float top() const { return y + height; }
    bool Contains(float px, float py) const { return px >= x && px <= right() && py >= y && py <= top(); }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    Rect Intersect(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float bottom = std::max(y, other.y);
        const float w = std::max(0.0f, std::min(right(), other.right()) - left);
        const float h = std::max(0.0f, std::min(top(), other.top()) - bottom);
        return {left, bottom, w, h};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
