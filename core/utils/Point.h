#pragma once

#include "engine/base/SharedObject.h"

namespace Norvane::Core::Utils {

// A mutable point of two floats in design units. Operations that make a new point return it; the
// others change this point. Put in a Variant (as a shared pointer) it travels by identity.
class Point final : public engine::SharedObject {
  public:
    Point() = default;
    Point(float x, float y) : _x(x), _y(y) {}
    Point(const Point& P) = default;
    Point& operator=(const Point& P) = default;

    float x() const { return _x; }
    void setX(float value) { _x = value; }
    float y() const { return _y; }
    void setY(float value) { _y = value; }
    float length() const;

    bool equals(const Point& toCompare) const { return _x == toCompare._x && _y == toCompare._y; }
    // Scales the point to the given length.
    void normalize(float thickness);
    // Scales the point to length 1 and returns its former length.
    float normalize();
    void offset(float dx, float dy);
    void set_zero() { set(0, 0); }
    void set(float x, float y);
    void neg();
    void mul(float s);
    Point add(const Point& v) const { return {_x + v._x, _y + v._y}; }
    Point subtract(const Point& v) const { return {_x - v._x, _y - v._y}; }
    Point clone() const { return *this; }

    // Orders by y first, then x: -1, 0 or 1.
    static int cmpPoints(const Point& l, const Point& r);
    static Point middle(const Point& a, const Point& b);
    // A point at `len` from the origin in the direction `angle`, in degrees.
    static Point polar(float len, float angle);
    static float distance(const Point& pt1, const Point& pt2);
    // pt1 at f = 1, pt2 at f = 0.
    static Point interpolate(const Point& pt1, const Point& pt2, float f);

    friend Point operator+(const Point& lhs, const Point& rhs) { return lhs.add(rhs); }

  private:
    float _x = 0;
    float _y = 0;
};

}  // namespace Norvane::Core::Utils
