#pragma once
// Conventions of every rotation in the engine: left-handed axes, +x right, +y up,
// +z forward. Positive angles follow the left-hand grip: AngleAxis(90, up) turns
// forward (+z) onto right (+x), a positive turn about +x takes up (+y) towards
// forward (+z), and one about +z takes right (+x) towards up (+y).
// q * v rotates v (q v q^-1); a * b applies b first.
// Euler angles are degrees, applied z first, then x, then y: Euler(x, y, z) =
// AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Rotation as (x, y, z, w). Rotations follow the left-handed frame of Vector3:
// AngleAxis(90, up) turns forward onto right. Euler angles are in degrees and are
// applied z first, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    // Rotation of angle degrees about axis (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Turns +z onto forward and +y as near as it can onto up. A zero forward gives identity;
    // an up parallel to forward falls back to the shortest turn from +z.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3(0.0f, 1.0f, 0.0f));
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    // Degrees; applied z, then x, then y.
    static Quaternion Euler(float xAngle, float yAngle, float zAngle);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // The conjugate: the inverse of a unit quaternion.
    static constexpr Quaternion Inverse(Quaternion q) { return Quaternion(-q.x, -q.y, -q.z, q.w); }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations, [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Normalize(Quaternion q);
    // Shortest-path spherical interpolation; t is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Shortest-path spherical interpolation that extrapolates outside [0, 1].
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    Quaternion inverse() const { return Inverse(*this); }
    // Degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
    // angle in degrees in [0, 360); the axis is (1, 0, 0) for a rotation of angle 0.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void SetLookRotation(Vector3 view, Vector3 up = Vector3(0.0f, 1.0f, 0.0f)) { *this = LookRotation(view, up); }
    void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }

    // a * b applies b first, then a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return Quaternion(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    }
    // Rotates a vector (q v q^-1 for a unit q).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return Vector3((1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                       (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                       (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z);
    }
    Quaternion& operator*=(Quaternion o) { *this = *this * o; return *this; }
    // Same rotation within the engine's tolerance (dot above 1 - 1e-6); q and -q differ.
    friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }
    friend bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace engine

namespace engine::detail {
// Rotation whose matrix has these three (orthonormal) columns.
Quaternion QuaternionFromBasis(Vector3 column0, Vector3 column1, Vector3 column2);
} // namespace engine::detail
