#pragma once
// The component on the root of every background copy: why and where the copy exists,
// what was found inside it once, its activation, and the re-use of copies in place,
// from the per-frame reclaimable lists and from the layer's pool.

#include <memory>
#include <vector>

#include "chart/OrientedPoint.h"
#include "core/collections/UnorderedArray.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"
#include "world/background/BackgroundBehaviour.h"
#include "world/background/BackgroundSpawnState.h"
#include "world/background/BackgroundTemplateHandle.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}

namespace vurn {

class BackgroundActiveLayer;

class BackgroundAssetInstance : public BackgroundBehaviour {
public:
    using SpawnState = BackgroundSpawnState;

    // The facts found once per copy (the name is spelled so).
    struct ReadOnyValues {
        bool everSet = false;
        engine::Handle<BackgroundActiveLayer> activeLayer;
        bool isActualInstance = false;
        engine::Handle<engine::GameObject> instance;
        engine::Handle<engine::Transform> instanceTransform;
        engine::Handle<engine::Object> templateObject;
        engine::Vector3 defaultScale{1.0f, 1.0f, 1.0f};
        int layer = 0;
        bool spawnedInGameScene = false;
        TemplateHandleRef templateHandle;
    };

    // What holders keep instead of a pointer: reads empty once the copy was activated,
    // deactivated, moved or re-parented since it was taken.
    class Reference {
    public:
        Reference() = default;
        Reference(BackgroundAssetInstance* instance);  // NOLINT: an instance converts to a reference

        // The component, fetched again from the scene object when the cached one is gone.
        BackgroundAssetInstance* Instance() const;
        BackgroundAssetInstance* Value() const;
        bool TemplateChanged() const { return templateHandle.Changed(); }
        bool InstanceRecreatedOrTemplateChanged() const;
        operator BackgroundAssetInstance*() const { return Value(); }  // NOLINT

        TemplateHandleRef templateHandle;
        int createOrDeleteCount = 0;
        int parentChangeCount = 0;

    private:
        mutable engine::Handle<BackgroundAssetInstance> m_instance;
        engine::Handle<engine::GameObject> m_sceneObject;
    };

    // A layer's hidden holder of its pre-instantiated copies.
    struct ActiveLayerData {
        engine::Handle<BackgroundActiveLayer> activeLayer;
        int layerId = 0;
        engine::Handle<engine::Transform> preInstantiationTransform;
    };
    struct ReclaimableList {
        UnorderedArray<engine::Handle<BackgroundAssetInstance>> list;
    };

    static constexpr int MaxCreationDepth = 20;
    static constexpr int MaxRecursionDepth = 3;
    static constexpr int MaxInstanceCount = 10000;
    // Copies activated now.
    static int CurrentCreationCount;

    ReadOnyValues readOnlyValues;
    SpawnState spawnState;
    int createOrDeleteCount = 0;
    int parentChangeCount = 0;
    std::vector<engine::Handle<BackgroundBehaviour>> behaviours;
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;
    bool canBeReclaimed = false;
    ActivationState activationState = ActivationState::NeverActivated;

    // Spawns a copy: reclaimable, pooled or new, then activated. Empty when nothing was made.
    static Reference InstantiateBackgroundAsset(const SpawnState& state);
    // Re-spawns into a held reference: in place when possible, else swaps and gives the old copy up.
    static void InstantiateBackgroundAsset(Reference& reference, const SpawnState& state);
    // Gives a copy up: to the layer's graveyard when poolable, else destroyed. Nothing for none.
    static void DestroyAssetInstance(BackgroundAssetInstance* instance);
    static void DestroyAllInstances();
    static BackgroundAssetInstance* GrabFromPool(const SpawnState& state);
    static BackgroundAssetInstance* TryGrabReclaimable(const SpawnState& state);
    static void SetAssetReclaimable(BackgroundAssetInstance* instance, bool reclaimable);
    static void MakeNextReclaimable(BackgroundAssetInstance* instance);
    static std::shared_ptr<TemplateHandle> GetTemplateHandle(engine::Object* templateObject);
    static void OnTemplateChanged(engine::Object* templateObject);
    static ActiveLayerData& GetActiveLayerData(BackgroundActiveLayer* layer);
    static double CurrentEditorTime();
    // The template's root scene object (an object template's root, or the object itself).
    static engine::GameObject* TemplateRoot(engine::Object* templateObject);

    bool CanBeReclaimed() const { return canBeReclaimed; }
    void CanBeReclaimed(bool value);
    void ActivateAsset();
    void DeactivateAsset();
    void RecreateAsset(const SpawnState& newState);
    void FindBehavioursAndApplyLayer(BackgroundActiveLayer* layer, bool isActualInstance, bool inGameScene,
                                     engine::Object* templateObject);
    void FindBehavioursAndApplyLayerIfNeeded();

    const OrientedScaledPoint& worldPoint() const { return spawnState.worldPoint; }
    const OrientedScaledPoint& unwrappedPoint() const { return spawnState.unwrappedPoint; }
    float trackTime() const { return spawnState.trackTime; }
    bool isWrapped() const { return spawnState.isWrapped; }
    int creationDepth() const { return spawnState.creationDepth; }
    int localIndex() const { return spawnState.localIndex; }
    int recursionDepth() const { return spawnState.recursionDepth; }
    BackgroundAssetInstance* parent() const { return spawnState.parent.Get(); }
    BackgroundActiveLayer* activeLayer() const { return readOnlyValues.activeLayer.Get(); }
    engine::GameObject* instance() const { return readOnlyValues.instance.Get(); }
    engine::Transform* instanceTransform() const { return readOnlyValues.instanceTransform.Get(); }
    engine::Vector3 defaultScale() const { return readOnlyValues.defaultScale; }
    int layer() const { return readOnlyValues.layer; }
    engine::Object* templateObject() const { return readOnlyValues.templateObject.Get(); }
    bool isActualInstance() const { return readOnlyValues.isActualInstance; }
    bool canBePooled() const { return readOnlyValues.spawnedInGameScene; }
    const TemplateHandleRef& templateHandle() const { return readOnlyValues.templateHandle; }

    bool spawnedInGameScene() const override { return readOnlyValues.spawnedInGameScene; }
    SphereSizeSettings GetSphereSizeSettings() const override;
    bool TemplateChanged() const override { return readOnlyValues.templateHandle.Changed(); }
    void OnTransformChanged() override;
    void ShouldDoFullReactivationForAssetSpawn(const SpawnState& newState, bool& fullReactivation) override;

    static void DescribeFields(engine::FieldList<BackgroundAssetInstance>& f);

protected:
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyLocalPoint();
    void WalkCopy();
};

// Predicates over the activation state.
class BackgroundAssetInstanceHelper {
public:
    using State = BackgroundActivationState;
    static bool CanActivate(State s) { return s != State::Activated; }
    static bool CanDeactivate(State s) { return s == State::Activated; }
    static bool IsActivated(State s) { return s == State::Activated; }
    static bool IsFirstActivation(State s) { return s == State::FirstActivation; }
    static bool IsActivating(State s) { return s == State::FirstActivation || s == State::SubsequentActivation; }
    static bool IsActivatedOrIsActivating(State s) { return IsActivating(s) || IsActivated(s); }
    static bool HasActivatedOnce(State s) { return s >= State::FirstActivation && s <= State::Deactivated; }
    static State NextActivationState(State s) {
        return s == State::NeverActivated ? State::FirstActivation
               : s == State::Activated    ? State::Unknown
                                          : State::SubsequentActivation;
    }
    static BackgroundAssetInstance::Reference GetReference(BackgroundAssetInstance* instance) {
        return BackgroundAssetInstance::Reference(instance);
    }
};

inline const engine::RegisterType<BackgroundAssetInstance, BackgroundBehaviour> backgroundAssetInstanceType{
    "vurn::BackgroundAssetInstance"};

} // namespace vurn
