#pragma once
// Holds the wheel's visual parts, set on the wheel-visuals template.
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/render/ParticleSystem.h"
#include "judging/WheelShieldVisual.h"

namespace vurn {

// Holds the wheel's visual parts; it sits on the wheel-visuals template that
// the wheel instantiates at set-up, and every field is set there.
class WheelVisuals : public engine::MonoBehaviour {
public:
    // The two clip planes written to the wheel's materials.
    engine::Handle<engine::Transform> minClipTransform;
    engine::Handle<engine::Transform> maxClipTransform;
    engine::Handle<WheelShieldVisual> shieldVisuals;
    // Their state "WheelEdgeCycle" follows the drawn angle.
    engine::Handle<engine::Animation> minWedgeAnimation;
    engine::Handle<engine::Animation> maxWedgeAnimation;
    // Plays "GripWheelActive" or "GripWheelIdle"; shown only while a cursor-type input is in use.
    engine::Handle<engine::Animation> gripWheelAnimation;
    // Turned to the grip angle and to the drawn angle.
    engine::Handle<engine::Transform> innerGripRotation;
    engine::Handle<engine::Transform> outerGripRotation;
    // Not driven by the wheel.
    engine::Handle<engine::Transform> wheelGrabbedDecals;
    // Scratch particles per degree of movement, times 0.1.
    float scratchParticleRate = 100.0f;
    // Parent of the beat-hold particle systems.
    engine::Handle<engine::Transform> beatHoldParticleContainer;
    // Its layer "HEALTH" shows low health.
    engine::Handle<engine::Animator> damageAnimator;
    // Told of taps, holds and the spin colour, as the wedges are.
    std::vector<engine::Handle<engine::Animator>> wheelAnimators;
    engine::Handle<engine::ParticleSystem> scratchParticlesLeft;
    engine::Handle<engine::ParticleSystem> scratchParticlesRight;
    engine::Handle<engine::ParticleSystem> scratchParticlesMiddle;

    static void DescribeFields(engine::FieldList<WheelVisuals>& f);
};

namespace detail {
inline const engine::RegisterType<WheelVisuals, engine::MonoBehaviour> wheelVisualsRegistration{"vurn::WheelVisuals"};
} // namespace detail

} // namespace vurn
