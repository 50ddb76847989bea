#pragma once

#include <array>
#include <memory>
#include <vector>

// A cubic Hermite curve through a list of values with Catmull-Rom tangents, evaluated over t from 0 to
// 1 in equal segments, one per pair of neighbouring keys. Flights use one curve per axis, through
// three values: the start, a swing point and the target.
class Spline {
  public:
    // A key: its value and its tangent. A closed curve holds its first key object again as its last,
    // so the two stay identical.
    using Key = std::array<float, 2>;

    Spline() = default;
    Spline(float p1, float p2, float p3) { InitSpline(p1, p2, p3); }
    // Copies would share their key objects; curves are moved, never copied.
    Spline(const Spline&) = delete;
    Spline& operator=(const Spline&) = delete;
    Spline(Spline&&) = default;
    Spline& operator=(Spline&&) = default;

    // The open curve through the three values.
    void InitSpline(float p1, float p2, float p3);
    // Appends a key whose tangent starts as its value, until Calculate sets it.
    void addKey(float key);
    // The tangents: the end keys of an open curve take the one-sided difference, a closed curve repeats
    // its first key at the end, and every inner key takes half the difference of its neighbours.
    void Calculate(bool cycled);

    float getSectors() const;
    // The value at t: the last key's value from t = 1 on, the first key's below 0.
    float getPoint(float t) const;
    // The value within segment i at u from 0 to 1.
    float getFrame(int i, float t) const;
    // The slope at t, per unit of a segment: the end key's tangent from t = 1 on and below 0.
    float getGlobalGradient(float t) const;
    // The slope within segment i at u from 0 to 1.
    float getGradient(int i, float t) const;
    static float SplineInterpolation(float x1, float x2, float r1, float r2, float t);
    static float GetGradient(float x1, float x2, float r1, float r2, float t);

    // Element j (0 value, 1 tangent) of key i; 0, logged, outside the keys.
    float Get2Keys(int i, int j) const;
    void Set2Keys(int i, int j, float value);

    std::vector<std::shared_ptr<Key>> keys;

  private:
    // The segment holding t and the position within it; false when t lies outside the segments, with
    // the key at that end in `endKey` (-1 without keys).
    bool Locate(float t, int& segment, float& u, int& endKey) const;
    float Value(int i) const { return (*keys[i])[0]; }
    float Tangent(int i) const { return (*keys[i])[1]; }
    bool HasKeys() const;
    bool HasSegment(int i) const;
    bool HasKeyElement(int i, int j) const;
};
