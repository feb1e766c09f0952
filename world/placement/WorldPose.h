#pragma once
// Setting a transform's world pose together with its world scale.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace vurn {

// The local scale is the world scale over the parent's (a parent scale of 0 keeps that axis at 1).
inline void SetWorldPoseWithScale(engine::Transform& transform, engine::Vector3 position, engine::Quaternion rotation,
                                  engine::Vector3 scale) {
    transform.SetPositionAndRotation(position, rotation);
    engine::Vector3 parentScale(1, 1, 1);
    if (engine::Transform* parent = transform.parent()) parentScale = parent->lossyScale();
    auto over = [](float value, float by) { return by != 0.0f ? value / by : 1.0f; };
    transform.SetLocalScale(engine::Vector3(over(scale.x, parentScale.x), over(scale.y, parentScale.y),
                                            over(scale.z, parentScale.z)));
}

} // namespace vurn
