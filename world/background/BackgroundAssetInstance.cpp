// A background copy's life: references to it, its activation, re-use in place and the walk of its tree.
#include "world/background/BackgroundAssetInstance.h"

#include <cmath>

#include "chart/SplineTractDataHelper.h"
#include "engine/content/Json.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/Layers.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundParticleSystem.h"

namespace vurn {

// Shared by all layers. ActivateAsset raises it and DeactivateAsset lowers it, each behind a state
// check, so a repeated call cannot count a copy twice.
int BackgroundAssetInstance::CurrentCreationCount = 0;

// Takes a snapshot of both counters, against which Value later compares. A null instance leaves
// the reference empty.
BackgroundAssetInstance::Reference::Reference(BackgroundAssetInstance* instance) {
    if (!instance) return;
    m_instance = instance;
    m_sceneObject = instance->gameObject();
    templateHandle = instance->readOnlyValues.templateHandle;
    createOrDeleteCount = instance->createOrDeleteCount;
    parentChangeCount = instance->parentChangeCount;
}

// Ignores the counters, so it can return a copy that Value already treats as stale.
BackgroundAssetInstance* BackgroundAssetInstance::Reference::Instance() const {
    if (!m_instance && m_sceneObject) m_instance = m_sceneObject->GetComponent<BackgroundAssetInstance>();
    return m_instance.Get();
}

// Both counters must still match the snapshot. A reference taken at createOrDeleteCount 1 reads
// empty after a deactivation (2) and stays empty after the next activation (3), although the
// component is the same.
BackgroundAssetInstance* BackgroundAssetInstance::Reference::Value() const {
    BackgroundAssetInstance* instance = Instance();
    return instance && instance->createOrDeleteCount == createOrDeleteCount &&
                   instance->parentChangeCount == parentChangeCount
               ? instance
               : nullptr;
}

// A copy that is gone altogether does not count as recreated; without a template change the answer
// is then false.
bool BackgroundAssetInstance::Reference::InstanceRecreatedOrTemplateChanged() const {
    if (templateHandle.changeCount != templateHandle.HandleChangeCount()) return true;
    return Instance() && !Value();
}

// SetAssetReclaimable is called on a real change only, so repeated calls with the same value do
// nothing.
void BackgroundAssetInstance::CanBeReclaimed(bool value) {
    if (canBeReclaimed == value) return;
    canBeReclaimed = value;
    SetAssetReclaimable(this, value);
}

// The spawn scale multiplies the template's own scale per axis: (2, 2, 2) on a default of (1, 3,
// 1) gives (2, 6, 2).
void BackgroundAssetInstance::ApplyLocalPoint() {
    engine::Transform* own = instanceTransform();
    if (!own) return;
    const OrientedScaledPoint& point = spawnState.localPoint;
    own->SetLocalPositionAndRotation(point.position(), point.rotation());
    own->SetLocalScale(engine::Vector3::Scale(point.scale, readOnlyValues.defaultScale));
}

// Anything that is not an actual instance stops after the behaviour search. An already activated
// copy only has its local point applied again.
void BackgroundAssetInstance::ActivateAsset() {
    FindBehavioursAndApplyLayerIfNeeded();
    if (!readOnlyValues.isActualInstance) return;
    ApplyLocalPoint();
    if (activationState == ActivationState::Activated) return;

    activationState = activationState == ActivationState::NeverActivated ? ActivationState::FirstActivation
                                                                         : ActivationState::SubsequentActivation;
    ++CurrentCreationCount;
    // Empties every reference taken before this activation, so holders need a fresh one
    // afterwards.
    ++createOrDeleteCount;
    CanBeReclaimed(false);
    // The behaviours inside find the chain through the copy's root, so it is there before them.
    if (behaviourActivationState != ActivationState::Activated && InitValues(this))
        activeReplacements = FindActiveReplacements();
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        // Hooks may change the list; index, and skip behaviours destroyed since the walk.
        BackgroundBehaviour* behaviour = behaviours[i].Get();
        if (!behaviour) continue;
        // InitValues gates the hook: a behaviour for which it returns false is not activated in
        // this pass.
        if (behaviour->InitValues(this)) behaviour->ActivateBehaviour();
    }
    // Switched on after the loop, so the behaviours have had their activation hooks before the
    // object goes active.
    if (engine::GameObject* object = instance()) object->SetActive(true);
    activationState = ActivationState::Activated;
}

// The state check makes this harmless to repeat, which matters because disabling, destroying and
// re-spawning all call it.
void BackgroundAssetInstance::DeactivateAsset() {
    if (activationState != ActivationState::Activated) return;
    CanBeReclaimed(false);
    activationState = ActivationState::Deactivating;
    for (std::size_t i = 0; i < behaviours.size(); ++i)
        if (BackgroundBehaviour* behaviour = behaviours[i].Get()) behaviour->DeactivateBehaviour();
    --CurrentCreationCount;
    activationState = ActivationState::Deactivated;
    ++createOrDeleteCount;
}

// The flag is only ever raised, never cleared, so one objection from the parent checks or from any
// behaviour is enough.
void BackgroundAssetInstance::ShouldDoFullReactivationForAssetSpawn(const SpawnState& newState,
                                                                    bool& fullReactivation) {
    if (newState.parent.Get() != spawnState.parent.Get()) fullReactivation = true;
    else if (engine::Transform* own = instanceTransform(); own && newState.parentTransform.Get() != own->parent())
        fullReactivation = true;
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        BackgroundBehaviour* behaviour = behaviours[i].Get();
        // Skipping itself prevents endless recursion, since this override is the one running the
        // loop.
        if (behaviour && behaviour != this) behaviour->ShouldDoFullReactivationForAssetSpawn(newState, fullReactivation);
    }
}

// Re-uses the copy in place. When the parent copy or parent transform differs, or a behaviour asks
// for it, the copy is deactivated under its old spawn state and activated under the new one;
// otherwise it is only moved.
void BackgroundAssetInstance::RecreateAsset(const SpawnState& newState) {
    FindBehavioursAndApplyLayerIfNeeded();
    CanBeReclaimed(false);
    bool fullReactivation = false;
    ShouldDoFullReactivationForAssetSpawn(newState, fullReactivation);
    if (fullReactivation) DeactivateAsset();

    // Both comparisons must come before spawnState is overwritten, or they would compare the new
    // state with itself.
    const bool samePoint = spawnState.localPoint.IsAbout(newState.localPoint);
    const bool sameIndex = spawnState.localIndex == newState.localIndex;
    spawnState = newState;

    // A new index counts as a move even at the same point: going from index 3 to 4 raises
    // parentChangeCount and notifies the behaviours, but leaves the transform alone.
    bool moved = !(samePoint && sameIndex);
    engine::Transform* own = instanceTransform();
    if (own && own->parent() != newState.parentTransform.Get()) {
        (void)own->SetParent(newState.parentTransform.Get(), false);
        moved = true;
    }
    // References taken before the move now read empty, even when no reactivation follows.
    if (moved) ++parentChangeCount;

    if (fullReactivation) {
        ActivateAsset();
        return;
    }
    if (!samePoint) ApplyLocalPoint();
    if (moved) OnTransformChanged();
    if (engine::GameObject* object = instance()) object->SetActive(true);
}

void BackgroundAssetInstance::OnTransformChanged() {
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        BackgroundBehaviour* behaviour = behaviours[i].Get();
        if (behaviour && behaviour != this) behaviour->OnTransformChanged();
    }
}

// A copy without a layer, or spawned outside the game scene, gets (0, 0). The helper's own default
// for a missing layer is not reached from here.
SphereSizeSettings BackgroundAssetInstance::GetSphereSizeSettings() const {
    BackgroundActiveLayer* layer = activeLayer();
    if (layer && readOnlyValues.spawnedInGameScene) return BackgroundActiveLayerHelper::GetSphereSizeSettings(layer);
    return SphereSizeSettings{0.0f, 0.0f};
}

// The walk is repeated when the instance or template handle is empty, so a copy without a template
// is searched on every call.
void BackgroundAssetInstance::FindBehavioursAndApplyLayerIfNeeded() {
    if (readOnlyValues.everSet && spawnState.everSet && readOnlyValues.templateObject && readOnlyValues.instance) return;
    FindBehavioursAndApplyLayer(readOnlyValues.activeLayer.Get(), false, true, readOnlyValues.templateObject.Get());
}

void BackgroundAssetInstance::FindBehavioursAndApplyLayer(BackgroundActiveLayer* layer, bool isActualInstance_,
                                                          bool inGameScene, engine::Object* templateObject_) {
    if (!layer) layer = gameObject()->GetComponentInParent<BackgroundActiveLayer>(true);
    ReadOnyValues values;
    values.everSet = true;
    values.activeLayer = layer;
    values.instance = gameObject();
    values.instanceTransform = transform();
    values.templateObject = templateObject_;
    values.templateHandle = TemplateHandleRef(GetTemplateHandle(templateObject_));
    // Once true this stays true, so the later search that passes false does not demote an actual
    // instance.
    values.isActualInstance = isActualInstance_ || readOnlyValues.isActualInstance;
    engine::GameObject* root = TemplateRoot(templateObject_);
    // Read from the template where possible, because the copy's own scale may already include a
    // spawn scale and would be multiplied again.
    values.defaultScale = root ? root->transform()->localScale() : transform()->localScale();
    values.spawnedInGameScene = inGameScene;
    values.layer = layer ? layer->layer() : Layers::Background().Index();
    // Must be stored before WalkCopy, which reads the active layer and the layer number from it.
    readOnlyValues = values;

    // WalkCopy only appends, so without clearing, a second search would list everything twice.
    behaviours.clear();
    particleSystems.clear();
    if (spawnState.templateObject.Get() != templateObject_ || !spawnState.everSet) {
        SpawnState::FixedSource source{values.activeLayer, values.templateObject, values.instanceTransform};
        spawnState = spawnState.Fixed(source);
    }
    WalkCopy();
}

// Depth first, the root first; a nested copy keeps its whole subtree to itself.
void BackgroundAssetInstance::WalkCopy() {
    BackgroundActiveLayer* layer = activeLayer();
    engine::Transform* lastParticleSystem = nullptr;
    std::vector<engine::Transform*> stack{transform()};
    std::vector<BackgroundBehaviour*> found;
    while (!stack.empty()) {
        engine::Transform* current = stack.back();
        stack.pop_back();
        engine::GameObject* object = current->gameObject();
        object->GetComponents(found);
        // The root carries this very component, so it must not be mistaken for a nested copy.
        const bool isRoot = current == transform();
        bool nested = false;
        for (BackgroundBehaviour* behaviour : found)
            if (!isRoot && dynamic_cast<BackgroundAssetInstance*>(behaviour)) nested = true;
        // Leaves before the layer change and before the children are pushed, so nothing in the
        // nested subtree is touched.
        if (nested) continue;
        for (BackgroundBehaviour* behaviour : found)
            if (!dynamic_cast<BackgroundAssetInstance*>(behaviour)) behaviours.emplace_back(behaviour);

        // Heightmap objects stay apart from the visible ones by taking the active layer's
        // heightmap layer; without an active layer both kinds get the same number.
        if (Layers::IsHeightmapLayer(object->layer()))
            object->SetLayer(layer ? layer->heightMapLayer() : readOnlyValues.layer);
        else
            object->SetLayer(readOnlyValues.layer);

        // Only the topmost particle system of a branch is recorded. If P contains Q and R is P's
        // sibling, P and R are listed and Q is not. Remembering one transform is enough because
        // depth-first order finishes P's subtree before reaching R.
        if (!(lastParticleSystem && current->IsChildOf(lastParticleSystem))) {
            if (auto* system = object->GetComponent<engine::ParticleSystem>()) {
                particleSystems.emplace_back(system);
                auto* marker = object->GetComponent<BackgroundParticleSystem>();
                if (!marker) marker = object->AddComponent<BackgroundParticleSystem>();
                if (marker) marker->instance = this;
                lastParticleSystem = current;
            }
        }
        const auto& children = current->Children();
        // Pushed in reverse so that the first child is popped first: children A, B go on as B, A,
        // and A's subtree is done before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

void BackgroundAssetInstance::OnEnable() {
    BackgroundBehaviour::OnEnable();
    if (activationState != ActivationState::Activated && CanActivate()) ActivateAsset();
}

void BackgroundAssetInstance::OnDisable() {
    if (activationState == ActivationState::Activated) DeactivateAsset();
    DeactivateBehaviour();
}

// If the copy was already deactivated, DeactivateAsset returns at once and the creation count is
// not lowered again.
void BackgroundAssetInstance::OnDestroy() {
    DeactivateAsset();
    DeactivateBehaviour();
}

void BackgroundAssetInstance::DescribeFields(engine::FieldList<BackgroundAssetInstance>& f) {
    // The clone re-points these at its own components; nothing searches a clone again.
    f.Add("behaviours", &BackgroundAssetInstance::behaviours);
    f.Add("particleSystems", &BackgroundAssetInstance::particleSystems);
}

} // namespace vurn
