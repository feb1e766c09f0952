/*
 * Provides the 3D float vector that the rotation, ray and rectangle code builds on. Simple
 * arithmetic is inline and largely constexpr, while work needing branches or trigonometry is only
 * declared here. The member and static forms of normalising share one routine, so they treat very
 * short vectors alike. Vector2 and Vector3 refer to each other, and this header closes that loop
 * at its end by defining the conversion that drops z.
 */
#pragma once
// A three-component float vector, left-handed with +y up and +z forward.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Left-handed, +y up, +z forward, +x right.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // The length at or below which normalising gives zero, and the distance under which vectors
    // count as equal.
    static constexpr float kEpsilon = 0.00001f;
    // Compared with the product of two lengths in Angle, so short but usable vectors still get a
    // real angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Leaves z at 0, for code that works in the xy plane.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // z = 0.
    explicit constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // Indices other than 0 and 1 all reach z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    // Enough for comparing lengths, and cheaper than magnitude as it needs no square root.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // The zero vector when the length is not above kEpsilon.
    Vector3 normalized() const { return Normalize(*this); }
    // Inside the struct this resolves to the static overload taking a vector. A vector too short
    // to have a direction turns into zero.
    void Normalize() { *this = Normalize(*this); }

    static Vector3 Normalize(Vector3 v) {
        float m = v.magnitude();
        return m > kEpsilon ? Vector3(v.x / m, v.y / m, v.z / m) : Vector3();
    }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: right cross up is forward, (0, 0, 1), and up cross
    // right is back. The result is zero for parallel inputs.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return Vector3(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z));
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return Vector3(Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        // t 0 gives a for finite input, but at t 1 rounding in a + (b - a) may miss b by a little,
        // so do not test for arrival with exact components.
        return Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    }
    // Limits t first, so values outside [0, 1] stop at the ends.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Once the remaining distance is within the step it returns target itself, so repeated calls
    // arrive exactly.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Shortens only; a vector already within maxLength is returned unchanged.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // The part of v along onNormal, which may have any length; a near-zero one gives the zero
    // vector.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // The part of v left after removing what lies along planeNormal, which need not be unit
    // length.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // Unlike the two projections, this requires a unit normal.
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    // Unsigned angle in degrees, [0, 180].
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, positive when the turn from `from` to `to` is clockwise about `axis`
    // seen from the axis tip (the left-handed sense).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Spherical interpolation of direction and linear interpolation of length.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    // Outside [0, 1] the turn continues past b about the same axis, and the length keeps changing
    // linearly. From length 2 to 4, t 1.5 gives length 5.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    // Critically damped spring towards target; deltaTime is passed by the caller.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
    friend constexpr Vector3 operator-(Vector3 a) { return Vector3(-a.x, -a.y, -a.z); }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return Vector3(a.x * d, a.y * d, a.z * d); }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return Vector3(a.x * d, a.y * d, a.z * d); }
    // Not guarded against zero; callers such as MoveTowards test the length before dividing.
    friend constexpr Vector3 operator/(Vector3 a, float d) { return Vector3(a.x / d, a.y / d, a.z / d); }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
    Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }
    // Approximate, as the engine compares vectors: squared distance below 1e-10.
    friend bool operator==(Vector3 a, Vector3 b) {
        // Compares squared distance with squared tolerance, avoiding a square root. A chain of
        // equal neighbours may still end in unequal vectors, so do not use this for hashing or
        // sorting.
        float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < kEpsilon * kEpsilon;
    }
    friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
};

// Declared in the struct and completed here, where Vector3 is a full type and can be a constexpr
// object.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

// Placed here because reading v.x and v.y needs the full Vector3. It must stay inline, as the
// header is included by several source files.
inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

} // namespace engine
