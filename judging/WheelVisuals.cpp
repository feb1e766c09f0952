// The stored fields of the wheel's visuals and shield.
#include "judging/WheelVisuals.h"

#include "engine/content/JsonTraits.h"

namespace vurn {

// Ties each stored field name to a member by pointer, for the wheel's visuals and then for its
// shield. The strings are the keys of the stored data, so a member can be renamed freely while its
// string must stay as stored.
void WheelVisuals::DescribeFields(engine::FieldList<WheelVisuals>& f) {
    f.Add("minClipTransform", &WheelVisuals::minClipTransform);
    f.Add("maxClipTransform", &WheelVisuals::maxClipTransform);
    f.Add("shieldVisuals", &WheelVisuals::shieldVisuals);
    f.Add("minWedgeAnimation", &WheelVisuals::minWedgeAnimation);
    f.Add("maxWedgeAnimation", &WheelVisuals::maxWedgeAnimation);
    f.Add("gripWheelAnimation", &WheelVisuals::gripWheelAnimation);
    f.Add("innerGripRotation", &WheelVisuals::innerGripRotation);
    f.Add("outerGripRotation", &WheelVisuals::outerGripRotation);
    f.Add("wheelGrabbedDecals", &WheelVisuals::wheelGrabbedDecals);
    // The one plain number in this list; the rest are handles or a list of handles.
    f.Add("scratchParticleRate", &WheelVisuals::scratchParticleRate);
    f.Add("beatHoldParticleContainer", &WheelVisuals::beatHoldParticleContainer);
    f.Add("damageAnimator", &WheelVisuals::damageAnimator);
    f.Add("wheelAnimators", &WheelVisuals::wheelAnimators);
    // From here on key and member differ: scratchParticleSystemLeft fills scratchParticlesLeft.
    f.Add("scratchParticleSystemLeft", &WheelVisuals::scratchParticlesLeft);
    f.Add("scratchParticleSystemRight", &WheelVisuals::scratchParticlesRight);
    f.Add("scratchParticleSystemMiddle", &WheelVisuals::scratchParticlesMiddle);
}

} // namespace vurn

namespace vurn {

// The shield is a type of its own, reached through the shieldVisuals handle, so it lists its
// fields separately.
void WheelShieldVisual::DescribeFields(engine::FieldList<WheelShieldVisual>& f) {
    f.Add("inAmount", &WheelShieldVisual::inAmount);
    f.Add("animator", &WheelShieldVisual::animator);
}

} // namespace vurn
