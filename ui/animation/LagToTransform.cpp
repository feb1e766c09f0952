// LagToTransform: the fixed-step spring and the interpolated pose it shows.
#include "ui/animation/LagToTransform.h"

#include <cmath>

#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace vurn {

namespace {
// Follows a target with a damped spring that advances in steps of fixed length, so the motion does
// not depend on the frame rate. Update turns scaled time into step progress, UpdateInternal runs
// the whole steps that are due, and the transform shows a blend of the last two step poses. The
// pose written last is remembered, so that a move made by other code can be told from the
// component's own.
constexpr float StepLength = 1.0f / LagToTransform::StepsPerSecond;
}

void LagToTransform::Start() {
    engine::Transform* own = transform();
    // A separate object keeps the starting pose, as the target to return to when no
    // DesiredTransform is set.
    engine::GameObject* holder = engine::GameObject::Create("Default Transform");
    if (holder) {
        holder->SetHideFlags(engine::HideFlags::HideAndDontSave);
        engine::Transform* pose = holder->transform();
        pose->SetPositionAndRotation(own->position(), own->rotation());
        pose->SetLocalScale(own->localScale());
        defaultTransform = pose;
    }
    ClearVelocities();
}

void LagToTransform::ClearVelocities() {
    m_positionVel = engine::Vector3::zero;
    m_angularVelocity = engine::Vector3::zero;
    frameProgress = 0.0f;
    const engine::Vector3 position = transform()->position();
    const engine::Quaternion rotation = transform()->rotation();
    // With all three poses equal there is nothing to blend, and the next update sees no outside
    // move.
    m_prevPosition = m_currPosition = m_lastSetPosition = position;
    m_prevRotation = m_currRotation = m_lastSetRotation = rotation;
}

void LagToTransform::Update() { UpdateInternal(Time::deltaTime() * dtMultiplier); }

void LagToTransform::InstantUpdate() {
    // A progress of 1 makes one step due without any time passing, and the raised count makes that
    // step a jump, which uses the count up again.
    frameProgress = 1.0f;
    ++setToFinalForNextNFrames;
    UpdateInternal(0.0f);
}

void LagToTransform::TakeOverOutsideMoves() {
    engine::Transform* own = transform();
    const engine::Vector3 moved = own->position() - m_lastSetPosition;
    if (moved != engine::Vector3::zero) {
        // Both step poses shift alike, so the blend and the velocity carry on: last set at x 3 and
        // found at 5, each moves by 2.
        m_prevPosition += moved;
        m_currPosition += moved;
    }
    const engine::Quaternion rotation = own->rotation();
    if (rotation != m_lastSetRotation) {
        // The turn is taken in local axes, so last set times turned gives the rotation found; the
        // step rotations are therefore multiplied on the right.
        const engine::Quaternion turned = engine::Quaternion::Inverse(m_lastSetRotation) * rotation;
        m_prevRotation = m_prevRotation * turned;
        m_currRotation = m_currRotation * turned;
    }
}

void LagToTransform::FindTarget(engine::Vector3& position, engine::Quaternion& rotation, bool& instant) {
    // A callback decides the target alone: mode, muteRotation and RotationOffset are not applied
    // to its result.
    if (callback) {
        rotation = transform()->rotation();
        callback(*this, position, rotation, instant);
        return;
    }
    engine::Transform* target = DesiredTransform ? DesiredTransform.Get() : defaultTransform.Get();
    position = target ? target->position() : m_currPosition;
    switch (mode) {
        case Mode::PositionAndRotation: rotation = target ? target->rotation() : m_currRotation; break;
        case Mode::PositionOnly: rotation = engine::Quaternion::identity; break;
        case Mode::PositionAndLookAt:
            // The view direction starts at the target position, not at the lagging one.
            rotation = DesiredLookAt
                           ? engine::Quaternion::LookRotation(DesiredLookAt->position() + LookAtOffset - position,
                                                              engine::Vector3::up)
                           : engine::Quaternion::identity;
            break;
    }
    // A muteRotation of 0 keeps the rotation and 1 removes it; the offset comes after and is never
    // muted.
    rotation = engine::Quaternion::Slerp(rotation, engine::Quaternion::identity, muteRotation);
    rotation = RotationOffset * rotation;
}

void LagToTransform::Spring(engine::Vector3 targetPosition, engine::Quaternion targetRotation) {
    const float strength = StepLength * (m_acceleration * 0.5f);
    // The root spreads the drag over two steps: with m_drag at 0.25 each step keeps half the
    // velocity. A value of 1 loses none.
    const float kept = std::sqrt(m_drag);
    m_positionVel += (targetPosition - m_currPosition) * strength;
    m_positionVel *= kept;
    // Velocity is in units per step, so no step length is applied here.
    m_currPosition += m_positionVel;

    const engine::Vector3 torque = MathUtils::TorqueVectorFromToRotation(m_currRotation, targetRotation);
    m_angularVelocity += torque * strength;
    m_angularVelocity *= kept;
    const float degrees = m_angularVelocity.magnitude();
    // Without a turn there is no axis, and the division would be by zero.
    if (degrees > 0.0f)
        m_currRotation = m_currRotation * engine::Quaternion::AngleAxis(degrees, m_angularVelocity / degrees);
}

void LagToTransform::UpdateInternal(float timePassed) {
    // The callback may destroy this component; the handle shows that before any member is touched
    // again.
    engine::Handle<LagToTransform> self(this);
    frameProgress += timePassed * StepsPerSecond;
    TakeOverOutsideMoves();

    // A progress of 2.4 runs two steps and leaves 0.4, which then shows the pose 40% of the way
    // between the last two.
    while (frameProgress >= 1.0f) {
        m_prevPosition = m_currPosition;
        m_prevRotation = m_currRotation;
        frameProgress -= 1.0f;

        engine::Vector3 targetPosition = m_currPosition;
        engine::Quaternion targetRotation = m_currRotation;
        bool instant = false;
        FindTarget(targetPosition, targetRotation, instant);
        if (!self) return;

        bool jump = instant;
        if (setToFinalForNextNFrames > 0) {
            // Spent per step, not per frame: a frame with no step due uses none, and a jump ends
            // the loop, so a call uses one at most.
            --setToFinalForNextNFrames;
            jump = true;
        }
        if (jump) {
            m_prevPosition = m_currPosition = targetPosition;
            m_prevRotation = m_currRotation = targetRotation;
            m_positionVel = engine::Vector3::zero;
            m_angularVelocity = engine::Vector3::zero;
            // Time left over is dropped, as both poses already stand at the target.
            frameProgress = 0.0f;
            break;
        }
        Spring(targetPosition, targetRotation);
    }

    const engine::Vector3 position =
        engine::Vector3::Lerp(m_prevPosition, m_currPosition, engine::Mathf::Clamp01(frameProgress));
    const engine::Quaternion rotation = engine::Quaternion::Slerp(m_prevRotation, m_currRotation, frameProgress);
    transform()->SetPositionAndRotation(position, rotation);
    // Must match what was just written, or the next call would take the difference for an outside
    // move.
    m_lastSetPosition = position;
    m_lastSetRotation = rotation;
    // Raised last so listeners find the new pose, and also on frames that ran no step.
    onTransformChanged.Raise();
}

// Velocities and step poses are not listed; Start sets them afresh from the transform.
void LagToTransform::DescribeFields(engine::FieldList<LagToTransform>& f) {
    f.Add("mode", &LagToTransform::mode);
    f.Add("DesiredTransform", &LagToTransform::DesiredTransform);
    f.Add("DesiredLookAt", &LagToTransform::DesiredLookAt);
    f.Add("LookAtOffset", &LagToTransform::LookAtOffset);
    f.Add("RotationOffset", &LagToTransform::RotationOffset);
    f.Add("muteRotation", &LagToTransform::muteRotation);
    f.Add("dtMultiplier", &LagToTransform::dtMultiplier);
    f.Add("m_drag", &LagToTransform::m_drag);
    f.Add("m_acceleration", &LagToTransform::m_acceleration);
    f.Add("setToFinalForNextNFrames", &LagToTransform::setToFinalForNextNFrames);
}

} // namespace vurn
