/*
 * Builds a curve from a list of keys and evaluates its value or slope. Keys are added first and
 * Calculate then derives their tangents; until that call a tangent is only a placeholder.
 * Evaluation over the whole curve goes through Locate, which picks a segment and a position in it,
 * or an end key when t lies outside.
 */
#include "game/Spline.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"

// Replaces earlier keys. The values 0, 4 and 10 get the tangents 4, 5 and 6.
void Spline::InitSpline(float p1, float p2, float p3) {
    keys.clear();
    addKey(p1);
    addKey(p2);
    addKey(p3);
    Calculate(false);
}

void Spline::addKey(float key) {
    keys.push_back(std::make_shared<Key>(Key{key, key}));
}

void Spline::Calculate(bool cycled) {
    if (keys.empty()) {
        return;
    }
    if (cycled) {
        // Appends the pointer, not a copy, so the tangent set on the first key is also the last
        // key's. Each closed call appends again, so make it once per key list. Values 0, 4, 10
        // become 0, 4, 10, 0, with a first tangent of (4 - 10) / 2 = -3.
        keys.push_back(keys.front());
        const int n = static_cast<int>(keys.size());
        (*keys[0])[1] = (Value(1) - Value(n - 2)) / 2;
    } else if (keys.size() > 1) {
        const int n = static_cast<int>(keys.size());
        (*keys[0])[1] = Value(1) - Value(0);
        (*keys[n - 1])[1] = Value(n - 1) - Value(n - 2);
    }
    for (int i = 1; i + 1 < static_cast<int>(keys.size()); ++i) {
        (*keys[i])[1] = (Value(i + 1) - Value(i - 1)) / 2;
    }
}

float Spline::getSectors() const {
    return static_cast<float>(keys.size()) - 1;
}

// With three keys w is 0.5, so t = 0.75 gives segment 1 and u = 0.5.
bool Spline::Locate(float t, int& segment, float& u, int& endKey) const {
    const float sectors = getSectors();
    const int last = static_cast<int>(keys.size()) - 1;
    if (sectors < 1) {
        endKey = last;
        return false;
    }
    const float w = 1 / sectors;
    const float s = std::floor(t / w);
    if (s >= sectors) {
        endKey = last;
        return false;
    }
    // Below the first segment, and for a t that is not a number.
    if (!(s >= 0)) {
        endKey = 0;
        return false;
    }
    // The range checks above must come first: converting a NaN or an oversized float to int is
    // undefined.
    segment = static_cast<int>(s);
    u = (t - w * s) / w;
    return true;
}

bool Spline::HasKeys() const {
    if (keys.empty()) {
        engine::Log::Error("Spline has no keys");
        return false;
    }
    return true;
}

bool Spline::HasSegment(int i) const {
    if (i >= 0 && i + 1 < static_cast<int>(keys.size())) {
        return true;
    }
    engine::Log::Error("Spline has no segment " + std::to_string(i));
    return false;
}

float Spline::getPoint(float t) const {
    int segment = 0;
    float u = 0;
    int endKey = 0;
    if (Locate(t, segment, u, endKey)) {
        return getFrame(segment, u);
    }
    // HasKeys keeps the endKey of -1 from indexing an empty list.
    return HasKeys() ? Value(endKey) : 0;
}

float Spline::getFrame(int i, float t) const {
    if (!HasSegment(i)) {
        return 0;
    }
    return SplineInterpolation(Value(i), Value(i + 1), Tangent(i), Tangent(i + 1), t);
}

// Multiply by getSectors() for the slope per unit of t.
float Spline::getGlobalGradient(float t) const {
    int segment = 0;
    float u = 0;
    int endKey = 0;
    if (Locate(t, segment, u, endKey)) {
        return getGradient(segment, u);
    }
    return HasKeys() ? Tangent(endKey) : 0;
}

float Spline::getGradient(int i, float t) const {
    if (!HasSegment(i)) {
        return 0;
    }
    return GetGradient(Value(i), Value(i + 1), Tangent(i), Tangent(i + 1), t);
}

// Gives x1 at t = 0 and x2 at t = 1. Halfway, x1 = 0, x2 = 4, r1 = 4 and r2 = 5 give 2 + 0.5 -
// 0.625 = 1.875.
float Spline::SplineInterpolation(float x1, float x2, float r1, float r2, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * x1 + (t3 - 2 * t2 + t) * r1 + (-2 * t3 + 3 * t2) * x2 + (t3 - t2) * r2;
}

// The derivative of SplineInterpolation by t: r1 at 0 and r2 at 1, so neighbouring segments meet
// with the same slope.
float Spline::GetGradient(float x1, float x2, float r1, float r2, float t) {
    const float t2 = t * t;
    return (6 * t2 - 6 * t) * x1 + (3 * t2 - 4 * t + 1) * r1 + (6 * t - 6 * t2) * x2 + (3 * t2 - 2 * t) * r2;
}

bool Spline::HasKeyElement(int i, int j) const {
    if (i >= 0 && i < static_cast<int>(keys.size()) && j >= 0 && j <= 1) {
        return true;
    }
    engine::Log::Error("Spline has no key element " + std::to_string(i) + ", " + std::to_string(j));
    return false;
}

float Spline::Get2Keys(int i, int j) const {
    return HasKeyElement(i, j) ? (*keys[i])[j] : 0;
}

// Does not recompute other tangents; on a closed curve, the first and last key change together.
void Spline::Set2Keys(int i, int j, float value) {
    if (HasKeyElement(i, j)) {
        (*keys[i])[j] = value;
    }
}
