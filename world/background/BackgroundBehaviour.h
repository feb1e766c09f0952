#pragma once
// The base of every component that acts inside a background copy: it is told when its
// copy comes into use (first time or again) and when it leaves it, knows its copy, layer,
// manager and place in the copy, and can spawn further copies relative to itself.

#include <memory>
#include <vector>

#include "chart/OrientedPoint.h"
#include "core/collections/ScopedValue.h"
#include "core/math/SphereSizeSettings.h"
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/assets/AssetReference.h"
#include "world/background/ActiveReplacements.h"
#include "world/background/BackgroundSpawnState.h"
#include "world/background/BackgroundTemplateHandle.h"

namespace vurn {

class Background;
class BackgroundActiveLayer;
class BackgroundAssetInstance;
class BackgroundManager;
class SplineTrackData;

class BackgroundBehaviour : public engine::MonoBehaviour {
public:
    using ActivationState = BackgroundActivationState;

    // What the behaviour found about its copy; found once and kept while valid.
    struct InstanceValues {
        bool haveBeenSet = false;
        engine::Handle<BackgroundAssetInstance> backgroundAssetInstance;
        engine::Handle<BackgroundActiveLayer> backgroundLayer;
        engine::Handle<BackgroundManager> backgroundManager;
        bool spawnedInGameScene = true;
        engine::Handle<engine::Transform> assetInstanceTransform;
        OrientedScaledPoint localPointInAsset;
        TemplateHandleRef templateHandle;
    };

    // Off while a copy is being built, so enable callbacks do not activate its behaviours.
    static ScopedValue<bool> AllowBehaviourActivation;

    // The replacement chain captured at activation; empty while not activated.
    std::shared_ptr<IActiveReplacements> activeReplacements;
    ActivationState behaviourActivationState = ActivationState::NeverActivated;
    InstanceValues instanceValues;

    // The overridable operations, in the order the copies rely on.
    virtual bool spawnedInGameScene() const { return instanceValues.spawnedInGameScene; }
    virtual bool ReactivateOnTransformChange() const { return true; }
    virtual SphereSizeSettings GetSphereSizeSettings() const;
    virtual void OnFirstActivatingBackgroundAsset() {}
    virtual void OnActivatingBackgroundAsset() {}
    virtual void OnDeactivatingBackgroundAsset() {}
    virtual bool CanActivate() const;
    virtual bool TemplateChanged() const;
    virtual std::shared_ptr<IActiveReplacements> FindActiveReplacements();
    virtual void ReactivateBehaviour();
    virtual void OnTransformChanged() { ReactivateBehaviour(); }
    // May switch the flag on, never off.
    virtual void ShouldDoFullReactivationForAssetSpawn(const BackgroundSpawnState& newState, bool& fullReactivation) {
        (void)newState;
        (void)fullReactivation;
    }
    virtual void ReactivatingAsset() {}
    // The asset references this behaviour loads; the base adds none.
    virtual void GetDependantAssets(std::vector<AssetReference<>*>& into) { (void)into; }

    // Finds or confirms the values; true when the behaviour may act for its copy.
    bool InitValues(BackgroundAssetInstance* instance);
    void ActivateBehaviour();
    void DeactivateBehaviour();
    static bool CanActivateForInstance(BackgroundAssetInstance* instance);

    BackgroundAssetInstance* GetBackgroundAssetInstance() const { return instanceValues.backgroundAssetInstance.Get(); }
    BackgroundActiveLayer* GetBackgroundLayer() const { return instanceValues.backgroundLayer.Get(); }
    BackgroundManager* GetBackgroundManager() const { return instanceValues.backgroundManager.Get(); }
    const SplineTrackData* GetSplineData() const;
    Background* GetBackground() const;
    bool isFirstActivation() const { return behaviourActivationState == ActivationState::FirstActivation; }
    bool holdOntoInstances() const;

    OrientedScaledPoint GetLocalPointInAsset();
    OrientedScaledPoint GetWorldPoint();
    OrientedScaledPoint GetUnwrappedPoint();
    BackgroundSpawnState GetSpawnState(SceneObjectAssetReference* templateReference, const OrientedScaledPoint& localPoint,
                                       int localIndex, bool isWrapped, float time);
    BackgroundSpawnState GetSpawnStateInTransform(engine::Transform* parent, SceneObjectAssetReference* templateReference,
                                                  const OrientedScaledPoint& localPoint, int localIndex, bool isWrapped,
                                                  float time);

    // The claiming protocol over the copies directly under a transform (last child first).
    static void UnclaimedAssetsInTransforms(engine::Transform* parent);
    static void DestroyUnclaimedAssetsInTransform(engine::Transform* parent);
    void DeactivateAssetsInTransform(engine::Transform* parent);

protected:
    void Start() override;
    void OnDestroy() override { DeactivateBehaviour(); }
    void OnEnable() override;
    void OnDisable() override { DeactivateBehaviour(); }
};

inline const engine::RegisterType<BackgroundBehaviour, engine::MonoBehaviour> backgroundBehaviourType{
    "vurn::BackgroundBehaviour"};

} // namespace vurn
