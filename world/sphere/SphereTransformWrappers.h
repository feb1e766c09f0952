#pragma once
// Two small sphere helpers: one puts another object at this object's wrapped
// place each frame, the other turns an object about its up axis by its
// distance along the unwrapped track.

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "world/background/BackgroundBehaviour.h"

namespace engine {
class Transform;
}

namespace vurn {

class WrapOtherTransformAroundSphere : public BackgroundBehaviour {
public:
    engine::Handle<engine::Transform> otherTransform;
    bool matchLocalScale = true;

    static void DescribeFields(engine::FieldList<WrapOtherTransformAroundSphere>& f);

protected:
    void LateUpdate() override;
};

class RotateBasedOnSpherePosition : public engine::MonoBehaviour {
public:
    float distancePerRotation = 0.0f;

    // Degrees about up for an unwrapped distance along the track.
    static float AngleFor(float unwrappedZ, float distancePerRotation);

    static void DescribeFields(engine::FieldList<RotateBasedOnSpherePosition>& f);

protected:
    void LateUpdate() override;
};

namespace detail {
inline const engine::RegisterType<WrapOtherTransformAroundSphere, BackgroundBehaviour> wrapOtherTransformType{
    "vurn::WrapOtherTransformAroundSphere"};
inline const engine::RegisterType<RotateBasedOnSpherePosition, engine::MonoBehaviour> rotateBasedOnSpherePositionType{
    "vurn::RotateBasedOnSpherePosition"};
} // namespace detail

} // namespace vurn
