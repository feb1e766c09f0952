// The faceted ground's set-up, its per-frame shader values and placement, and its lookups.
#include "world/ground/FacetedGroundMesh.h"

#include <algorithm>
#include <cmath>

#include "chart/SplineTractDataHelper.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/content/Json.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/game/GlobalReferences.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "world/Layers.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundAssetInstance.h"
#include "world/camera/MainCamera.h"
#include "world/lighting/BackgroundLayerLighting.h"

namespace vurn {

namespace {

// Keeps one ground object supplied with a shared mesh, a private copy of its material and a place
// on the world sphere. Each late update runs UpdateGroundMesh, which switches the ground off,
// rebuilds it after a settings change, or passes the layer's blend, track time and distance to
// ApplyFrame. Nothing reaches the shader until both createdMaterial and cachedMesh are set.
// Activation and deactivation maintain a static list of grounds, which the lookups by camera and
// by layer search.
bool Live(const engine::Object* object) { return object != nullptr; }

// The global height map of the object's layer: the second one on "Background2" and "HeightMap2".
engine::RenderTexture* HeightMapForLayer(GlobalReferences& globals, int layer) {
    const bool second = layer == Layers::Background2().Index() || layer == Layers::HeightMap2().Index();
    AssetReference<>& reference = second ? globals.groundHeightMap2 : globals.groundHeightMap;
    return dynamic_cast<engine::RenderTexture*>(reference.loadedObject());
}

// Packs a texture transform: scale in x and y, offset in z and w, with the offsets wrapped at 2 so
// they stay small on a long track. With u 0.1, time 10, speed (0.25, 0.05) and zOffset 24, z is
// 3.0 wrapped to 1.0 and w is 2.9 wrapped to 0.9.
engine::Vector4 HeightMapST(float u, float trackTime, engine::Vector2 speed, float zOffset) {
    return engine::Vector4(u, u, MathUtils::Repeat(0.5f + trackTime * speed.x, 2.0f),
                           MathUtils::Repeat(zOffset * u + trackTime * speed.y, 2.0f));
}

} // namespace

bool FacetedGroundMesh::CanCreate() const { return spawnedInGameScene() && EnableFacetedGroundMesh; }

// Forms the cache key from the fields and the quality scale. Fewer tiles are matched by larger
// ones, so the ground keeps about the same extent: at q 0.5, 20 tiles of scale 0.5 become 10 of
// scale 1.
FacetedGroundMesh::CachedMeshSettings FacetedGroundMesh::MeshSettings() const {
    float q = GraphicsQualitySettings::ActiveSettings.groundMeshResolutionScale;
    // Written as a negated test so that NaN is replaced as well as zero and negative values; q is
    // a divisor below.
    if (!(q > 0.0f)) q = 1.0f;
    CachedMeshSettings s;
    s.CountX = engine::Mathf::RoundToInt(q * static_cast<float>(countX));
    s.CountY = engine::Mathf::RoundToInt(q * static_cast<float>(countY));
    s.Scale = scale / q;
    s.LayoutAsSquares = layoutAsSquares;
    s.UseSpectrumData = useSpectrumData;
    s.pattern = pattern;
    s.ShapeInset = shapeInset;
    s.ShapeDefaultHeight = shapeDefaultHeight;
    s.sphereSizeSettings = GetSphereSizeSettings();
    return s;
}

void FacetedGroundMesh::SetUpHeightmapCamera(engine::RenderTexture* heightMap) {
    BackgroundAssetInstance* instance = GetBackgroundAssetInstance();
    BackgroundActiveLayer* layer = GetBackgroundLayer();
    engine::Camera* camera = instance ? instance->GetComponentInChildren<engine::Camera>(true) : nullptr;
    _renderCamera = camera;
    renderCameraTransform = camera ? camera->transform() : nullptr;
    if (!camera) return;
    MainCamera::SetupCamera(camera, false, false);
    camera->depth = -10.0f;
    camera->orthographic = true;
    // Half the view height, so the camera sees 1 unit vertically. That is one ground length in the
    // uvScale units ApplyFrame uses to place it.
    camera->orthographicSize = 0.5f;
    camera->SetTargetTexture(heightMap);
    camera->allowHDR = false;
    camera->allowMSAA = false;
    if (layer) camera->cullingMask = 1 << layer->heightMapLayer();
    camera->SetEnabled(false);
    camera->gameObject()->SetActive(false);
}

void FacetedGroundMesh::CreateGroundMesh() {
    GlobalReferences* globals = GlobalReferences::Instance();
    if (!CanCreate() || !Live(GetBackgroundLayer()) || !globals) return;
    engine::RenderTexture* heightMap = HeightMapForLayer(*globals, gameObject()->layer());
    SetUpHeightmapCamera(heightMap);
    // Without a camera to draw into the height map, the material gets no second height map.
    if (!heightmapCamera()) heightMap = nullptr;

    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer) renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    meshRenderer = renderer;
    // The original is read from the renderer only while none is remembered. Later the renderer may
    // already carry the copy, and reading it again would make the copy pass for the original.
    if (!originalMaterial) {
        originalMaterial = renderer->sharedMaterial();
        createdMaterial.Reset();
    }
    if (!createdMaterial && originalMaterial)
        createdMaterial = engine::RuntimeAssets::Adopt(engine::Material::Duplicate(*originalMaterial.Get()));
    // With no material to copy, the ground is hidden; createdMaterial stays empty, so the next
    // update tries again.
    if (!createdMaterial) {
        renderer->SetEnabled(false);
        renderer->mesh.Reset();
        return;
    }
    cachedMesh = GetMeshForSettings(MeshSettings());
    if (!cachedMesh) {
        // No mesh for this pattern: the ground stays invisible.
        renderer->SetEnabled(false);
        renderer->mesh.Reset();
        return;
    }
    renderer->mesh = cachedMesh->mesh;
    createdMaterial->SetTexture(ShaderProperties::Get()._HeightMap2, heightMap);
    renderer->SetSharedMaterial(createdMaterial.Get());
    renderer->SetEnabled(true);
}

// Safe to repeat every frame while the ground is disallowed: once createdMaterial is empty the
// first block is skipped. The mesh is only released from the renderer, since the cache shares it
// with other grounds.
void FacetedGroundMesh::SwitchOff() {
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (renderer && createdMaterial) {
        renderer->SetEnabled(false);
        // The original goes back on the renderer before the copy is destroyed, so the renderer is
        // not left pointing at a destroyed material.
        renderer->SetSharedMaterial(originalMaterial.Get());
        engine::RuntimeAssets::Destroy(createdMaterial.Get());
        createdMaterial.Reset();
    }
    if (renderer && renderer->mesh) renderer->mesh.Reset();
}

void FacetedGroundMesh::UpdateGroundMesh() {
    if (!CanCreate()) {
        SwitchOff();
        return;
    }
    // A changed setting drops this ground's hold on the mesh and destroys the material copy. The
    // empty createdMaterial then makes the next step rebuild both in the same update.
    if (cachedMesh && !CachedMeshSettings::Equal(cachedMesh->settings, MeshSettings())) {
        cachedMesh.reset();
        engine::RuntimeAssets::Destroy(createdMaterial.Get());
        createdMaterial.Reset();
    }
    if (!createdMaterial) CreateGroundMesh();
    BackgroundActiveLayer* layer = GetBackgroundLayer();
    if (!createdMaterial || !cachedMesh || !Live(layer)) return;

    const float time = layer->currentTrackTime();
    const BackgroundLayerLighting* lighting = BackgroundLayerLighting::Of(*layer);
    // Without lighting the blend is a default one, and ApplyFrame puts defaultSettings in place of
    // any side that is unset.
    const FacetedGroundSettingsBlendResult blend = lighting ? lighting->currentVisualBlend : FacetedGroundSettingsBlendResult();
    const float distance =
        SplineTractDataHelper::GetUnwrappedDistance(const_cast<SplineTrackData*>(layer->splineData()), time);
    ApplyFrame(blend, time, distance);
}

void FacetedGroundMesh::ApplyFrame(const FacetedGroundSettingsBlendResult& blend, float time, float distance) {
    engine::Material* material = createdMaterial.Get();
    if (!material || !cachedMesh) return;
    const ShaderProperties& id = ShaderProperties::Get();
    FacetedGroundSettings::Values a = blend.a, b = blend.b;
    const FacetedGroundSettings::Values fallback(defaultSettings.Get());
    // Each side falls back on its own, so a blend with one look missing runs between the other
    // look and the default.
    if (!a) a = fallback;
    if (!b) b = fallback;
    const GlobalReferences* globals = GlobalReferences::Instance();
    const float f = globals ? globals->easeInOutCurve.Evaluate(blend.t) : blend.t;
    const float zOffset = ZOffsetFor(distance, cachedMesh->zOffsetRepeatedDistance);
    const float u = cachedMesh->uvScale;

    // With no look on either side the material keeps its previous blend values, but the placement
    // below still runs.
    if (a && b) {
        material->SetFloat(id._LerpToBAmount, f);
        material->SetFloat(id._HeightScale, engine::Mathf::Lerp(a.heightScale, b.heightScale, f));
        material->SetFloat(id._HeightScale2, engine::Mathf::Lerp(a.heightScale2, b.heightScale2, f));
        material->SetFloat(id._HeightOffset, engine::Mathf::Lerp(a.heightOffset, b.heightOffset, f));
        material->SetTexture(id._HeightMap, a.heightMap.Get());
        material->SetTexture(id._HeightMapB, b.heightMap.Get());
        material->SetVector(id._HeightMapSpeed,
                            engine::Vector4(a.heightMapSpeed.x, a.heightMapSpeed.y, b.heightMapSpeed.x, b.heightMapSpeed.y));
        material->SetTexture(id._MatCapTex, a.matCap.Get());
        material->SetTexture(id._MatCapTex2, a.matCap2.Get());
        material->SetTexture(id._MatCapTexB, b.matCap.Get());
        material->SetTexture(id._MatCapTexB2, b.matCap2.Get());
        material->SetTexture(id._SpectrumColoursTex, a.spectrumColouring.Get());
        material->SetTexture(id._SpectrumColoursTexB, b.spectrumColouring.Get());
        // A look that carries its own track time scrolls by it; otherwise the layer's time is
        // used, so the two sides can scroll from different clocks.
        const float tA = a.trackTime.value_or(time), tB = b.trackTime.value_or(time);
        material->SetVector(id._HeightMap_ST, HeightMapST(u, tA, a.heightMapSpeed, zOffset));
        material->SetVector(id._HeightMapB_ST, HeightMapST(u, tB, b.heightMapSpeed, zOffset));
        // This offset is fixed because the camera that draws the second height map travels with
        // the ground, as set just below.
        material->SetVector(id._HeightMap2_ST, engine::Vector4(u, u, 0.5f, 0.0f));
    }
    // The camera is centred half a unit past the ground's start in height map units. With zOffset
    // 24 and u 0.05 it sits at y 1.7 and sees 1.2 to 2.2.
    if (engine::Transform* cameraTransform = renderCameraTransform.Get())
        cameraTransform->SetPosition(engine::Vector3(0.0f, 0.5f + zOffset * u, 0.0f));
    material->SetFloat(id._ZOffset, zOffset);
    // This stamp keeps the shared mesh from being dropped as unused when another mesh is built.
    cachedMesh->lastUsedOnFrame = Time::frameCount();

    // The vertices are already bent around the sphere, so wrapping one flat point at zOffset gives
    // the single position and rotation that carry the whole mesh along it.
    const OrientedPoint placed = OrientedPoint(engine::Vector3(0.0f, 0.0f, zOffset), engine::Quaternion::identity)
                                     .WrappedAroundSphere(cachedMesh->settings.sphereSizeSettings);
    transform()->SetPositionAndRotation(placed.position, placed.rotation);
}

template <class Pick>
FacetedGroundMesh* FacetedGroundMesh::FindActiveInstance(Pick pick) {
    // Walks from the back, so erasing an entry does not shift those still to be visited, and the
    // ground registered last wins when several match. Entries that are gone or whose instance is
    // not activated are pruned on the way; a ground whose layer merely fails to match stays
    // listed.
    for (std::size_t i = s_activeInstances.size(); i-- > 0;) {
        FacetedGroundMesh* ground = s_activeInstances[i].Get();
        const BackgroundAssetInstance* instance = ground ? ground->GetBackgroundAssetInstance() : nullptr;
        const bool active = instance && (instance->activationState == ActivationState::Activated ||
                                         instance->activationState == ActivationState::FirstActivation ||
                                         instance->activationState == ActivationState::SubsequentActivation);
        if (!active) {
            s_activeInstances.erase(s_activeInstances.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        BackgroundActiveLayer* layer = ground->GetBackgroundLayer();
        if (Live(layer) && pick(*layer)) return ground;
    }
    return nullptr;
}

FacetedGroundMesh* FacetedGroundMesh::GetActiveInstanceForCamera(const engine::Camera* camera) {
    return FindActiveInstance([camera](const BackgroundActiveLayer& layer) { return layer.backgroundCamera() == camera; });
}

FacetedGroundMesh* FacetedGroundMesh::GetActiveInstanceForLayer(const BackgroundActiveLayer* layer) {
    return FindActiveInstance([layer](const BackgroundActiveLayer& candidate) { return &candidate == layer; });
}

// Returns the track distance in height map units, where one ground length is 1: distance 60 with
// uvScale 0.02 gives y 1.2. The result is computed at most once per rendered frame.
engine::Vector3 FacetedGroundMesh::GetPositionInFromOfCamera() {
    const int frame = Time::renderedFrameCount();
    if (inFrontOfCameraPositionCalculatedOnFrame == frame) return inFrontOfCameraPosition;
    // The first request is computed whatever the quality settings allow, since there is no earlier
    // position to reuse.
    const bool never = inFrontOfCameraPositionCalculatedOnFrame < 0;
    if (never || GraphicsQualitySettings::ActiveSettings.AllowBackgroundRender(0)) {
        const BackgroundActiveLayer* layer = GetBackgroundLayer();
        if (Live(layer) && cachedMesh) {
            const float distance = SplineTractDataHelper::GetUnwrappedDistance(
                const_cast<SplineTrackData*>(layer->splineData()), layer->currentTrackTime());
            inFrontOfCameraPosition = engine::Vector3(0.0f, distance * cachedMesh->uvScale, 0.0f);
        } else {
            inFrontOfCameraPosition = engine::Vector3();
        }
    }
    // The frame is stamped even when the quality settings refused a new value, so the older
    // position serves for the rest of this frame.
    inFrontOfCameraPositionCalculatedOnFrame = frame;
    return inFrontOfCameraPosition;
}

// Updating at once gives the ground its mesh and placement without waiting for the next late
// update.
void FacetedGroundMesh::OnActivatingBackgroundAsset() {
    BackgroundBehaviour::OnActivatingBackgroundAsset();
    UpdateGroundMesh();
    s_activeInstances.emplace_back(this);
}

// Removes every entry equal to this object, so repeated activations leave nothing behind.
void FacetedGroundMesh::OnDeactivatingBackgroundAsset() {
    std::erase(s_activeInstances, engine::Handle<FacetedGroundMesh>(this));
    BackgroundBehaviour::OnDeactivatingBackgroundAsset();
}

// Only the inputs of the mesh key and the fallback look are named here; materials, camera, mesh
// and cached position are run-time state filled in by the update.
void FacetedGroundMesh::DescribeFields(engine::FieldList<FacetedGroundMesh>& f) {
    f.Add("countX", &FacetedGroundMesh::countX);
    f.Add("countY", &FacetedGroundMesh::countY);
    f.Add("scale", &FacetedGroundMesh::scale);
    f.Add("layoutAsSquares", &FacetedGroundMesh::layoutAsSquares);
    f.Add("useSpectrumData", &FacetedGroundMesh::useSpectrumData);
    f.Add("pattern", &FacetedGroundMesh::pattern);
    f.Add("shapeInset", &FacetedGroundMesh::shapeInset);
    f.Add("shapeDefaultHeight", &FacetedGroundMesh::shapeDefaultHeight);
    f.Add("defaultSettings", &FacetedGroundMesh::defaultSettings);
}

} // namespace vurn
