// OrientedPoint and OrientedScaledPoint: transforms, blends, comparisons and wrapping around a sphere.
#include "chart/OrientedPoint.h"

#include "core/math/MathUtils.h"
#include "core/math/SphereWrappingUtils.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Transform.h"

namespace vurn {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

// A size of about 0 means the world is flat. Both wrapping methods then hand the pose back
// unchanged and never call the sphere helpers.
bool NoSphere(SphereSizeSettings settings) { return MathUtils::IsAbout(settings.size, 0.0f); }

float Length(Vector4 v) { return v.magnitude(); }

}  // namespace

OrientedPoint::OrientedPoint(const engine::Transform* transform) {
    if (!transform) return;
    position = transform->position();
    rotation = transform->rotation();
}

Matrix4x4 OrientedPoint::transform() const { return Matrix4x4::TRS(position, rotation, Vector3(1.0f, 1.0f, 1.0f)); }

OrientedPoint OrientedPoint::WorldToLocalForTransform(const engine::Transform* transform) const {
    if (!transform) return *this;
    // The position goes through the full inverse, scale included, while the rotation is turned
    // back by the transform's rotation alone.
    return OrientedPoint(transform->InverseTransformPoint(position), Quaternion::Inverse(transform->rotation()) * rotation);
}

OrientedPoint OrientedPoint::Lerp(const OrientedPoint& a, const OrientedPoint& b, float t) {
    // Position is blended linearly, so t beyond 1 runs past b: from x 0 to x 10, t 1.5 gives 15.
    // The rotation turns along the arc between the two.
    return OrientedPoint(a.position + (b.position - a.position) * t, Quaternion::Slerp(a.rotation, b.rotation, t));
}

bool OrientedPoint::IsAbout(const OrientedPoint& other) const {
    return MathUtils::IsAbout(position, other.position) && MathUtils::IsAbout(rotation, other.rotation);
}

bool OrientedPoint::IsAboutDisregardingZ(const OrientedPoint& other) const {
    // Only the position's z is left out; the rotation must still match in full.
    return MathUtils::IsAbout(position.x, other.position.x) && MathUtils::IsAbout(position.y, other.position.y) &&
           MathUtils::IsAbout(rotation, other.rotation);
}

OrientedPoint OrientedPoint::WrappedAroundSphere(SphereSizeSettings settings) const {
    if (NoSphere(settings)) return *this;
    OrientedPoint wrapped = *this;
    // The helper rewrites position and rotation in place, so it works on a copy and this pose
    // stays as it was.
    SphereWrappingUtils::WrapTransformAroundSphere(wrapped.position, wrapped.rotation, settings);
    return wrapped;
}

OrientedPoint OrientedPoint::UnwrappedAroundSphere(SphereSizeSettings settings) const {
    if (NoSphere(settings)) return *this;
    OrientedPoint unwrapped = *this;
    SphereWrappingUtils::UnwrapTransformAroundSphere(unwrapped.position, unwrapped.rotation, settings);
    return unwrapped;
}

Matrix4x4 OrientedScaledPoint::transform() const {
    // Unlike OrientedPoint::transform, which passes its rotation on as it is, this one replaces an
    // invalid rotation first.
    return Matrix4x4::TRS(point.position, MathUtils::ValidOrIdentity(point.rotation), scale);
}

// Columns 0 to 2 are the rotated axes times their scales and column 3 is the translation. The
// rotation is rebuilt from forward and up, so any skew in the matrix is lost.
void OrientedScaledPoint::transform(const Matrix4x4& matrix) {
    const Vector4 right = matrix.GetColumn(0);
    const Vector4 up = matrix.GetColumn(1);
    const Vector4 forward = matrix.GetColumn(2);
    const Vector4 translation = matrix.GetColumn(3);
    point.position = Vector3(translation.x, translation.y, translation.z);
    point.rotation = Quaternion::LookRotation(Vector3(forward.x, forward.y, forward.z), Vector3(up.x, up.y, up.z));
    scale = Vector3(Length(right), Length(up), Length(forward));
    // Column lengths cannot be negative, so a mirror shows only in the determinant's sign. It
    // always lands on x: a matrix scaled (1, -1, 1) comes out as a half turn about z with scale
    // (-1, 1, 1), which is the same matrix.
    if (matrix.determinant() < 0.0f) scale.x = -scale.x;
}

OrientedScaledPoint OrientedScaledPoint::TransformPoint(const OrientedScaledPoint& localPoint) const {
    // With a quarter turn about z and scale (2, 3, 1), a local offset (1, 0, 0) first becomes (0,
    // 1, 0) and then (0, 3, 0).
    const Vector3 offset = Vector3::Scale(point.rotation * localPoint.point.position, scale);
    return OrientedScaledPoint(OrientedPoint(point.position + offset, point.rotation * localPoint.point.rotation),
                               Vector3::Scale(scale, localPoint.scale));
}

OrientedScaledPoint OrientedScaledPoint::InverseTransformPoint(const OrientedScaledPoint& otherPoint) const {
    OrientedScaledPoint local;
    // Works through matrices and decomposes the product. This pose needs a nonzero scale on all
    // three axes, or its matrix has no inverse.
    local.transform(transform().inverse() * otherPoint.transform());
    return local;
}

bool OrientedScaledPoint::IsAbout(const OrientedScaledPoint& other) const {
    return point.IsAbout(other.point) && MathUtils::IsAbout(scale, other.scale);
}

bool OrientedScaledPoint::IsAboutDisregardingZ(const OrientedScaledPoint& other) const {
    return point.IsAboutDisregardingZ(other.point) && MathUtils::IsAbout(scale, other.scale);
}

}  // namespace vurn
