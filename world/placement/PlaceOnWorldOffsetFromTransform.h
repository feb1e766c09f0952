#pragma once
// Follows a transform on the world sphere at an offset: the followed pose is
// unwrapped from the sphere, offset in the flat world and wrapped back.

#include "core/math/SphereSizeSettings.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace vurn {

class PlaceOnWorldOffsetFromTransform : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<PlaceOnWorldOffsetFromTransform>& f);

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

namespace detail {
inline const engine::RegisterType<PlaceOnWorldOffsetFromTransform, engine::MonoBehaviour> placeOnWorldOffsetFromTransformType{"vurn::PlaceOnWorldOffsetFromTransform"};
} // namespace detail

} // namespace vurn
