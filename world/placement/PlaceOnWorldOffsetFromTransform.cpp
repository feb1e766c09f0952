// Placement at an offset from a followed transform on the world sphere.
#include "world/placement/PlaceOnWorldOffsetFromTransform.h"

#include "core/math/SphereWrappingUtils.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "judging/Wheel.h"
#include "play/Track.h"
#include "world/WorldEffectsServices.h"
#include "world/placement/WorldPose.h"

namespace vurn {

// Places the object at an offset from another transform, measured in the flat, unwrapped world. On
// each late update Followed picks the source, PlacedPose works out the pose, and
// SetWorldPoseWithScale writes it together with the source's world scale.
PlaceOnWorldOffsetFromTransform::Pose PlaceOnWorldOffsetFromTransform::PlacedPose(
    engine::Vector3 followPosition, engine::Quaternion followRotation, engine::Vector3 offset,
    bool alignWithTransformX, SphereSizeSettings sphere) {
    SphereWrappingUtils::UnwrapTransformAroundSphere(followPosition, followRotation, sphere);
    Pose pose;
    // The followed height is dropped, and so is its x unless alignWithTransformX is set. An
    // unwrapped (2, 1, 30) with offset (1, 0.5, 10) gives (1, 0.5, 40), or x = 3 when aligned.
    pose.position = engine::Vector3((alignWithTransformX ? followPosition.x : 0.0f) + offset.x, offset.y,
                                    followPosition.z + offset.z);
    // The rotation goes in as identity, so the followed object's own rotation does not carry over
    // to the placed one.
    SphereWrappingUtils::WrapTransformAroundSphere(pose.position, pose.rotation, sphere);
    return pose;
}

// An explicit followTransform wins, then the main wheel if asked for, then the current camera. A
// missing track or wheel falls through to the camera.
engine::Transform* PlaceOnWorldOffsetFromTransform::Followed() const {
    if (followTransform) return followTransform.Get();
    if (defaultToWheel)
        if (Track* track = Track::Instance(); track && track->mainWheel) return track->mainWheel->transform();
    if (engine::Camera* camera = engine::ProcessInstance<IWorldEffectsServices>::GetOrBase().CurrentCamera())
        return camera->transform();
    return nullptr;
}

void PlaceOnWorldOffsetFromTransform::LateUpdate() {
    // These defaults are used when there is nothing to follow; the object is still placed, not
    // left where it was.
    engine::Vector3 position, scale(1, 1, 1);
    engine::Quaternion rotation = engine::Quaternion::identity;
    if (engine::Transform* followed = Followed()) {
        position = followed->position();
        rotation = followed->rotation();
        scale = followed->lossyScale();
    }
    const SphereSizeSettings sphere = engine::ProcessInstance<IWorldEffectsServices>::GetOrBase().SphereOf(*this);
    const Pose pose = PlacedPose(position, rotation, offset, alignWithTransformX, sphere);
    SetWorldPoseWithScale(*transform(), pose.position, pose.rotation, scale);
}

void PlaceOnWorldOffsetFromTransform::DescribeFields(engine::FieldList<PlaceOnWorldOffsetFromTransform>& f) {
    f.Add("offset", &PlaceOnWorldOffsetFromTransform::offset);
    f.Add("followTransform", &PlaceOnWorldOffsetFromTransform::followTransform);
    f.Add("alignWithTransformX", &PlaceOnWorldOffsetFromTransform::alignWithTransformX);
    f.Add("defaultToWheel", &PlaceOnWorldOffsetFromTransform::defaultToWheel);
}

} // namespace vurn
