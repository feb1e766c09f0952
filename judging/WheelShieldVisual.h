#pragma once
// The wheel's shield, shown while the player has a shield or it fades.
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

// The wheel's shield. Shown while the player has a shield or it is still
// fading (inAmount above 0); the wheel resets it when a play starts.
class WheelShieldVisual : public engine::MonoBehaviour {
public:
    // 0..1.
    float inAmount = 0.0f;
    // Told "HasShield" and "IsInvincible".
    engine::Handle<engine::Animator> animator;

    static void DescribeFields(engine::FieldList<WheelShieldVisual>& f);
};

namespace detail {
inline const engine::RegisterType<WheelShieldVisual, engine::MonoBehaviour> wheelShieldVisualRegistration{
    "vurn::WheelShieldVisual"};
} // namespace detail

} // namespace vurn
