// MathUtils: the helpers too large to inline: clamps, blends from weights and rounded steps.
#include "core/math/MathUtils.h"

#include <cstdint>

namespace vurn {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Integer results that leave the int range wrap, as the 32-bit arithmetic would.
int WrapToInt(std::int64_t v) { return int(std::uint32_t(std::uint64_t(v))); }

}  // namespace

// Both bounds come from the same d, so a NaN in *val fails both tests and is left as it is with
// false returned. With clampWithin 5 and maxDistance 1, a value of 7 becomes 6 and 4.5 stays.
bool MathUtils::ClampDistance(float* val, float clampWithin, float maxDistance) {
    float d = Max(maxDistance, 0.0f);
    if (*val < clampWithin - d) {
        *val = clampWithin - d;
        return true;
    }
    if (*val > clampWithin + d) {
        *val = clampWithin + d;
        return true;
    }
    return false;
}

// One pass keeps the best index in toIndex and the second best in fromIndex; a new best pushes the
// old one down. Equal weights keep the earlier index in toIndex.
float MathUtils::FindBlendFromWeights(std::span<const float> weights, int& fromIndex, int& toIndex) {
    fromIndex = 0;
    toIndex = 0;
    if (weights.empty()) return 0.0f;
    for (int i = 1; i < int(weights.size()); ++i) {
        if (weights[i] > weights[toIndex]) {
            fromIndex = toIndex;
            toIndex = i;
        } else if (weights[i] > weights[fromIndex]) {
            // Covers the case where index 0 still leads: both indices start at 0, so the first
            // smaller weight has to claim fromIndex. Weights {0.5, 0.2, 0.3} give from 1, then 2,
            // with to staying 0.
            fromIndex = i;
        } else if (fromIndex == toIndex) {
            fromIndex = i;
        }
    }
    return weights[toIndex];
}

// Integer division truncates toward zero, so an inexact quotient with mixed signs is stepped down
// by one. For -7 and 4, q goes from -1 to -2 and the result is -8.
int MathUtils::RoundedFloor(int val, int length) {
    if (length == 0) return val;
    std::int64_t v = val, l = length;
    std::int64_t q = v / l;
    if (v % l != 0 && ((v < 0) != (l < 0))) --q;
    return WrapToInt(q * l);
}

int MathUtils::RoundedCeil(int val, int length) {
    if (length == 0) return val;
    std::int64_t c = std::int64_t(CeilToInt(float(val) / float(length))) * length;
    // The float division can land one step short for large values.
    if (c < val) c += length;
    return WrapToInt(c);
}

// The quotient is what rounds half to even, not the result: with length 4, both 6 (1.5 to 2) and
// 10 (2.5 to 2) give 8.
int MathUtils::RoundedNearest(int val, int length) {
    if (length == 0) return val;
    return WrapToInt(std::int64_t(RoundToInt(float(val) / float(length))) * length);
}

int MathUtils::Repeat(int val, int m) {
    if (m == 0) return val;
    if (m == -1) return 0;  // INT_MIN % -1 would trap
    int r = val % m;
    // The remainder takes the sign of val, so for a positive m it is lifted into [0, m): -7 with m
    // 5 leaves -2, then 3.
    if (val < 0 && r != 0) r = int(std::uint32_t(r) + std::uint32_t(m));
    return r;
}

int MathUtils::DeltaRepeat(int a, int b, int repeat) {
    int d = Repeat(int(std::uint32_t(a) - std::uint32_t(b)), repeat);
    // The upper half of the circle becomes negative: on a circle of 10, 9 against 1 gives 8, then
    // -2, while 1 against 9 gives 2.
    return d > repeat / 2 ? int(std::uint32_t(d) - std::uint32_t(repeat)) : d;
}

float MathUtils::DeltaRadian(float a, float b) {
    float d = Repeat(a - b, TwoPI);
    return d > PI ? d - TwoPI : d;
}

float MathUtils::GetAngleFromXZ(Vector3 v) {
    if (v.sqrMagnitude() <= engine::Mathf::Epsilon) return 0.0f;
    // x comes before z so that +z is 0 and +x is 90 degrees. The length test above includes y, so
    // a vertical vector reaches this line and still gives 0.
    return std::atan2(v.x, v.z) * Rad2Deg;
}

std::uint16_t MathUtils::RadianToUShort(float radian) {
    float steps = radian / TwoPI * 65536.0f;
    // Truncate toward zero, then keep the low 16 bits of the two's-complement value.
    return std::uint16_t(std::uint32_t(engine::Mathf::ToIntSaturated(steps)));
}

float MathUtils::GetPositionOffsetForTime(float t, float friction, float acceleration, float currentVelocity,
                                          float& newVelocity) {
    return GetPositionOffsetForTime(GetDampedStep(t, friction), t, acceleration, currentVelocity, newVelocity);
}

// a equals friction^t, the share of velocity left after t seconds: friction 0.25 over 0.5 s gives
// 0.5. Friction must be above 0 and not 1, since the step divides by k.
MathUtils::DampedStep MathUtils::GetDampedStep(float t, float friction) {
    const float k = std::log(friction);
    return {k, std::pow(2.7182817f, k * t)};
}

float MathUtils::GetPositionOffsetForTime(DampedStep step, float t, float acceleration, float currentVelocity,
                                          float& newVelocity) {
    const float k = step.k;
    const float a = step.a;
    float c = -1.0f / k;
    // c * acceleration is the terminal velocity, which the result nears as a falls to 0.
    // currentVelocity is a copy, so a caller may pass one variable as both old and new velocity.
    newVelocity = c * acceleration * (1.0f - a) + a * currentVelocity;
    return c * currentVelocity * (1.0f - a) + c * acceleration * t + (a - 1.0f) * (c * (c * acceleration));
}

float MathUtils::SmallestAxis(Vector3 v) {
    float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    if (ax <= ay && ax <= az) return v.x;
    if (ay <= az) return v.y;
    return v.z;
}

Vector3 MathUtils::GetPointOnPlane(const Ray& ray, const Plane& plane) {
    float denom = Vector3::Dot(ray.direction, plane.normal);
    float e = 0.0f;
    if (std::fabs(denom) >= engine::Mathf::Epsilon * 8.0f)
        e = (-Vector3::Dot(ray.origin, plane.normal) - plane.distance) / denom;
    return ray.origin + ray.direction * e;
}

bool MathUtils::IsValidQuaternion(Quaternion q) {
    // This must come before the comparison: IsAbout is false for NaN, which the negation below
    // would turn into a valid result.
    if (!IsFinite(q.x) || !IsFinite(q.y) || !IsFinite(q.z) || !IsFinite(q.w)) return false;
    return !IsAbout(q, Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
}

Vector3 MathUtils::TorqueVectorFromToRotation(Quaternion fromRotation, Quaternion toRotation) {
    Quaternion q = Quaternion::Inverse(fromRotation) * toRotation;
    if (!IsValidQuaternion(q)) return Vector3::zero;
    float angle;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    // A turn of 270 degrees becomes 90 about the opposite axis.
    if (angle > 180.0f) {
        axis = -axis;
        angle = std::fabs(angle - 360.0f);
    }
    if (IsValidVector(axis) && axis.sqrMagnitude() > 0.0f) return axis.normalized() * angle;
    return Vector3::zero;
}

// The diagonal gives the component sizes and the off-diagonal differences their signs. Max keeps
// rounding from putting a negative under the root. A quarter turn about z gives z = w = 0.7071.
Quaternion MathUtils::QuaternionFromMatrix(const Matrix4x4& m) {
    float w = std::sqrt(Max(0.0f, 1.0f + m.m00 + m.m11 + m.m22)) / 2.0f;
    float x0 = std::sqrt(Max(0.0f, 1.0f + m.m00 - m.m11 - m.m22)) / 2.0f;
    float y0 = std::sqrt(Max(0.0f, 1.0f - m.m00 + m.m11 - m.m22)) / 2.0f;
    float z0 = std::sqrt(Max(0.0f, 1.0f - m.m00 - m.m11 + m.m22)) / 2.0f;
    float x = x0 * Sign(x0 * (m.m21 - m.m12));
    float y = y0 * Sign(y0 * (m.m02 - m.m20));
    float z = z0 * Sign(z0 * (m.m10 - m.m01));
    return Quaternion(x, y, z, w);
}

Quaternion MathUtils::GetRotation(const Matrix4x4& m) {
    Vector3 forward = m.MultiplyVector(Vector3::forward);
    Vector3 up = m.MultiplyVector(Vector3::up);
    if (forward.sqrMagnitude() == 0.0f || up.sqrMagnitude() == 0.0f) return Quaternion::identity;
    return Quaternion::LookRotation(forward, up);
}

Vector3 MathUtils::GetScale(const Matrix4x4& m) {
    Vector3 s(m.GetColumn(0).magnitude(), m.GetColumn(1).magnitude(), m.GetColumn(2).magnitude());
    // The determinant shows that the axes are mirrored but not which one, so a scale of (1, -2, 3)
    // reads back as (-1, 2, 3).
    if (m.determinant() < 0.0f) s.x = -s.x;
    return s;
}

Matrix4x4 MathUtils::ScaleAroundPoint(const Matrix4x4& mtx, Vector3 point, float scale) {
    // Applied right to left: mtx, point moved to the origin, scale, point moved back. With point x
    // = 2 and scale 3, x = 5 goes to 3, 9, then 11.
    return Matrix4x4::Translate(point) * Matrix4x4::Scale(Vector3(scale, scale, scale)) * Matrix4x4::Translate(-point) *
           mtx;
}

}  // namespace vurn
