#pragma once
// One of the two background layers: what it is built for, when it rebuilds
// (throttled and debounced), and the per-template pools of the copies it spawned.

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "chart/BackgroundAtTime.h"
#include "core/collections/IntRange.h"
#include "core/collections/ScopedValue.h"
#include "core/collections/UnorderedArray.h"
#include "core/math/SphereSizeSettings.h"
#include "engine/Object.h"
#include "engine/scene/Component.h"
#include "world/Layers.h"
#include "world/background/BackgroundActiveChunk.h"
#include "world/background/BackgroundAssetInstance.h"
#include "world/background/BackgroundObjectInstance.h"

namespace engine {
class Camera;
class Material;
class Transform;
}

namespace vurn {

class ActiveReplacements;
struct CheckpointSection;
struct CheckpointSectionState;
class PlayState;
class PlayableTrackData;
class SceneObjectAssetReference;
class PlayableTrackDataHandle;
class SplineTrackData;

class BackgroundActiveLayer : public engine::Behaviour {
public:
    // What the layer is built for; compared field by field.
    struct CreatedForData {
        BackgroundAtTime loadedBackground;
        const PlayState* playState = nullptr;
        const PlayableTrackData* trackData = nullptr;
        const PlayableTrackDataHandle* trackDataHandle = nullptr;
        const SplineTrackData* splineData = nullptr;
        SphereSizeSettings sphereSizeSettings;
        bool isStillLoadingBackgroundAsset = false;
        int splineDataCache = 0;
        int backgroundChangeCount = -1;
        bool forceRecreate = false;
        double lastRecreatedAtTime = 0.0;
        double updateAtTime = 0.0;  // 0: no pending update
        bool shouldSpawnObjects = false;

        static CreatedForData Default() { return CreatedForData{}; }

        // Whether the layer must rebuild for b, at real time now; stores b when so.
        bool Update(const CreatedForData& b, double now, bool& wasForced);
    };

    struct InactiveList {
        UnorderedArray<BackgroundAssetInstance::Reference> list;
    };

    static constexpr double kRecreateThrottleSeconds = 0.5;
    static constexpr double kChangeDebounceSeconds = 0.2;

    // Pooling may be switched off for the length of a scope.
    ScopedValue<bool> AllowPooling{true};
    ScopedValue<bool> isDoingGraveyard{false};

    void Setup(const Layers::Layer& renderLayer, const Layers::Layer& heightMap);
    void SetupPreview();
    void CreateLightingObject();

    // The entry a layer of that parity (0 or 1) shows when the chart's entry for the time is index:
    // its own when the parity matches, else the next or previous one whose loaded range holds the time.
    static const BackgroundAtTime& EntryForLayer(const std::vector<BackgroundAtTime>& entries, int index, float time,
                                                 int parity);

    void RecreateIfNeeded(const PlayState* newPlayState, PlayableTrackDataHandle* newTrackDataHandle, float time);
    void RecreateFromOverride(BackgroundAssetReference* newBackgroundRef, float unwrappedDistance);
    void Recreate(bool forced);
    void SetTrackTimeAndPosition(float trackTime, float unwrappedDistance);

    // The checkpoints a frame's material changes blend between.
    struct MaterialChange {
        bool needChangeBackground = false;
        int from = 0;
        int to = 0;
        float blend = 0.0f;
    };
    // None without a play state; else the chart's section at the play's checkpoint.
    static MaterialChange GetMaterialChange(const PlayState* playState, const PlayableTrackData* chart,
                                            float currentTrackTime);
    static MaterialChange GetMaterialChange(const CheckpointSection& section, int currentCheckpoint,
                                            std::span<const CheckpointSectionState> states, float currentTrackTime);

    // The per-frame passes; lighting still goes through its seam.
    void UnlockChunksOutOfRange();
    void CreateRequiredChunksForBackgroundOnLayer();
    void PrePlaceBackgroundObjects();
    void CreateRequiredObjects();
    void UpdateBackgroundLighting();
    void ApplyLightingSettings();
    void ApplyMaterialChanges();
    // Places a copy of the template under the instances container, re-using what the reference holds.
    void InstantiateBackgroundAsset(BackgroundAssetInstance::Reference& reference, SceneObjectAssetReference* templateReference,
                                    const OrientedScaledPoint& localPoint, int localIndex);

    bool AddInstanceToGraveyard(BackgroundAssetInstance* instance);
    BackgroundAssetInstance* GrabFromPool(const BackgroundAssetInstance::SpawnState& spawnState);
    void ClearTheGraveyard();
    void DestroyAllInstances();
    void AddUsedAsset(engine::Object* object);
    bool IsUsingAsset(const engine::Object* object) const;
    bool RemoveSceneObjectCache(engine::Object* templateObject);

    static BackgroundActiveLayer* MainActive();
    bool AllInstancesLoaded() const {
        return !isStillLoadingBackgroundAsset() && areAllWantedBackgroundChunksLoaded &&
               areAllWantedBackgroundObjectsLoaded;
    }
    bool isStillLoadingBackgroundAsset() const { return createdForData.isStillLoadingBackgroundAsset; }
    int backgroundIndex() const { return createdForData.loadedBackground.index; }
    const BackgroundAtTime& loadedBackground() const { return createdForData.loadedBackground; }
    Background* background() const { return createdForData.loadedBackground.background.Get(); }
    const SphereSizeSettings& sphereSizeSettings() const { return createdForData.sphereSizeSettings; }
    const PlayState* playState() const { return createdForData.playState; }
    const SplineTrackData* splineData() const { return createdForData.splineData; }
    const PlayableTrackData* trackData() const { return createdForData.trackData; }
    const PlayableTrackDataHandle* trackDataHandle() const { return createdForData.trackDataHandle; }
    const CreatedForData& createdFor() const { return createdForData; }
    engine::Material* SkyboxMaterial();
    engine::Transform* assetInstanceGraveyard() const { return m_graveyard.Get(); }
    void assetInstanceGraveyard(engine::Transform* value) { m_graveyard = value; }
    engine::Transform* instancesContainer() const { return m_container.Get(); }
    bool isBeingDestroyed() const { return m_isBeingDestroyed; }
    void isBeingDestroyed(bool value) { m_isBeingDestroyed = value; }
    int layer() const { return m_layer; }
    int layerMask() const { return m_layerMask; }
    bool isPreview() const { return m_isPreview; }
    int heightMapLayer() const { return m_heightMapLayer; }
    engine::Camera* backgroundCamera() const { return m_backgroundCamera.Get(); }
    float currentTrackTime() const { return m_currentTrackTime; }
    float currentUnwrappedDistance() const { return m_currentUnwrappedDistance; }
    int pooledCount(const engine::Object* templateObject) const;
    int endOfFrameCount() const { return static_cast<int>(instancesToGraveyardAtEndOfFrame.size()); }

    bool areAllWantedBackgroundChunksLoaded = false;
    bool areAllWantedBackgroundObjectsLoaded = false;
    // Both inclusive; the chunks kept and the chunks wanted around the current distance.
    IntRange unloadChunksOutOfRange{2147483647, 2147483647};
    IntRange ensureChunksLoadedInRange{0, -1};
    std::vector<BackgroundActiveChunk> activeBackgroundChunks;
    // In the background's order; an object's local index is its place here plus one.
    std::vector<BackgroundObjectInstance> backgroundObjectInstances;
    bool needChangeBackground = false;
    // The root of the replacement chains inside this layer's copies; new on every rebuild.
    std::shared_ptr<ActiveReplacements> activeReplacements;

    int DefaultExecutionOrder() const override { return 30000; }  // pools after every other late update

protected:
    void LateUpdate() override { ClearTheGraveyard(); }
    void OnDestroy() override { m_isBeingDestroyed = true; }

private:
    void RecreateIfNeededInternal(CreatedForData record, float time, float unwrappedDistance);
    void DestroyPooledInstances(InactiveList& inactive);
    void SpawnObject(BackgroundObjectInstance& object, int localIndex);

    // Placement indices into backgroundObjectInstances, so a frame looks only near the distance:
    // the always-wanted ones, the timed ones by spawn distance, and the ones spawned now.
    std::vector<int> m_alwaysWantedObjects;
    std::vector<int> m_timedObjectsByDistance;
    std::vector<int> m_spawnedObjects;

    bool m_isBeingDestroyed = false;
    bool m_isPreview = false;
    int m_layer = 0;
    int m_layerMask = 0;
    int m_heightMapLayer = 0;
    engine::Handle<engine::Camera> m_backgroundCamera;
    engine::Handle<engine::GameObject> m_lightMover;
    std::vector<BackgroundAssetInstance::Reference> instancesToGraveyardAtEndOfFrame;
    engine::Handle<engine::Transform> m_graveyard;
    engine::Handle<engine::Transform> m_container;
    std::map<const engine::Object*, InactiveList> availableInstancesMap;
    CreatedForData createdForData = CreatedForData::Default();
    float m_currentTrackTime = 0.0f;
    float m_currentUnwrappedDistance = 0.0f;
    engine::Handle<engine::Material> m_skyboxMaterial;
    engine::Handle<engine::Material> m_skyboxMaterialCopiedFrom;
    std::vector<engine::Handle<engine::Object>> usedAssetObjects;
};

class BackgroundActiveLayerHelper {
public:
    // Default (80, 1) for a missing layer.
    static SphereSizeSettings GetSphereSizeSettings(const BackgroundActiveLayer* layer) {
        return layer ? layer->sphereSizeSettings() : SphereSizeSettings::Default;
    }
};

} // namespace vurn
