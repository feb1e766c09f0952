#include "core/math/SphereWrappingUtils.h"

#include <cmath>

#include "core/math/MathUtils.h"

namespace vurn {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Degrees of arc per world unit on the sphere's surface.
float ArcDegreesPerUnit(float size) { return 180.0f / (size * MathUtils::PI); }

}  // namespace

void SphereWrappingUtils::WrapTransformAroundSphere(Vector3& position, Quaternion& rotation,
                                                    SphereSizeSettings sizeSettings) {
    const float s = sizeSettings.size;
    const float k = sizeSettings.xScale;
    if (MathUtils::IsAbout(s, 0.0f)) return;
    const float f = ArcDegreesPerUnit(s);
    Quaternion qx = Quaternion::AngleAxis(f * position.z, Vector3::right);
    Quaternion qz = Quaternion::AngleAxis((f * position.x) / k, Vector3::back);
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
    Vector3 p2 = Quaternion::AngleAxis(a, Vector3::left) * p;
    const float dx = engine::Mathf::DeltaAngle(0.0f, std::atan2(p2.x / k, p2.y) * MathUtils::Rad2Deg);
    float dz = engine::Mathf::DeltaAngle(0.0f, a);
    if (dz < -90.0f) dz += 360.0f;
    // The turn the wrap applied (its sideways angle is dx itself), taken off
    // from the same side, so a rotated pose comes back as it was.
    Quaternion q = Quaternion::AngleAxis(dz, Vector3::right) * Quaternion::AngleAxis(dx, Vector3::back);
    const float f = ArcDegreesPerUnit(s);
    position = Vector3(dx * k / f, R - s, dz / f);
    rotation = Quaternion::Inverse(q) * rotation;
}

}  // namespace vurn
