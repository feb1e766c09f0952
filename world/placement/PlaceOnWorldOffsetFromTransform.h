#pragma once
// Follows a transform on the world sphere at an offset: the followed pose is
// unwrapped from the sphere, offset in the flat world and wrapped back.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "core/math/SphereSizeSettings.h"

namespace engine {
class Transform;
}

namespace vurn {

class PlaceOnWorldOffsetFromTransform : public engine::MonoBehaviour {
public:
    engine::Vector3 offset;
    engine::Handle<engine::Transform> followTransform;
    bool alignWithTransformX = false;
    bool defaultToWheel = false;

    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation = engine::Quaternion::identity;
    };
    // The placed world pose for a followed world pose; pure.
    static Pose PlacedPose(engine::Vector3 followPosition, engine::Quaternion followRotation, engine::Vector3 offset,
                           bool alignWithTransformX, SphereSizeSettings sphere);

protected:
    void LateUpdate() override;

private:
    engine::Transform* Followed() const;
};

} // namespace vurn
