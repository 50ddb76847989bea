#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// A three-component float vector: positions, scales and Euler angles of nodes.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vec2 xy() const { return {x, y}; }

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

}  // namespace engine
