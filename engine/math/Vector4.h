/*
 * Does component-wise arithmetic on four floats, taking its operands by value. The length-based
 * helpers rest on sqrMagnitude: magnitude takes its root, normalized divides by that, and Distance
 * and MoveTowards measure a difference in the same way, so w weighs as much as x, y and z. Lerp is
 * LerpUnclamped with t clamped first. kEpsilon serves two purposes, the shortest length that still
 * normalises and the distance under which == holds, so changing it shifts both.
 */
#pragma once
// A four-component float vector.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // w = 0.
    explicit constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    explicit constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}

    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    // Indices are not range-checked: whatever is not 0, 1 or 2 selects w, so -1 and 7 both reach
    // it.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    // Drop w (and z).
    constexpr Vector3 xyz() const { return Vector3(x, y, z); }
    constexpr Vector2 xy() const { return Vector2(x, y); }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        float m = magnitude();
        // A vector no longer than kEpsilon becomes zero instead of being divided by a tiny or zero
        // length. (0, 3, 0, 4) has length 5 and gives (0, 0.6, 0, 0.8).
        return m > kEpsilon ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude(); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return Vector4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w); }
    // t is used as given, so values outside 0 to 1 extrapolate: from 2 to 4 with t = 1.5 gives 5.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return Vector4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return Vector4(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w));
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return Vector4(Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w));
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 d(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
        float sq = d.sqrMagnitude();
        // Returns target exactly when it is within reach, which prevents overshoot; the sq == 0
        // test also keeps the division below from dividing by zero. A negative step never counts
        // as reaching.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float m = std::sqrt(sq);
        // Goes along the unit direction. From the origin to (3, 4, 0, 0) with a step of 2, sq is
        // 25 and m is 5, giving (1.2, 1.6, 0, 0). A negative step moves away from target.
        return current + d / m * maxDistanceDelta;
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
    friend constexpr Vector4 operator-(Vector4 a) { return Vector4(-a.x, -a.y, -a.z, -a.w); }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return Vector4(a.x * d, a.y * d, a.z * d, a.w * d); }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return Vector4(a.x * d, a.y * d, a.z * d, a.w * d); }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return Vector4(a.x / d, a.y / d, a.z / d, a.w / d); }
    Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    Vector4& operator*=(float d) { x *= d; y *= d; z *= d; w *= d; return *this; }
    Vector4& operator/=(float d) { x /= d; y /= d; z /= d; w /= d; return *this; }
    // Approximate, as the engine compares vectors: squared distance below 1e-10.
    friend bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
    friend bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
};

// Defined after the struct because Vector4 is still incomplete inside its own body; inline lets
// several source files include the definitions.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

} // namespace engine
