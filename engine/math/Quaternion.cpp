// Quaternion: axis angles, look and from-to rotations, Euler angles and interpolation.
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace detail {

// Expects unit, mutually perpendicular, right-handed columns. Each branch first derives a
// component known to be large and divides by it, which avoids dividing by a value near zero.
Quaternion QuaternionFromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
    // Element names as in a matrix: mRC = row R of column C.
    double m00 = c0.x, m10 = c0.y, m20 = c0.z;
    double m01 = c1.x, m11 = c1.y, m21 = c1.z;
    double m02 = c2.x, m12 = c2.y, m22 = c2.z;
    double trace = m00 + m11 + m22;
    double x, y, z, w;
    // For a rotation the trace is 4w² - 1, so a positive trace means |w| is above 0.5. The
    // identity has trace 3, giving s = 0.25 and w = 1.
    if (trace > 0.0) {
        double s = 0.5 / std::sqrt(trace + 1.0);
        w = 0.25 / s;
        x = (m21 - m12) * s;
        y = (m02 - m20) * s;
        z = (m10 - m01) * s;
    } else if (m00 > m11 && m00 > m22) {
        // Here x is the largest of the vector components and s is 4x. A half turn about x has
        // diagonal (1, -1, -1), so s = 4, x = 1 and the rest are 0.
        double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    // Takes out rounding and slight non-orthogonality of the input columns.
    double len = std::sqrt(x * x + y * y + z * z + w * w);
    return Quaternion(float(x / len), float(y / len), float(z / len), float(w / len));
}

} // namespace detail

namespace {

float WrapDegrees(double degrees) {
    double a = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 until this makes it 270.
    if (a < 0.0) a += 360.0;
    float f = float(a);
    // A tiny negative angle such as -1e-9 becomes just under 360 as a double and rounds to 360 as
    // a float; returning 0 keeps the range [0, 360).
    return f >= 360.0f ? 0.0f : f;
}

} // namespace

// The axis may have any length, but one without a direction gives the identity. The quaternion
// stores half the angle: 180 degrees about y gives (0, 1, 0, 0) up to rounding.
Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return Quaternion(n.x * s, n.y * s, n.z * s, std::cos(half));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    // Upwards is parallel to forward, or zero, so it cannot fix the roll; the shortest turn from
    // the z axis is used instead. Upwards is not normalised, so its length affects this threshold.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u needs no normalising. It is the given up
    // direction with its part along forward removed.
    Vector3 u = Vector3::Cross(f, r);
    return detail::QuaternionFromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    Vector3 a = fromDirection.normalized();
    Vector3 b = toDirection.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity;
    // Opposite directions need their own case: the cross product and 1 + d below both approach
    // zero. The 0.9 test picks a helper axis that is not parallel to a.
    if (d <= -1.0f + 1e-6f) {
        // Half turn about any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(a, std::fabs(a.x) < 0.9f ? Vector3::right : Vector3::up).normalized();
        return Quaternion(axis.x, axis.y, axis.z, 0.0f);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), whose ratio is tan(angle /
    // 2), so normalising yields the half-angle form without trigonometry. From right to up gives
    // (0, 0, 1, 1) before normalising, a quarter turn about z.
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

// Rotates about z first, then x, then y. eulerAngles() decomposes in this same order, so the two
// must change together.
Quaternion Quaternion::Euler(float xAngle, float yAngle, float zAngle) {
    return AngleAxis(yAngle, Vector3::up) * AngleAxis(xAngle, Vector3::right) * AngleAxis(zAngle, Vector3::forward);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value. The cap keeps rounding from
    // pushing acos out of its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    // Epsilon is the smallest denormal, so in effect only a length of zero falls back to the
    // identity.
    if (m < Mathf::Epsilon) return identity;
    return Quaternion(q.x / m, q.y / m, q.z / m, q.w / m);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double d = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w;
    double sb = 1.0;
    // Negating one end picks the shorter of the two arcs between the same rotations.
    if (d < 0.0) {
        d = -d;
        sb = -1.0;
    }
    double wa, wb;
    // Close ends make sin(theta) nearly zero, so linear weights replace the division; the final
    // Normalize restores unit length.
    if (d > 0.9995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(d);
        double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    wb *= sb;
    return Normalize(Quaternion(float(wa * a.x + wb * b.x), float(wa * a.y + wb * b.y), float(wa * a.z + wb * b.z),
                                float(wa * a.w + wb * b.w)));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Follows the same arc as SlerpUnclamped but without trigonometry, so the turning speed is not
// constant over t.
Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float u = 1.0f - t;
    float v = t * s;
    return Normalize(Quaternion(u * a.x + v * b.x, u * a.y + v * b.y, u * a.z + v * b.z, u * a.w + v * b.w));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below, and snaps exactly onto the target once Angle treats the two
    // as equal.
    if (angle == 0.0f) return to;
    // A limit of 30 on a 90 degree gap gives t = 1/3. The cap stops overshoot, while a negative
    // limit turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion n = Normalize(*this);
    double qx = n.x, qy = n.y, qz = n.z, qw = n.w;
    // The matrix is Ry * Rx * Rz; read the angles back from its elements.
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double sinX = std::clamp(-m12, -1.0, 1.0);
    // The root is not negative, so x lies in -90..90 before wrapping; a pitch of -30 is returned
    // as 330.
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    double ax = std::atan2(sinX, cosX);
    double ay, az;
    // m02, m22, m10 and m11 all carry the factor cos(x), so near 90 degrees they vanish and atan2
    // would return noise.
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so put it all in y.
        double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double m20 = 2.0 * (qx * qz - qw * qy);
        // With z fixed at 0, m00 is cos(y) and m20 is -sin(y).
        ay = std::atan2(-m20, m00);
        az = 0.0;
    }
    return Vector3(WrapDegrees(ax * toDeg), WrapDegrees(ay * toDeg), WrapDegrees(az * toDeg));
}

// A negative w gives an angle above 180: w = -0.7071 reads as 270 degrees rather than 90 about the
// opposite axis.
void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion n = Normalize(*this);
    double s = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
    // atan2 keeps small angles accurate where acos(w) would not.
    angle = float(2.0 * std::atan2(s, double(n.w)) * (180.0 / 3.14159265358979323846));
    // -identity would read as a full turn; keep the angle in [0, 360).
    if (angle >= 360.0f) angle = 0.0f;
    // With almost no rotation the vector part has no usable direction, so the x axis stands in and
    // the division is avoided.
    if (s < 1e-7) {
        axis = Vector3(1.0f, 0.0f, 0.0f);
    } else {
        axis = Vector3(float(n.x / s), float(n.y / s), float(n.z / s));
    }
}

} // namespace engine
