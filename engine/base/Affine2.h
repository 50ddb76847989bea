#pragma once

#include <cmath>
#include <numbers>

#include "engine/base/Vec2.h"

namespace engine {

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Node transforms compose into one, so a
// point (or the four corners of a sprite) is placed with one multiply instead of a walk up the tree.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then turn by `degrees`, then move.
    static Affine2 FromTransform(Vec2 position, Vec2 scale, float degrees) {
        const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
        // Most nodes are not turned: the cosine of zero is one and its sine is the zero itself, signed
        // alike, which is exactly what the calls would give.
        const bool unturned = radians == 0;
        const float cosine = unturned ? 1.0f : std::cos(radians);
        const float sine = unturned ? radians : std::sin(radians);
        return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, position.x, position.y};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    Affine2 operator*(const Affine2& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
};

}  // namespace engine
