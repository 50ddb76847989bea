/*
 * Does plain float vector arithmetic; the static functions leave their arguments unchanged, while
 * the other functions here, except length, change the point in place.
 */
#include "core/utils/Point.h"

#include <cmath>

namespace Norvane::Core::Utils {

float Point::length() const {
    return std::sqrt(_x * _x + _y * _y);
}

// Both normalize forms divide by the length, so the point must not be the origin.
void Point::normalize(float thickness) {
    const float factor = thickness / length();
    mul(factor);
}

float Point::normalize() {
    const float len = length();
    _x /= len;
    _y /= len;
    return len;
}

void Point::offset(float dx, float dy) {
    _x += dx;
    _y += dy;
}

void Point::set(float x, float y) {
    _x = x;
    _y = y;
}

void Point::neg() {
    _x = -_x;
    _y = -_y;
}

void Point::mul(float s) {
    _x *= s;
    _y *= s;
}

int Point::cmpPoints(const Point& l, const Point& r) {
    if (l._y != r._y) {
        return l._y < r._y ? -1 : 1;
    }
    if (l._x != r._x) {
        return l._x < r._x ? -1 : 1;
    }
    return 0;
}

Point Point::middle(const Point& a, const Point& b) {
    return {(a._x + b._x) * 0.5f, (a._y + b._y) * 0.5f};
}

Point Point::polar(float len, float angle) {
    // Turns degrees into radians: 90 is a quarter of the full circle, so a length of 2 ends near
    // (0, 2).
    const float theta = angle / 360.0f * 6.2831855f;
    return {len * std::cos(theta), len * std::sin(theta)};
}

float Point::distance(const Point& pt1, const Point& pt2) {
    return pt1.subtract(pt2).length();
}

Point Point::interpolate(const Point& pt1, const Point& pt2, float f) {
    // Here f weighs pt1: from (0, 0) to (8, 0), f = 0.25 gives g = 0.75 and x = 6.
    const float g = 1 - f;
    return {pt1._x + g * (pt2._x - pt1._x), pt1._y + g * (pt2._y - pt1._y)};
}

}  // namespace Norvane::Core::Utils
