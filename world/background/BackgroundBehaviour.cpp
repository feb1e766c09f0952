// The life cycle of a behaviour inside a background copy, the values it finds once, and its spawn helpers.
#include "world/background/BackgroundBehaviour.h"

#include "chart/SplineTractDataHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundAssetInstance.h"
#include "world/background/BackgroundManager.h"

namespace vurn {

ScopedValue<bool> BackgroundBehaviour::AllowBehaviourActivation{true};

// A behaviour outside any copy reports zero sizes. A class that is its own instance must override
// this, or the call would come straight back here.
SphereSizeSettings BackgroundBehaviour::GetSphereSizeSettings() const {
    if (BackgroundAssetInstance* instance = GetBackgroundAssetInstance()) return instance->GetSphereSizeSettings();
    return SphereSizeSettings{0.0f, 0.0f};
}

// Gates only the Start and OnEnable callbacks. ActivateBehaviour does not ask it, so a direct call
// activates even while the switch is off.
bool BackgroundBehaviour::CanActivate() const {
    return behaviourActivationState != ActivationState::Activated && AllowBehaviourActivation.Value();
}

// Without a copy, the handle taken in InitValues decides; it then follows the behaviour's own
// object as if that were the template.
bool BackgroundBehaviour::TemplateChanged() const {
    if (BackgroundAssetInstance* instance = GetBackgroundAssetInstance()) return instance->TemplateChanged();
    return instanceValues.templateHandle.Changed();
}

// The chain of the nearest other behaviour on this object or above; without one, the layer's root chain.
std::shared_ptr<IActiveReplacements> BackgroundBehaviour::FindActiveReplacements() {
    static std::vector<BackgroundBehaviour*> found;  // main thread only; kept to spare a frame's allocations
    for (engine::Transform* t = transform(); t; t = t->parent()) {
        t->gameObject()->GetComponents(found);
        // The first other behaviour ends the search even if its chain is still empty because it is
        // not activated yet. Outer behaviours therefore have to be activated before inner ones for
        // replacements to pass down.
        for (BackgroundBehaviour* other : found)
            if (other != this) return other->activeReplacements;
    }
    BackgroundActiveLayer* layer = GetBackgroundLayer();
    return layer ? layer->activeReplacements : nullptr;
}

// The replacement chain is captured anew on the way. A behaviour that was never activated skips
// the first step and gets its first activation; one that was active gets only the repeat hook.
void BackgroundBehaviour::ReactivateBehaviour() {
    DeactivateBehaviour();
    ActivateBehaviour();
}

// No copy at all is fine: the behaviour then acts for itself. A hidden pre-instantiated copy is
// refused, so its behaviours stay asleep while it serves as a source for clones.
bool BackgroundBehaviour::CanActivateForInstance(BackgroundAssetInstance* instance) {
    if (!instance) return true;
    instance->FindBehavioursAndApplyLayerIfNeeded();
    return instance->isActualInstance();
}

bool BackgroundBehaviour::InitValues(BackgroundAssetInstance* instance) {
    InstanceValues& v = instanceValues;
    // Earlier values are kept only while the copy still permits activation and the asset transform
    // is alive. Otherwise everything is searched again from scratch.
    if (v.haveBeenSet) {
        if (CanActivateForInstance(v.backgroundAssetInstance.Get())) {
            if (v.assetInstanceTransform) return true;
        } else {
            v.haveBeenSet = false;
        }
    }
    v = InstanceValues{};
    v.backgroundAssetInstance = instance;
    v.haveBeenSet = true;
    // The copy's own component always counts as its own instance, even over the argument. After
    // that the argument wins, and the search through the parents is the last resort.
    if (auto* self = dynamic_cast<BackgroundAssetInstance*>(this)) v.backgroundAssetInstance = self;
    if (!v.backgroundAssetInstance)
        v.backgroundAssetInstance = gameObject()->GetComponentInParent<BackgroundAssetInstance>(true);
    BackgroundAssetInstance* copy = v.backgroundAssetInstance.Get();

    v.spawnedInGameScene = true;
    // Must be settled before the local point, which is measured against it. Without a copy the
    // behaviour's own transform is the reference.
    v.assetInstanceTransform = copy && copy->instanceTransform() ? copy->instanceTransform() : transform();
    v.localPointInAsset = SplineTractDataHelper::GetLocalPointOfChild(v.assetInstanceTransform.Get(), transform());
    if (copy) {
        v.spawnedInGameScene = copy->spawnedInGameScene();
        v.backgroundLayer = copy->activeLayer();
        v.templateHandle = TemplateHandleRef::ForTemplate(copy->templateObject());
    } else if (v.assetInstanceTransform) {
        v.templateHandle = TemplateHandleRef::ForTemplate(v.assetInstanceTransform->gameObject());
    }

    // The virtual is asked, not the field, so an override can decide. Outside the game scene no
    // manager is looked up and the pointer stays null, so users of GetBackgroundManager must
    // expect that.
    if (spawnedInGameScene()) {
        if (!v.backgroundLayer) v.backgroundLayer = gameObject()->GetComponentInParent<BackgroundActiveLayer>(true);
        BackgroundManager* manager = nullptr;
        // The nearest owner is preferred: a manager above the layer, then one above the copy, and
        // only then the global one.
        if (BackgroundActiveLayer* layer = v.backgroundLayer.Get())
            manager = layer->gameObject()->GetComponentInParent<BackgroundManager>(true);
        if (!manager && copy) manager = copy->gameObject()->GetComponentInParent<BackgroundManager>(true);
        if (!manager) manager = BackgroundManager::Instance();
        v.backgroundManager = manager;
    }
    // A refusal clears the flag, so the next activation searches again instead of trusting these
    // values.
    v.haveBeenSet = v.haveBeenSet && CanActivateForInstance(copy);
    return v.haveBeenSet;
}

// The values are confirmed before the state is checked, so calling this on an active behaviour
// still refreshes stale ones but runs no hooks. A first run goes NeverActivated, FirstActivation,
// Activated; after a deactivation it goes Deactivated, SubsequentActivation, Activated and skips
// the first-time hook.
void BackgroundBehaviour::ActivateBehaviour() {
    if (!InitValues(instanceValues.backgroundAssetInstance.Get())) return;
    if (behaviourActivationState == ActivationState::Activated) return;
    behaviourActivationState = behaviourActivationState == ActivationState::NeverActivated
                                   ? ActivationState::FirstActivation
                                   : ActivationState::SubsequentActivation;
    // Captured before the hooks, so that whatever they spawn or load can already use the chain.
    activeReplacements = FindActiveReplacements();
    if (behaviourActivationState == ActivationState::FirstActivation) OnFirstActivatingBackgroundAsset();
    OnActivatingBackgroundAsset();
    // Set last, because isFirstActivation holds only while the hooks run.
    behaviourActivationState = ActivationState::Activated;
}

// Only an active behaviour gets past the check, so OnDisable followed by OnDestroy runs the hook
// once. The chain is released after the hook, which may still need it.
void BackgroundBehaviour::DeactivateBehaviour() {
    if (behaviourActivationState != ActivationState::Activated) return;
    behaviourActivationState = ActivationState::Deactivating;
    OnDeactivatingBackgroundAsset();
    activeReplacements.reset();
    behaviourActivationState = ActivationState::Deactivated;
}

void BackgroundBehaviour::Start() {
    if (CanActivate()) ActivateBehaviour();
}

// Start and OnEnable both try, and whichever comes first while activation is allowed does the
// work; the other finds the behaviour activated.
void BackgroundBehaviour::OnEnable() {
    if (behaviourActivationState != ActivationState::Activated && CanActivate()) ActivateBehaviour();
}

const SplineTrackData* BackgroundBehaviour::GetSplineData() const {
    BackgroundActiveLayer* layer = GetBackgroundLayer();
    return layer ? layer->splineData() : nullptr;
}

Background* BackgroundBehaviour::GetBackground() const {
    BackgroundActiveLayer* layer = GetBackgroundLayer();
    return layer ? layer->background() : nullptr;
}

bool BackgroundBehaviour::holdOntoInstances() const {
    BackgroundActiveLayer* layer = GetBackgroundLayer();
    return spawnedInGameScene() && layer && layer->AllowPooling;
}

OrientedScaledPoint BackgroundBehaviour::GetLocalPointInAsset() {
    // Outside the game scene the place is measured on each call, so a moved object reports where
    // it is now. In the game scene the point from InitValues stays, even if the transform moves
    // later.
    if (!instanceValues.spawnedInGameScene)
        instanceValues.localPointInAsset =
            SplineTractDataHelper::GetLocalPointOfChild(instanceValues.assetInstanceTransform.Get(), transform());
    return instanceValues.localPointInAsset;
}

OrientedScaledPoint BackgroundBehaviour::GetWorldPoint() {
    BackgroundAssetInstance* copy = GetBackgroundAssetInstance();
    const OrientedScaledPoint local = GetLocalPointInAsset();
    // Without a copy there is nothing to transform by, and the local point is returned as it is.
    return copy ? copy->worldPoint().TransformPoint(local) : local;
}

OrientedScaledPoint BackgroundBehaviour::GetUnwrappedPoint() {
    BackgroundAssetInstance* copy = GetBackgroundAssetInstance();
    const OrientedScaledPoint local = GetLocalPointInAsset();
    return copy ? copy->unwrappedPoint().TransformPoint(local) : local;
}

BackgroundSpawnState BackgroundBehaviour::GetSpawnState(SceneObjectAssetReference* templateReference,
                                                        const OrientedScaledPoint& localPoint, int localIndex,
                                                        bool isWrapped, float time) {
    return GetSpawnStateInTransform(transform(), templateReference, localPoint, localIndex, isWrapped, time);
}

BackgroundSpawnState BackgroundBehaviour::GetSpawnStateInTransform(engine::Transform* parent,
                                                                   SceneObjectAssetReference* templateReference,
                                                                   const OrientedScaledPoint& localPoint,
                                                                   int localIndex, bool isWrapped, float time) {
    return BackgroundSpawnState(GetBackgroundLayer(), templateReference, this, GetBackgroundAssetInstance(), parent,
                                localIndex, isWrapped, localPoint, time);
}

namespace {
// The copies directly under a transform, last child first; the callback may move or destroy them.
template <class F>
void ForEachChildCopy(engine::Transform* parent, F&& f) {
    if (!parent) return;
    // Going backwards, removing the current child does not shift those still to be visited.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        // A callback may remove several children. If five become two during the first call,
        // indices 3 and 2 are skipped and the walk resumes at 1.
        if (i >= parent->childCount()) continue;
        if (auto* copy = parent->GetChild(i)->gameObject()->GetComponent<BackgroundAssetInstance>()) f(copy);
    }
}
} // namespace

// First step of a refresh: mark every copy, let the respawn clear the mark on those it reuses,
// then call DestroyUnclaimedAssetsInTransform. If three of five are reused, the other two are
// destroyed.
void BackgroundBehaviour::UnclaimedAssetsInTransforms(engine::Transform* parent) {
    ForEachChildCopy(parent, [](BackgroundAssetInstance* copy) { copy->CanBeReclaimed(true); });
}

void BackgroundBehaviour::DestroyUnclaimedAssetsInTransform(engine::Transform* parent) {
    ForEachChildCopy(parent, [](BackgroundAssetInstance* copy) {
        if (copy->CanBeReclaimed()) BackgroundAssetInstance::DestroyAssetInstance(copy);
    });
}

// With pooling in the game scene the copies are only marked and stay in place for reuse; otherwise
// they are given up at once.
void BackgroundBehaviour::DeactivateAssetsInTransform(engine::Transform* parent) {
    const bool hold = holdOntoInstances();
    ForEachChildCopy(parent, [hold](BackgroundAssetInstance* copy) {
        if (hold) copy->CanBeReclaimed(true);
        else BackgroundAssetInstance::DestroyAssetInstance(copy);
    });
}

} // namespace vurn
