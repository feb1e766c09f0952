#pragma once
// What the camera rig and the layer lighting pass ask of the portal effect
// between backgrounds, which is not built yet. Installed through
// engine::ProcessInstance; the base answers as if no portal were under way.

#include "engine/SeamRegistry.h"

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

struct PortalEffectState {
    bool doPortal = false;  // a portal transition is under way
    int mainTex = 0;        // the index of the main background
};

class IBackgroundEffect {
public:
    virtual ~IBackgroundEffect() = default;
    // Base: no transition; the main background is the manager's main layer (0 without one).
    virtual PortalEffectState GetPortalEffectState(BackgroundManager* manager, engine::Transform* rig);
    // The portal-effect component on the rig's object switched on or off; base: there is none.
    virtual void SetEnabledOn(engine::GameObject& /*rig*/, bool /*enabled*/) {}
    // The layer's sky material given the blend's sky and the lighting; base: nothing.
    virtual void ApplyToBackgroundMaterial(engine::Material* /*skybox*/, Background* /*background*/,
                                           const FacetedGroundSettingsBlendResult& /*blend*/,
                                           const LightingSettings& /*lighting*/) {}
};

inline const bool kBackgroundEffectSeam = engine::RegisterSeam<IBackgroundEffect>(
    "IBackgroundEffect", "world/camera/BackgroundEffectSeam.h", "the portal effect between backgrounds",
    "no portal transition: only the main background's camera renders, the sky material is not given the ground's sky");

} // namespace vurn
