#pragma once
// A spring-damped follower: the object trails a target transform, simulated
// at a fixed 120 steps per second and shown interpolated between the last two
// steps, so it moves the same at any frame rate.

#include <cstdint>
#include <functional>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class Transform;
}

namespace vurn {

class LagToTransform : public engine::MonoBehaviour {
public:
    static constexpr float StepsPerSecond = 120.0f;

    enum class Mode : std::int32_t {
        PositionAndRotation = 0,
        // The target rotation is identity.
        PositionOnly = 1,
        // The target rotation looks at DesiredLookAt.
        PositionAndLookAt = 2,
    };

    // Supplies the target in place of DesiredTransform: fills in the position,
    // may change the rotation (it starts as the transform's own) and may ask
    // for a jump to the target.
    using DesiredTransformsCallback =
        std::function<void(LagToTransform& lagger, engine::Vector3& position, engine::Quaternion& rotation,
                           bool& instantThisFrame)>;

    // Raised after every update that wrote the transform.
    engine::Event<> onTransformChanged;
    DesiredTransformsCallback callback;
    Mode mode = Mode::PositionAndRotation;
    // The target; defaultTransform when missing.
    engine::Handle<engine::Transform> DesiredTransform;
    engine::Handle<engine::Transform> DesiredLookAt;
    engine::Vector3 LookAtOffset;
    engine::Quaternion RotationOffset = engine::Quaternion::identity;
    // 0..1: how far the target rotation is blended towards identity.
    float muteRotation = 0.0f;
    float dtMultiplier = 1.0f;
    // Velocity kept per 1/60 s; a step keeps its square root.
    float m_drag = 0.9f;
    float m_acceleration = 1.0f;
    // The next this-many steps jump straight to the target, so objects start in place.
    int setToFinalForNextNFrames = 10;
    // Holds the starting pose, made when the component starts.
    engine::Handle<engine::Transform> defaultTransform;

    // Units per step, and axis times degrees per step.
    engine::Vector3 m_positionVel;
    engine::Vector3 m_angularVelocity;
    // The last two simulated poses; the shown pose lies between them.
    engine::Vector3 m_prevPosition;
    engine::Vector3 m_currPosition;
    engine::Quaternion m_prevRotation = engine::Quaternion::identity;
    engine::Quaternion m_currRotation = engine::Quaternion::identity;
    // The pose last written to the transform.
    engine::Vector3 m_lastSetPosition;
    engine::Quaternion m_lastSetRotation = engine::Quaternion::identity;
    // Steps owed and not yet run.
    float frameProgress = 0.0f;

    engine::Vector3 currPosition() const { return m_currPosition; }

    // Velocities zero, nothing owed, every pose the transform's own.
    void ClearVelocities();
    void UpdateInternal(float timePassed);
    // Jumps to the target at once.
    void InstantUpdate();

    static void DescribeFields(engine::FieldList<LagToTransform>& f);

protected:
    void Start() override;
    void Update() override;

private:
    void TakeOverOutsideMoves();
    void FindTarget(engine::Vector3& position, engine::Quaternion& rotation, bool& instant);
    void Spring(engine::Vector3 targetPosition, engine::Quaternion targetRotation);
};

namespace detail {
inline const engine::RegisterType<LagToTransform, engine::MonoBehaviour> lagToTransformRegistration{
    "vurn::LagToTransform"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::LagToTransform::Mode> {
    using E = vurn::LagToTransform::Mode;
    static constexpr EnumEntry<E> table[] = {
        {E::PositionAndRotation, "PositionAndRotation"},
        {E::PositionOnly, "PositionOnly"},
        {E::PositionAndLookAt, "PositionAndLookAt"},
    };
};
