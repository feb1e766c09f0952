// The portal effect's answers to the rig and the lighting pass.
#include "world/camera/BackgroundEffectSeam.h"

#include "engine/scene/GameObject.h"
#include "world/portal/BackgroundEffect.h"

namespace vurn {

// Supplies the default answers by passing each question on to BackgroundEffect. The methods are
// virtual, so an installed IBackgroundEffect can replace them one by one.
PortalEffectState IBackgroundEffect::GetPortalEffectState(BackgroundManager* manager, engine::Transform* rig) {
    return BackgroundEffect::GetPortalEffectState(manager, rig);
}

// The component is looked up on each call, so one added to or removed from the rig later is
// respected.
void IBackgroundEffect::SetEnabledOn(engine::GameObject& rig, bool enabled) {
    if (BackgroundEffect* effect = rig.GetComponent<BackgroundEffect>()) effect->SetEnabled(enabled);
}

void IBackgroundEffect::ApplyToBackgroundMaterial(engine::Material* skybox, Background* background,
                                                  const FacetedGroundSettingsBlendResult& blend,
                                                  const LightingSettings& lighting) {
    BackgroundEffect::ApplyToBackgroundMaterial(skybox, background, blend, lighting);
}

} // namespace vurn
