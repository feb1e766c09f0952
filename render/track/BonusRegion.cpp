// BonusRegion: the bonus marker's place, size and intensity.
#include "render/track/BonusRegion.h"

#include "engine/content/Json.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/RectTransform.h"

namespace vurn {

// Passes the marker's place, length and intensity on to a rect, particle shapes and an animator.
// Each setter looks its handles up at the call and skips those that are empty, so a partly filled
// region still works.
void BonusRegion::SetPosition(float positionOnTrack) {
    // Replaces the whole local position, so x and z become 0.
    if (engine::RectTransform* rect = bonusRect.Get()) rect->SetLocalPosition(engine::Vector3::up * positionOnTrack);
}

void BonusRegion::SetSize(float size) {
    if (engine::RectTransform* rect = bonusRect.Get()) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size);
    for (const engine::Handle<engine::ParticleSystem>& system : particleSystems)
        if (engine::ParticleSystem* p = system.Get()) p->shape.scale.y = size;
}

void BonusRegion::SetIntensity(float intensity) {
    engine::Animator* animator = bonusAnimator.Get();
    if (!animator) return;
    animator->SetFloat(IntensityHash, intensity);
    // Set on every call, so dropping from 1 to 0.99 clears the flag again.
    animator->SetBool(IsFinishedHash, intensity >= 1.0f);
}

void BonusRegion::DescribeFields(engine::FieldList<BonusRegion>& f) {
    f.Add("bonusRect", &BonusRegion::bonusRect);
    f.Add("bonusAnimator", &BonusRegion::bonusAnimator);
    f.Add("particleSystems", &BonusRegion::particleSystems);
}

} // namespace vurn
