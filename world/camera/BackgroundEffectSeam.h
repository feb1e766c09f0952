#pragma once
// What the camera rig and the layer lighting pass ask of the portal effect
// between backgrounds. Reached through engine::ProcessInstance<IBackgroundEffect>
// ::GetOrBase(): the base answers are the portal effect itself (BackgroundEffect);
// tests install a scripted one.

#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}

namespace vurn {

class Background;
class BackgroundManager;
struct FacetedGroundSettingsBlendResult;
struct LightingSettings;

// The portal between the current and the next background in one frame.
struct PortalEffectState {
    bool doPortal = false;  // draw the portal
    int mainTex = 0;        // chart background index whose layer texture is the main sky (parity picks the layer)
    engine::Plane plane;    // the portal plane
    engine::Vector3 center; // the path point at the next background's start
    float alpha = 0.0f;     // fade-in
    float forceSecondAmount = 0.0f;  // how far the view has switched to the next background
    float size = 1.5f;
    float warpedness = 0.0f;
};

class IBackgroundEffect {
public:
    virtual ~IBackgroundEffect() = default;
    // Base: BackgroundEffect::GetPortalEffectState.
    virtual PortalEffectState GetPortalEffectState(BackgroundManager* manager, engine::Transform* rig);
    // The portal-effect component on the rig's object switched on or off (nothing without one).
    virtual void SetEnabledOn(engine::GameObject& rig, bool enabled);
    // Base: BackgroundEffect::ApplyToBackgroundMaterial.
    virtual void ApplyToBackgroundMaterial(engine::Material* skybox, Background* background,
                                           const FacetedGroundSettingsBlendResult& blend,
                                           const LightingSettings& lighting);
};

} // namespace vurn
