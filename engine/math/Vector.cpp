// Vector2 and Vector3: the operations too large to inline: smoothing, projections, angles and slerp.
#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Runs the 3D version with z at 0 on every input, so z contributes nothing. The velocity goes
// through a local because the 3D version updates its own Vector3 reference, and it must be copied
// back for the next call.
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    Vector3 v(currentVelocity);
    Vector3 r = Vector3::SmoothDamp(Vector3(current), Vector3(target), v, smoothTime, maxSpeed, deltaTime);
    currentVelocity = Vector2(v.x, v.y);
    return Vector2(r.x, r.y);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    // The zero test prevents a division by zero below. Squaring drops the sign of the step, so
    // negative steps are kept out of the arrival test; they move away from target instead.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    float m = std::sqrt(sq);
    return current + d / m * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) {
        float m = std::sqrt(sq);
        return v / m * maxLength;
    }
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = Dot(onNormal, onNormal);
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) on (2, 0, 0) gives
    // 6 / 4 = 1.5 and so (3, 0, 0). A normal too short to divide by gives zero.
    if (sq < Mathf::Epsilon) return zero;
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sq = Dot(planeNormal, planeNormal);
    // Without a usable normal there is no plane, so v comes back whole; this matches Project
    // returning zero, as the two results add up to v.
    if (sq < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sq);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // Needs a unit normal, as its length is not divided out. (1, -1, 0) off (0, 1, 0) gives (1, 1,
    // 0).
    return normal * (-2.0f * Dot(normal, direction)) + direction;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    Vector3 c = Cross(from, to);
    return angle * Mathf::Sign(Dot(axis, c));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float la = a.magnitude(), lb = b.magnitude();
    // A vector this short has no direction to turn, so blend the components instead.
    if (la < kEpsilon || lb < kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float length = la + (lb - la) * t;
    float d = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(d);
    // Nearly parallel directions give a cross product too small to serve as an axis; a
    // renormalised lerp is accurate at this angle.
    if (theta < 1e-5f) return LerpUnclamped(na, nb, t).normalized() * length;
    Vector3 axis = Cross(na, nb);
    // The helper direction is right unless na already lies close to the x axis, in which case up
    // is used, so the replacement cross product cannot vanish.
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite directions: turn about any axis perpendicular to a.
        axis = Cross(na, std::fabs(na.x) < 0.9f ? right : up);
    }
    axis = axis.normalized();
    float angle = theta * t;
    // Rodrigues' rotation of na about axis.
    float c = std::cos(angle), s = std::sin(angle);
    // From (0, 0, 2) to (4, 0, 0) at t 0.5 this turns 45 degrees, and the length 3 then gives
    // about (2.12, 0, 2.12).
    Vector3 r = na * c + Cross(axis, na) * s + axis * (Dot(axis, na) * (1.0f - c));
    return r * length;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN step also returns here, with the velocity untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A polynomial approximation of e^-x, the decay of the spring over this step.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    // Speed is limited by shortening the gap the spring sees. The target is then moved to match,
    // which is why originalTo is kept for the overshoot test.
    float maxChange = maxSpeed * smoothTime;
    change = ClampMagnitude(change, maxChange);
    target = current - change;
    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Never overshoot the target.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        // The velocity is cleared too, or the next call would carry on past the target.
        output = originalTo;
        currentVelocity = zero;
    }
    return output;
}

} // namespace engine
