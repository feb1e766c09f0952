// The portal state, the per-camera skies and the layers' sky materials.
#include "world/portal/BackgroundEffect.h"

#include <vector>

#include "chart/BackgroundAtTime.h"
#include "chart/FacetedGroundSettings.h"
#include "chart/LightingSettings.h"
#include "chart/PlayableTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "core/math/MathUtils.h"
#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundManager.h"
#include "world/background/BackgroundSeams.h"
#include "world/camera/MainCamera.h"
#include "world/lighting/BackgroundLayerLighting.h"

namespace vurn {

namespace {

using engine::Mathf;

// The portal fades in over [T - 3, T - 2.5]; the switch happens within [-1.5, -1] of the plane.
constexpr float kFadeStart = 3.0f;
// Both fade values count back from the switch time T, so the larger one comes first.
constexpr float kFadeEnd = 2.5f;
constexpr float kFullSize = 1.5f;
// An entry becomes the target during the last 10 s of the one before it, and stays so for the
// first 5 s of its own time.
constexpr float kTargetBeforeEnd = 10.0f;
constexpr float kTargetAfterStart = 5.0f;

// Clamped linear map of v from [a, b] onto [0, 1]; b may lie below a.
float Map01(float a, float b, float v) { return Mathf::InverseLerp(a, b, v); }

} // namespace

// Each of these accessors looks its id up on the first call and keeps it in a static.
int BackgroundEffect::ShaderHashes::_Cube() {
    static const int id = engine::PropertyToID("_Cube");
    return id;
}
int BackgroundEffect::ShaderHashes::_CubeB() {
    static const int id = engine::PropertyToID("_CubeB");
    return id;
}
int BackgroundEffect::ShaderHashes::_CubeColor() {
    static const int id = engine::PropertyToID("_CubeColor");
    return id;
}
int BackgroundEffect::ShaderHashes::_CubeColorB() {
    static const int id = engine::PropertyToID("_CubeColorB");
    return id;
}
int BackgroundEffect::ShaderHashes::_LerpToBAmount() {
    static const int id = engine::PropertyToID("_LerpToBAmount");
    return id;
}

BackgroundEffect::BackgroundEffect()
    : backgroundTextureID(engine::PropertyToID("_BackgroundTexture")),
      backgroundTexture2ID(engine::PropertyToID("_BackgroundTexture2")),
      portalPlaneID(engine::PropertyToID("_PortalPlane")),
      portalCenterPointID(engine::PropertyToID("_PortalCenterPoint")),
      portalPropertiesID(engine::PropertyToID("_PortalProperties")) {}

void BackgroundEffect::OnEnable() {
    // Without a valid scene nothing is subscribed and didRegister stays false, which makes
    // OnDisable do nothing.
    if (!gameObject()->scene().IsValid()) return;
    m_willRender = engine::RenderPipeline::beginCameraRendering().SubscribeScoped(
        [this](engine::Camera* camera) { OnWillRender(camera); });
    didRegister = true;
}

void BackgroundEffect::OnDisable() {
    if (!didRegister) return;
    // Assigning an empty subscription drops the old one, whose callback captures this.
    m_willRender = engine::EventSubscription();
    didRegister = false;
}

// Collects the live values into PortalInputs and leaves the calculation to the other overload,
// which works from those inputs alone. Without a main layer or its track data the default state is
// returned.
PortalEffectState BackgroundEffect::GetPortalEffectState(BackgroundManager* manager,
                                                         const engine::Transform* mainCameraTransform) {
    BackgroundActiveLayer* layer = manager ? manager->MainActiveLayer() : nullptr;
    if (!layer || !layer->trackData()) return PortalEffectState{};
    PortalInputs in;
    in.time = layer->currentTrackTime();
    in.entries = layer->trackData()->BackgroundsAtTime();
    in.index = layer->trackData()->GetBackgroundIndexForTime(in.time);
    in.multipleBackgroundsActive = manager->MultipleBackgroundsActive();
    in.itemSelectActive = engine::ProcessInstance<IBackgroundWorldContext>::GetOrBase().ItemSelectUnwrappedDistance()
                              .has_value();
    in.spline = const_cast<SplineTrackData*>(layer->splineData());
    if (mainCameraTransform) in.cameraPosition = mainCameraTransform->position();
    return GetPortalEffectState(in);
}

PortalEffectState BackgroundEffect::GetPortalEffectState(const PortalInputs& in) {
    PortalEffectState state;
    const int i = in.index;
    state.mainTex = i;
    const int count = static_cast<int>(in.entries.size());
    // With a single background or an index outside the entries, only mainTex is set and the rest
    // keeps its defaults.
    if (!in.multipleBackgroundsActive || i < 0 || i >= count) return state;
    const BackgroundAtTime& entry = in.entries[static_cast<std::size_t>(i)];
    // n is the entry whose start time places the portal. If entry 1 runs from 20 to 60, time 52
    // gives n = 2, time 22 gives n = 1 and time 40 gives none. The end is tested first, so in a
    // short entry where both windows overlap the coming change wins.
    int n = -1;
    if (i + 1 < count && in.time > entry.endTime - kTargetBeforeEnd)
        n = i + 1;
    else if (in.time < entry.startTime + kTargetAfterStart && i > 0)
        n = i;
    if (n <= 0) return state;

    const float T = in.entries[static_cast<std::size_t>(n)].startTime;
    const OrientedPoint q = SplineTractDataHelper::GetPoint(in.spline, T, nullptr);
    state.center = q.position;
    // The normal points along the track, so the distance to the camera is negative before the
    // plane is reached and positive beyond it.
    state.plane = engine::Plane(q.rotation * engine::Vector3::forward, q.position);

    state.alpha = Map01(T - kFadeStart, T - kFadeEnd, in.time);
    const float fadeLeft = 1.0f - state.alpha;
    // Eases out, growing fast at first. With T = 100 and time 97.25, alpha is 0.5 and the size is
    // (1 - 0.25) * 1.5 = 1.125.
    state.size = (1.0f - fadeLeft * fadeLeft) * kFullSize;
    // The range runs backwards: warp is 1 until one second before T, 0.25 at T - 0.25 and 0 from T
    // on.
    const float warp = Map01(T, T - 1.0f, in.time);

    float g = 0.0f;
    // During item select the change follows time as well as distance: g rises from 0 to 1 over the
    // 10 s before T, while the portal itself is kept invisible.
    if (in.itemSelectActive) {
        g = Map01(T - kTargetBeforeEnd, T, in.time);
        state.alpha = 0.0f;  // the size keeps the value of the earlier alpha
    }
    const float d = state.plane.GetDistanceToPoint(in.cameraPosition);
    // Distance takes over from whatever g has reached. At d = -1.25 the map gives 0.5, so g = 0
    // yields 0.5 and g = 0.4 yields 0.7; from d = -1 on the result is 1.
    state.forceSecondAmount = Mathf::Clamp01(Mathf::Lerp(g, 1.0f, Map01(-1.5f, -1.0f, d)));

    if (state.forceSecondAmount >= 1.0f) {
        state.mainTex = n;
        state.doPortal = false;
        state.warpedness = 0.0f;
    } else {
        // The earlier background stays the main one until the switch is complete, even if the time
        // index has already moved on to n.
        state.mainTex = n - 1;
        state.doPortal = true;
        state.warpedness = warp;
    }
    return state;
}

// Sorts cameras by role: the two track cameras get the composed sky, the two background cameras
// get their layer's own sky and fog, and other cameras are left alone.
void BackgroundEffect::OnWillRender(engine::Camera* renderCamera) {
    if (!EnableSkyDistanceField || !renderCamera) return;
    MainCamera* rig = MainCamera::Instance();
    if (!rig) return;
    if (renderCamera == rig->CurrentCamera() || renderCamera == rig->player2Camera.Get()) {
        SetTrackCameraSky(*renderCamera);
        return;
    }
    if (renderCamera != rig->backgroundCamera.Get() && renderCamera != rig->backgroundCamera2.Get()) return;
    BackgroundManager* manager = BackgroundManager::Instance();
    if (!manager) return;
    BackgroundActiveLayer* layer = manager->GetBackgroundLayerForCamera(renderCamera);
    // A background camera with no layer assigned to it falls back to the main layer.
    if (!layer) layer = manager->MainActiveLayer();
    if (!layer) return;
    layer->ApplyLightingSettings();
    if (engine::Material* sky = layer->SkyboxMaterial()) {
        if (const BackgroundLayerLighting* lighting = BackgroundLayerLighting::Of(*layer))
            engine::RenderSettings::fogDensity = lighting->currentLightingSettings.finalFogDensity();
        renderCamera->SetSkybox(sky);
    }
}

void BackgroundEffect::SetTrackCameraSky(engine::Camera& camera) {
    MainCamera* rig = MainCamera::Instance();
    BackgroundManager* manager = BackgroundManager::Instance();
    // The fog density is shared by all cameras, so it is set for each handled one in turn. Doing
    // it before the early returns below keeps the track cameras free of fog on every path.
    engine::RenderSettings::fogDensity = 0.0f;
    // Asks through the process instance, not this object, so a replacement service can supply the
    // state.
    const PortalEffectState s = engine::ProcessInstance<IBackgroundEffect>::GetOrBase().GetPortalEffectState(
        manager, rig->transform());
    // Backgrounds alternate between two textures by even and odd index, so neighbours n - 1 and n
    // never share one. A mainTex of 3 gives p = 1, making the second texture own and the first
    // other.
    const int p = MathUtils::Repeat(s.mainTex, 2);
    engine::RenderTexture* own = p == 0 ? rig->currentTempBackgroundTexture.Get() : rig->currentTempBackgroundTexture2.Get();
    engine::RenderTexture* other = p == 0 ? rig->currentTempBackgroundTexture2.Get() : rig->currentTempBackgroundTexture.Get();
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    // No texture to show either when the player turned background cameras off or when they never rendered
    // (a quality level without a pipeline): the track camera draws the layer's own sky instead.
    if ((settings && !settings->BackgroundCamerasEnabled()) || !own) {
        // Uses the same even and odd choice as the textures, so the sky comes from the layer that
        // would have filled the missing one.
        engine::Camera* source = p == 0 ? rig->backgroundCamera.Get() : rig->backgroundCamera2.Get();
        BackgroundActiveLayer* layer = manager ? manager->GetBackgroundLayerForCamera(source) : nullptr;
        if (!layer && manager) layer = manager->MainActiveLayer();
        if (layer) camera.SetSkybox(layer->SkyboxMaterial());
        return;
    }
    if (s.doPortal) {
        engine::Material* portal = portalSkyboxMaterial.materialInstance();
        // Without a portal material the camera keeps the skybox it already had.
        if (!portal) return;
        portal->SetTexture(backgroundTextureID, own);
        portal->SetTexture(backgroundTexture2ID, other);
        // The plane is packed with its normal in xyz and its distance in w.
        portal->SetVector(portalPlaneID, engine::Vector4(s.plane.normal.x, s.plane.normal.y, s.plane.normal.z,
                                                         s.plane.distance));
        portal->SetVector(portalCenterPointID, engine::Vector4(s.center.x, s.center.y, s.center.z, 0.0f));
        // The order of these four is fixed by position, so the shader must read them as alpha,
        // warpedness, size and forceSecondAmount.
        portal->SetVector(portalPropertiesID, engine::Vector4(s.alpha, s.warpedness, s.size, s.forceSecondAmount));
        camera.SetSkybox(portal);
    } else if (engine::Material* main = mainCameraSkyboxMaterial.materialInstance()) {
        main->SetTexture(backgroundTextureID, own);
        camera.SetSkybox(main);
    }
}

// Loads both sides of the blend into the material and passes t along, leaving the mixing to the
// shader. A null material is ignored.
void BackgroundEffect::ApplyToBackgroundMaterial(engine::Material* material, Background* background,
                                                 const FacetedGroundSettingsBlendResult& visualBlend,
                                                 const LightingSettings& lightingSettings) {
    if (!material) return;
    const engine::Color backing = lightingSettings.finalSkyboxBackingColor();
    material->SetTexture(ShaderHashes::_Cube(), visualBlend.GetSkyboxTextureA(background));
    material->SetTexture(ShaderHashes::_CubeB(), visualBlend.GetSkyboxTextureB(background));
    // Both sides are multiplied by the same backing colour, so the lighting's tint stays constant
    // across the blend.
    material->SetColor(ShaderHashes::_CubeColor(), visualBlend.a.finalSkyboxColor() * backing);
    material->SetColor(ShaderHashes::_CubeColorB(), visualBlend.b.finalSkyboxColor() * backing);
    material->SetFloat(ShaderHashes::_LerpToBAmount(), visualBlend.t);
}

void BackgroundEffect::DescribeFields(engine::FieldList<BackgroundEffect>& f) {
    f.Add("mainCameraSkyboxMaterial", &BackgroundEffect::mainCameraSkyboxMaterial);
    f.Add("portalSkyboxMaterial", &BackgroundEffect::portalSkyboxMaterial);
}

} // namespace vurn
