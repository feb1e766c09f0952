#pragma once
// The sky of the track camera and the portal between backgrounds: which layer's
// texture is the main sky, when the next background shows through a plane on
// the track, the per-camera sky materials, and each layer's own sky material.

#include <span>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "world/camera/BackgroundEffectSeam.h"
#include "render/effects/ShaderAsMaterial.h"

namespace engine {
class Camera;
class Material;
class Transform;
}

namespace vurn {

class Background;
struct BackgroundAtTime;
class BackgroundManager;
class SplineTrackData;
struct FacetedGroundSettingsBlendResult;
struct LightingSettings;

class BackgroundEffect : public engine::MonoBehaviour {
public:
    using PortalEffectState = vurn::PortalEffectState;

    struct ShaderHashes {
        static int _Cube();
        static int _CubeB();
        static int _CubeColor();
        static int _CubeColorB();
        static int _LerpToBAmount();
    };

    // What the portal state is computed from, gathered from the manager and the rig.
    struct PortalInputs {
        std::span<const BackgroundAtTime> entries;  // the chart's backgrounds
        int index = 0;                              // the chart's entry for the time
        float time = 0.0f;
        bool multipleBackgroundsActive = false;
        bool itemSelectActive = false;
        SplineTrackData* spline = nullptr;
        engine::Vector3 cameraPosition;
    };

    // Off turns the sky distance field (and with it the per-camera skies) off.
    static inline bool EnableSkyDistanceField = true;

    ShaderAsMaterial mainCameraSkyboxMaterial;
    ShaderAsMaterial portalSkyboxMaterial;
    bool didRegister = false;
    int backgroundTextureID;
    int backgroundTexture2ID;
    int portalPlaneID;
    int portalCenterPointID;
    int portalPropertiesID;

    BackgroundEffect();

    static PortalEffectState GetPortalEffectState(BackgroundManager* manager, const engine::Transform* mainCameraTransform);
    static PortalEffectState GetPortalEffectState(const PortalInputs& in);
    void OnWillRender(engine::Camera* renderCamera);
    static void ApplyToBackgroundMaterial(engine::Material* material, Background* background,
                                          const FacetedGroundSettingsBlendResult& visualBlend,
                                          const LightingSettings& lightingSettings);

    static void DescribeFields(engine::FieldList<BackgroundEffect>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTrackCameraSky(engine::Camera& camera);

    engine::EventSubscription m_willRender;
};

namespace detail {
inline const engine::RegisterType<BackgroundEffect, engine::MonoBehaviour> backgroundEffectType{
    "vurn::BackgroundEffect"};
} // namespace detail

} // namespace vurn
