/*
 * Plain two-component float arithmetic by value; equality compares exactly, without a tolerance,
 * so a NaN component makes vectors unequal.
 */
#pragma once

namespace engine {

// A two-component float vector.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

}  // namespace engine
