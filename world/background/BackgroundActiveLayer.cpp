// A background layer: choosing the chart entry it shows, rebuilding, and its per-frame passes.
#include "world/background/BackgroundActiveLayer.h"

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataHandle.h"
#include "chart/SplineTractDataHelper.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/PlayState.h"
#include "world/background/ActiveReplacements.h"
#include "world/background/BackgroundManager.h"
#include "world/background/BackgroundSeams.h"
#include "world/background/BackgroundSky.h"
#include "world/lighting/BackgroundLayerLighting.h"

namespace vurn {
namespace {

IBackgroundWorldContext& Context() { return engine::ProcessInstance<IBackgroundWorldContext>::GetOrBase(); }

// Out-of-range indices at either end give a shared empty entry, so callers can ask for the
// neighbours of the first and last entry without checks of their own.
const BackgroundAtTime& EntryOrEmpty(const std::vector<BackgroundAtTime>& entries, int index) {
    static const BackgroundAtTime empty;
    return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(index)] : empty;
}

engine::Transform* MakeChild(engine::GameObject* parent, const char* name, int renderLayer, bool active) {
    engine::GameObject* child = engine::GameObject::Create(name, parent->transform());
    child->SetLayer(renderLayer);
    child->SetActive(active);
    return child->transform();
}

} // namespace

BackgroundActiveLayer* BackgroundActiveLayer::MainActive() {
    BackgroundManager* manager = BackgroundManager::Instance();
    return manager ? manager->MainActiveLayer() : nullptr;
}

// The layer index has to be set before the children are made, because they are put on it. The
// graveyard is inactive, so objects moved under it stop being active in the scene, while those in
// the container can run.
void BackgroundActiveLayer::Setup(const Layers::Layer& renderLayer, const Layers::Layer& heightMap) {
    m_isPreview = false;
    m_layer = renderLayer.Index();
    m_layerMask = renderLayer.Mask();
    m_heightMapLayer = heightMap.Index();
    gameObject()->SetLayer(m_layer);
    m_graveyard = MakeChild(gameObject(), "Graveyard", m_layer, false);
    m_container = MakeChild(gameObject(), "Instances", m_layer, true);
    // The argument is false for the Background layer and true for any other.
    m_backgroundCamera = Context().BackgroundCamera(m_layer != Layers::Background().Index());
    CreateLightingObject();
}

// A preview has neither graveyard nor container. The handles are emptied, and Recreate skips its
// clean-up loops for them.
void BackgroundActiveLayer::SetupPreview() {
    m_isPreview = true;
    m_layer = Layers::Default().Index();
    m_layerMask = Layers::Default().Mask();
    m_heightMapLayer = Layers::HeightMap().Index();
    m_graveyard.Reset();
    m_container.Reset();
    CreateLightingObject();
}

void BackgroundActiveLayer::CreateLightingObject() {
    engine::GameObject* lightMover = engine::GameObject::Create("Light Mover", transform());
    m_lightMover = lightMover;
    BackgroundLayerLighting::Attach(*this, *lightMover);
}

// Entries are shared out between layers by even and odd index, so that neighbouring entries can be
// present at once during a change. With index 3, the layer of parity 1 gets entry 3; the layer of
// parity 0 gets entry 4 if its loaded range holds the time, else entry 2 on the same test, else
// the empty entry. The result refers into the caller's list, so copy it before that list changes.
const BackgroundAtTime& BackgroundActiveLayer::EntryForLayer(const std::vector<BackgroundAtTime>& entries, int index,
                                                             float time, int parity) {
    static const BackgroundAtTime empty;
    if (MathUtils::Repeat(index, 2) == parity) return EntryOrEmpty(entries, index);
    if (EntryOrEmpty(entries, index + 1).LoadedTimeRange().ValueIsInRange(time)) return EntryOrEmpty(entries, index + 1);
    if (EntryOrEmpty(entries, index - 1).LoadedTimeRange().ValueIsInRange(time)) return EntryOrEmpty(entries, index - 1);
    return empty;
}

void BackgroundActiveLayer::RecreateIfNeeded(const PlayState* newPlayState, PlayableTrackDataHandle* newTrackDataHandle,
                                             float time) {
    // The play state's chart wins; the handle's data is used only when the play state gives none.
    const PlayableTrackData* chart = newPlayState ? newPlayState->trackData() : nullptr;
    if (!chart && newTrackDataHandle) chart = newTrackDataHandle->Data();
    SplineTrackData* spline = chart ? chart->Spline() : nullptr;

    float distance = 0.0f;
    // A distance given by the item selection takes precedence, and the time is then derived from
    // it. Otherwise the distance is derived from the time. Either way both describe the same point
    // of the track, and without a spline the passed time stays as it is.
    if (std::optional<float> itemSelect = Context().ItemSelectUnwrappedDistance()) {
        distance = *itemSelect;
        if (spline) time = SplineTractDataHelper::GetTimeForUnwrappedDistance(spline, distance);
    } else if (spline) {
        distance = SplineTractDataHelper::GetUnwrappedDistance(spline, time);
    }

    CreatedForData record;
    if (chart) {
        const std::vector<BackgroundAtTime>& entries = chart->BackgroundsAtTime();
        // The Background layer gets parity 0 and a layer at the next index gets 1, so the split of
        // entries depends on how the layer table is numbered.
        const int parity = m_layer - Layers::Background().Index();
        record.loadedBackground = EntryForLayer(entries, chart->GetBackgroundIndexForTime(time), time, parity);
        // The sphere comes from the first entry and not from the one shown, so it stays the same
        // through the whole chart and is equal for layers showing different entries.
        record.sphereSizeSettings = EntryOrEmpty(entries, 0).sphereSizeSettings();
    } else {
        record.sphereSizeSettings = SphereSizeSettings::Default;
    }
    record.playState = newPlayState;
    record.trackData = chart;
    record.trackDataHandle = newTrackDataHandle;
    record.isStillLoadingBackgroundAsset = false;
    RecreateIfNeededInternal(record, time, distance);
}

// Shows a given background without any chart, so the record has no track data and the time is 0.
// Until the asset is loaded the record's background stays empty.
void BackgroundActiveLayer::RecreateFromOverride(BackgroundAssetReference* newBackgroundRef, float unwrappedDistance) {
    CreatedForData record;
    if (newBackgroundRef) {
        newBackgroundRef->AttemptLoad();
        using State = AssetReference<>::AssetLoadState;
        const State state = newBackgroundRef->assetLoadState();
        // None counts as loading as well, so an attempt that has not begun yet isn't taken for a
        // finished one.
        record.isStillLoadingBackgroundAsset = state == State::None || state == State::Loading;
        if (state == State::Loaded) record.loadedBackground.background = newBackgroundRef->assetWithoutLoading();
    }
    record.sphereSizeSettings = BackgroundHelper::GetBackgroundSphereSizeSettings(record.loadedBackground.background.Get());
    RecreateIfNeededInternal(record, 0.0f, unwrappedDistance);
}

// Both ways of choosing a background end here. The fields they share are filled in, then the
// record is compared with the last one, and the layer is rebuilt only on a change.
void BackgroundActiveLayer::RecreateIfNeededInternal(CreatedForData record, float time, float unwrappedDistance) {
    // The count makes a change inside the same background asset show up as a difference in the
    // record.
    record.backgroundChangeCount = LoadingHandleAssetHelper::GetChangeCount(record.loadedBackground.background.Get());
    record.splineData = record.trackData ? record.trackData->Spline() : nullptr;
    record.splineDataCache = record.splineData ? record.splineData->cacheIndex : -1;
    record.shouldSpawnObjects = Context().BackgroundCamerasEnabled();
    bool wasForced = false;
    const bool changed = createdForData.Update(record, static_cast<double>(Time::realtimeSinceStartup()), wasForced);
    // Time and position are set on every call, changed or not, and before the rebuild, so that
    // objects are placed for the new position.
    SetTrackTimeAndPosition(time, unwrappedDistance);
    if (changed) Recreate(wasForced);
}

// Removes the instances of the old background and starts the new one. A plain rebuild leaves
// pooling as it is set, while a forced one turns it off and also destroys what is left in the
// container and the graveyard, so nothing old is reused.
void BackgroundActiveLayer::Recreate(bool forced) {
    // The loaded flags are cleared first, since they spoke of the background being removed.
    areAllWantedBackgroundChunksLoaded = false;
    areAllWantedBackgroundObjectsLoaded = false;
    {
        auto pooling = AllowPooling.SetValue(forced ? false : AllowPooling.Value());
        if (engine::Transform* container = m_container.Get()) {
            // Counting down keeps the remaining indices valid when a child leaves the container
            // during the loop.
            for (int i = container->childCount() - 1; i >= 0; --i) {
                engine::Transform* child = container->GetChild(i);
                engine::GameObject* object = child->gameObject();
                BackgroundAssetInstance::DestroyAssetInstance(object->GetComponent<BackgroundAssetInstance>());
                // The first step may already have marked the object for destruction or moved it to
                // another parent; only one still left here is destroyed.
                if (forced && !object->IsDestroyPending() && child->parent() == container) engine::Destroy(object);
            }
        }
        if (forced)
            if (engine::Transform* graveyard = m_graveyard.Get())
                for (int i = graveyard->childCount() - 1; i >= 0; --i) engine::Destroy(graveyard->GetChild(i)->gameObject());
        // With no background to show, the parked instances are cleared as well.
        if (!createdForData.loadedBackground.background) ClearTheGraveyard();
    }
    // The chunk records point at instances that were just removed, so they go only after the loop.
    // The new replacement chain has neither parent nor set, so its lookups find nothing until
    // links are added.
    activeBackgroundChunks.clear();
    activeReplacements = std::make_shared<ActiveReplacements>();
    // The sky texture is prepared before objects are placed, and only when there is a background.
    if (Background* shown = background()) BackgroundSky::EnsureSkyboxTexture(*shown);
    PrePlaceBackgroundObjects();
}

// Does nothing when no lighting is found for the layer; the same holds for ApplyLightingSettings.
void BackgroundActiveLayer::UpdateBackgroundLighting() {
    if (BackgroundLayerLighting* lighting = BackgroundLayerLighting::Of(*this)) lighting->UpdateBackgroundLighting(*this);
}

void BackgroundActiveLayer::ApplyLightingSettings() {
    if (const BackgroundLayerLighting* lighting = BackgroundLayerLighting::Of(*this)) lighting->ApplyLightingSettings(*this);
}

// Gives the layer its own copy of the skybox material, so changes to it don't reach the source.
// The copy is reused while the source stays the same and replaced when it changes; without build
// settings or a source the old copy is destroyed and the result is null.
engine::Material* BackgroundActiveLayer::SkyboxMaterial() {
    engine::Material* source = Context().HasBuildSettings() ? Context().BackgroundSkyboxMaterial() : nullptr;
    if (m_skyboxMaterial && source && m_skyboxMaterialCopiedFrom.Get() == source) return m_skyboxMaterial.Get();
    // The copy was handed to RuntimeAssets, so it is destroyed there before the handle is
    // overwritten; otherwise each change of source would leave one behind.
    if (m_skyboxMaterial) engine::RuntimeAssets::Destroy(m_skyboxMaterial.Get());
    m_skyboxMaterial = source ? engine::RuntimeAssets::Adopt(engine::Material::Duplicate(*source)) : nullptr;
    m_skyboxMaterialCopiedFrom = source;
    return m_skyboxMaterial.Get();
}

} // namespace vurn
