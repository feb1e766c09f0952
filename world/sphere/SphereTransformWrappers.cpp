// Another object put on the sphere at this one's place, and a turn by unwrapped distance.
#include "world/sphere/SphereTransformWrappers.h"

#include "chart/SplineTractDataHelper.h"
#include "core/math/SphereWrappingUtils.h"
#include "engine/content/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "world/background/BackgroundManager.h"

namespace vurn {

// Two per-frame helpers that run in LateUpdate. One reads its own transform as a flat track pose
// and writes the wrapped pose to another object, staying where it is; the other goes the opposite
// way, unwrapping its own position to get a distance and turning itself by it. Both compute from
// the current pose each frame, so nothing accumulates.
void WrapOtherTransformAroundSphere::LateUpdate() {
    engine::Transform* other = otherTransform.Get();
    if (!other) return;
    const OrientedScaledPoint own = SplineTractDataHelper::GetWorldOrientedPoint(transform());
    SplineTractDataHelper::SetWorldOrientedPoint(other, own.WrappedAroundSphere(GetSphereSizeSettings()));
    if (matchLocalScale) other->SetLocalScale(transform()->localScale());
}

void WrapOtherTransformAroundSphere::DescribeFields(engine::FieldList<WrapOtherTransformAroundSphere>& f) {
    f.Add("otherTransform", &WrapOtherTransformAroundSphere::otherTransform);
    f.Add("matchLocalScale", &WrapOtherTransformAroundSphere::matchLocalScale);
}

// With 20 units per rotation, a distance of 5 gives 90 degrees and 50 gives 900, which looks like
// 180. A distance of 0 per rotation means no turn and avoids the division.
float RotateBasedOnSpherePosition::AngleFor(float unwrappedZ, float distancePerRotation) {
    return distancePerRotation == 0.0f ? 0.0f : unwrappedZ / distancePerRotation * 360.0f;
}

void RotateBasedOnSpherePosition::LateUpdate() {
    // Local copies: the unwrap changes them in place, and only position.z is used afterwards, so
    // the object does not move.
    engine::Vector3 position = transform()->position();
    engine::Quaternion rotation = engine::Quaternion::identity;
    const SphereSizeSettings sphere = BackgroundManager::CurrentSphereSizeSettings();
    // In a flat world the position's z already is the distance along the track.
    if (sphere.DoWrap()) SphereWrappingUtils::UnwrapTransformAroundSphere(position, rotation, sphere);
    // Replaces the whole local rotation, so a tilt authored on this object is lost; put it on a
    // parent or child.
    transform()->SetLocalRotation(
        engine::Quaternion::AngleAxis(AngleFor(position.z, distancePerRotation), engine::Vector3::up));
}

void RotateBasedOnSpherePosition::DescribeFields(engine::FieldList<RotateBasedOnSpherePosition>& f) {
    f.Add("distancePerRotation", &RotateBasedOnSpherePosition::distancePerRotation);
}

} // namespace vurn
