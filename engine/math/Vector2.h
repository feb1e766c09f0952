/*
 * Provides the 2D float vector used for positions, sizes and directions, passed by value
 * throughout. Most operations are inline here; the damped spring is implemented elsewhere by way
 * of Vector3. Normalising, angles and equality share small tolerances, so very short vectors and
 * nearly equal ones get defined results instead of divisions by zero. Angles are in degrees.
 */
#pragma once
// A two-component float vector.
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// A declaration is enough because the constructor below only takes a reference. Its body sits in
// Vector3.h, which includes this header, so code that converts a Vector3 must include that one.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Serves both as the shortest length that can be normalised and as the distance within which
    // two vectors are equal.
    static constexpr float kEpsilon = 0.00001f;
    // Guards the product of two lengths in Angle, hence far smaller than kEpsilon.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z.
    explicit Vector2(const Vector3& v);

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // There is no range check: every index other than 0 reaches y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }
    void Set(float newX, float newY) { x = newX; y = newY; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // The zero vector when the length is not above kEpsilon.
    Vector2 normalized() const {
        float m = magnitude();
        return m > kEpsilon ? Vector2(x / m, y / m) : Vector2();
    }
    // A vector too short to normalise becomes zero, so callers that need a unit length must check
    // for that.
    void Normalize() { *this = normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Clamping keeps the result between a and b: t 1.5 gives b.
        t = Mathf::Clamp01(t);
        return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // Past the ends the line simply continues: from 0 to 10, t 1.5 gives 15.
        return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        float dx = target.x - current.x, dy = target.y - current.y;
        float sq = dx * dx + dy * dy;
        // Returning target itself lets the walk end exactly, without rounding drift, and the zero
        // test avoids dividing by a zero distance. A negative step skips the arrival test and
        // moves away.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float d = std::sqrt(sq);
        // From (0, 0) towards (6, 8) with a step of 5, the distance is 10 and the result (3, 4).
        return Vector2(current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta);
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return Vector2(a.x * b.x, a.y * b.y); }
    static Vector2 Min(Vector2 a, Vector2 b) { return Vector2(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)); }
    static Vector2 Max(Vector2 a, Vector2 b) { return Vector2(Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)); }
    // Quarter turn counter-clockwise.
    static Vector2 Perpendicular(Vector2 v) { return Vector2(-v.y, v.x); }
    static Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // The normal must be unit length; its own length would otherwise scale the reflected part.
        float f = -2.0f * Dot(normal, direction);
        return Vector2(f * normal.x + direction.x, f * normal.y + direction.y);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        // Comparing squares saves the square root for vectors that are already short enough. (6,
        // 8) limited to 5 becomes (3, 4).
        if (sq > maxLength * maxLength) {
            float m = std::sqrt(sq);
            return Vector2(v.x / m * maxLength, v.y / m * maxLength);
        }
        return v;
    }
    // Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // A zero vector has no direction, so the angle is defined as 0 instead of dividing by
        // zero.
        if (denom < kEpsilonNormalSqrt) return 0.0f;
        // Keeps rounding from taking the ratio outside the domain of acos, which would yield NaN.
        float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(d) * Mathf::Rad2Deg;
    }
    // Positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1, giving +90, and
        // swapping the arguments gives -90.
        float s = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * s;
    }
    // Critically damped spring towards target; deltaTime is passed by the caller.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return Vector2(a.x + b.x, a.y + b.y); }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y); }
    // Component by component, like Scale; the scalar product is Dot.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return Vector2(a.x * b.x, a.y * b.y); }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return Vector2(a.x / b.x, a.y / b.y); }
    friend constexpr Vector2 operator-(Vector2 a) { return Vector2(-a.x, -a.y); }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return Vector2(a.x * d, a.y * d); }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return Vector2(a.x * d, a.y * d); }
    // A zero divisor is not checked and yields infinities or NaN.
    friend constexpr Vector2 operator/(Vector2 a, float d) { return Vector2(a.x / d, a.y / d); }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
    Vector2& operator/=(float d) { x /= d; y /= d; return *this; }
    // Approximate, as the engine compares vectors: squared distance below 1e-10.
    friend bool operator==(Vector2 a, Vector2 b) {
        // Being tolerant, equality is not transitive: x values 0, 0.000008 and 0.000016 match
        // their neighbours, but the first and last differ. That makes it unsuited to hashed or
        // ordered keys.
        float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < kEpsilon * kEpsilon;
    }
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

// The constants are only declared in the struct, because its type is still incomplete there;
// inline lets each including source file share one definition.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

} // namespace engine
