// The single-template loader and the loader that fills every child slot.
#include "world/background/BackgroundTemplateLoader.h"

#include <algorithm>

#include "chart/SplineTractDataHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace vurn {
namespace {

// Spawn states name the template only once it is loaded; the chart loads it, this only asks.
SceneObjectAssetReference* Loaded(SceneObjectAssetReference& reference) {
    (void)reference.AttemptLoad();
    // The reference is returned whether or not the load succeeded; the spawn state reads it
    // without loading, so an asset that isn't there yields a null template.
    return &reference;
}

} // namespace

void BackgroundTemplateLoader::OnActivatingBackgroundAsset() {
    const BackgroundSpawnState state = GetSpawnState(Loaded(templateReference), OrientedScaledPoint::Default(), 0,
                                                     false, BackgroundSpawnState::UnknownTime);
    // Existing copies are marked unclaimed before the instantiate call and the leftovers destroyed
    // after it. Destroying first would leave nothing to reuse, and marking afterwards would put
    // the new copy up for destruction too.
    UnclaimedAssetsInTransforms(transform());
    BackgroundAssetInstance::InstantiateBackgroundAsset(instance, state);
    DestroyUnclaimedAssetsInTransform(transform());
}

void BackgroundTemplateLoader::OnDeactivatingBackgroundAsset() { DeactivateAssetsInTransform(transform()); }

void BackgroundTemplateLoader::GetDependantAssets(std::vector<AssetReference<>*>& into) {
    BackgroundBehaviour::GetDependantAssets(into);
    // Added after the base's own entries. The list holds a pointer to this member, so it is valid
    // only while the loader lives.
    into.push_back(&templateReference);
}

// The container is itself a direct child: four children including it make three slots. Before it
// exists, every child counts.
int BackgroundTemplateLoadInChildren::ShouldBeCount() const {
    return transform()->childCount() - (instancesContainer ? 1 : 0);
}

void BackgroundTemplateLoadInChildren::SetInstancesContainerPoint() {
    engine::Transform* container = instancesContainer.Get();
    if (!container) return;
    // The unwrapped point is taken first because the wrapped one is computed from it. Without a
    // container the function has already returned and both points keep their earlier values.
    createdForUnwrappedPoint = GetUnwrappedPoint();
    if (wrapChildren) {
        createdForWorldPoint = createdForUnwrappedPoint.WrappedAroundSphere(GetSphereSizeSettings());
        SplineTractDataHelper::SetWorldOrientedPoint(container, createdForWorldPoint);
    } else {
        createdForWorldPoint = GetWorldPoint();
        // An unwrapped container sits exactly on the loader, so it follows the parent by itself; a
        // wrapped one is placed in world space and has to be set again when the loader moves.
        SplineTractDataHelper::SetLocalOrientedPoint(container, OrientedScaledPoint::Default());
    }
}

void BackgroundTemplateLoadInChildren::OnActivatingBackgroundAsset() {
    if (!instancesContainer && spawnedInGameScene()) {
        engine::GameObject* container = engine::GameObject::Create(ContainerName);
        (void)container->transform()->SetParent(transform(), false);
        // Being first shifts every other child's index by one, which is why the loop below skips
        // the container by identity and counts slots separately.
        container->transform()->SetAsFirstSibling();
        instancesContainer = container->transform();
    }
    // Counted after the container is made, so that the subtraction sees it.
    const int n = ShouldBeCount();
    std::vector<BackgroundAssetInstance::Reference>& slots = instances.list();
    // When children were removed, surplus copies are destroyed from the end, so the remaining
    // slots keep their numbers. The resize below then adds empty references for new children.
    while (static_cast<int>(slots.size()) > n) {
        BackgroundAssetInstance::DestroyAssetInstance(slots.back().Value());
        slots.pop_back();
    }
    slots.resize(static_cast<std::size_t>(std::max(n, 0)));

    // Must run before the loop, which places each child relative to the two points set here.
    SetInstancesContainerPoint();
    const SphereSizeSettings sphere = GetSphereSizeSettings();
    engine::Transform* container = instancesContainer.Get();
    // The list starts over on each activation with the container as its first entry; the final
    // sweep and deactivation both walk it.
    spawnedInTransforms.list().clear();
    spawnedInTransforms.Add(instancesContainer);
    UnclaimedAssetsInTransforms(container);

    SceneObjectAssetReference* templateToPlace = Loaded(templateReference);
    int slot = 0;
    for (int c = 0; c < transform()->childCount(); ++c) {
        engine::Transform* child = transform()->GetChild(c);
        if (child == container) continue;
        // Each child's local point is carried into unwrapped space, wrapped if asked, then
        // expressed relative to the container's point. Wrapping happens per child, so children at
        // different distances each bend around the sphere at their own place.
        OrientedScaledPoint p =
            createdForUnwrappedPoint.TransformPoint(SplineTractDataHelper::GetLocalOrientedPoint(child));
        if (wrapChildren) p = p.WrappedAroundSphere(sphere);
        const OrientedScaledPoint local = createdForWorldPoint.InverseTransformPoint(p);
        const BackgroundSpawnState state = GetSpawnStateInTransform(container, templateToPlace, local, slot,
                                                                    wrapChildren, BackgroundSpawnState::UnknownTime);
        // The slot is copied out and written back by index, so no reference into the list is held
        // across the instantiate call.
        BackgroundAssetInstance::Reference reference = slots[static_cast<std::size_t>(slot)];
        BackgroundAssetInstance::InstantiateBackgroundAsset(reference, state);
        slots[static_cast<std::size_t>(slot)] = reference;
        ++slot;
    }
    // Runs once all slots are filled; sweeping inside the loop could destroy copies that later
    // slots would still claim.
    for (const engine::Handle<engine::Transform>& parent : spawnedInTransforms.list())
        DestroyUnclaimedAssetsInTransform(parent.Get());
}

// Copies are deactivated, not destroyed, and the slots keep their references for the next
// activation to use.
void BackgroundTemplateLoadInChildren::OnDeactivatingBackgroundAsset() {
    for (const engine::Handle<engine::Transform>& parent : spawnedInTransforms)
        DeactivateAssetsInTransform(parent.Get());
}

void BackgroundTemplateLoadInChildren::OnDestroy() {
    DeactivateBehaviour();
    instances.Dispose();
    spawnedInTransforms.Dispose();
}

void BackgroundTemplateLoadInChildren::GetDependantAssets(std::vector<AssetReference<>*>& into) {
    BackgroundBehaviour::GetDependantAssets(into);
    into.push_back(&templateReference);
}

void BackgroundTemplateLoadInChildren::ShouldDoFullReactivationForAssetSpawn(const BackgroundSpawnState& newState,
                                                                           bool& fullReactivation) {
    // Where this loader would stand if its asset moved to the new state, compared below with where
    // the slots were last built.
    const OrientedScaledPoint p = newState.unwrappedPoint.TransformPoint(GetLocalPointInAsset());
    // The copies can stay only if the container exists, the child count is unchanged and the place
    // matches apart from z, so moving purely along z doesn't force a rebuild.
    bool keep = instancesContainer && instances.Count() == ShouldBeCount() &&
                p.IsAboutDisregardingZ(createdForUnwrappedPoint);
    if (keep) {
        for (const BackgroundAssetInstance::Reference& reference : instances) {
            if (reference.InstanceRecreatedOrTemplateChanged()) {
                // One changed slot is enough to rule out keeping, yet the loop goes on through the
                // remaining slots.
                keep = false;
                continue;
            }
            if (BackgroundAssetInstance* copy = reference.Value()) copy->CanBeReclaimed(false);
        }
    }
    // Only ever raises the flag; a true already set by the caller is left alone.
    if (!keep) fullReactivation = true;
}

} // namespace vurn
