// SphereWrappingUtils: wrapping positions and rotations onto the sphere and back.
#include "core/math/SphereWrappingUtils.h"

#include <cmath>

#include "core/math/MathUtils.h"

namespace vurn {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Degrees of arc per world unit on the sphere's surface.
float ArcDegreesPerUnit(float size) { return 180.0f / (size * MathUtils::PI); }

// Quaternion::AngleAxis for an axis of exactly unit length (which normalises
// to itself), without the normalising divides; the same values bit for bit.
// The sine and cosine of the half angle come from the caller.
Quaternion UnitAxisRotation(Vector3 axis, float sinHalf, float cosHalf) {
    return Quaternion(axis.x * sinHalf, axis.y * sinHalf, axis.z * sinHalf, cosHalf);
}

Quaternion UnitAxisRotation(float angle, Vector3 axis) {
    const float half = angle * engine::Mathf::Deg2Rad * 0.5f;
    return UnitAxisRotation(axis, std::sin(half), std::cos(half));
}

}  // namespace

void SphereWrappingUtils::WrapTransformAroundSphere(Vector3& position, Quaternion& rotation,
                                                    SphereSizeSettings sizeSettings) {
    const float s = sizeSettings.size;
    const float k = sizeSettings.xScale;
    if (MathUtils::IsAbout(s, 0.0f)) return;
    const float f = ArcDegreesPerUnit(s);
    Quaternion qx = UnitAxisRotation(f * position.z, Vector3::right);
    Quaternion qz = UnitAxisRotation((f * position.x) / k, Vector3::back);
    Quaternion q = qx * qz;
    Vector3 u = q * Vector3::up;
    const float r = position.y + s;
    position = Vector3(r * u.x * k, r * u.y - s, r * u.z);
    rotation = q * rotation;
}

void SphereWrappingUtils::UnwrapTransformAroundSphere(Vector3& position, Quaternion& rotation,
                                                      SphereSizeSettings sizeSettings) {
    const float s = sizeSettings.size;
    const float k = sizeSettings.xScale;
    if (MathUtils::IsAbout(s, 0.0f)) return;
    Vector3 p = position + Vector3(0.0f, s, 0.0f);
    // The wrap stretched x by k after placing the point at its distance from the centre.
    const float R = Vector3(p.x / k, p.y, p.z).magnitude();
    const float a = std::atan2(p.z, p.y) * MathUtils::Rad2Deg;
    // The path unwraps every frame: the half-angle sine and cosine serve the
    // turn back too whenever dz comes out as a itself.
    const float halfA = a * engine::Mathf::Deg2Rad * 0.5f;
    const float sinHalfA = std::sin(halfA);
    const float cosHalfA = std::cos(halfA);
    Vector3 p2 = UnitAxisRotation(Vector3::left, sinHalfA, cosHalfA) * p;
    const float dx = engine::Mathf::DeltaAngle(0.0f, std::atan2(p2.x / k, p2.y) * MathUtils::Rad2Deg);
    float dz = engine::Mathf::DeltaAngle(0.0f, a);
    if (dz < -90.0f) dz += 360.0f;
    // The turn the wrap applied (its sideways angle is dx itself), taken off
    // from the same side, so a rotated pose comes back as it was.
    const Quaternion qx =
        dz == a ? UnitAxisRotation(Vector3::right, sinHalfA, cosHalfA) : UnitAxisRotation(dz, Vector3::right);
    Quaternion q = qx * UnitAxisRotation(dx, Vector3::back);
    const float f = ArcDegreesPerUnit(s);
    position = Vector3(dx * k / f, R - s, dz / f);
    rotation = Quaternion::Inverse(q) * rotation;
}

}  // namespace vurn
