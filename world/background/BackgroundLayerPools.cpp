// A background layer's pools: copies given up in a frame are parked per template at its end.
#include "world/background/BackgroundActiveLayer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace vurn {

// Keeps given-up copies for reuse, with isDoingGraveyard choosing between two steps. While it is
// off, AddInstanceToGraveyard only queues a copy; while it is on, the same call switches the copy
// off and files it under its template. ClearTheGraveyard turns it on and works through the queue,
// and GrabFromPool later searches those per-template lists. DestroyAllInstances and
// RemoveSceneObjectCache empty the lists and mark createdForData, so that CreatedForData::Update
// asks for a rebuild.
bool BackgroundActiveLayer::AddInstanceToGraveyard(BackgroundAssetInstance* instance) {
    if (!instance || !instance->spawnedInGameScene() || !m_graveyard) return false;
    if (isDoingGraveyard) {
        instance->CanBeReclaimed(false);
        instance->DeactivateAsset();
        instance->gameObject()->SetActive(false);
        (void)instance->transform()->SetParent(m_graveyard.Get(), false);
        availableInstancesMap[instance->templateObject()].list.Add(BackgroundAssetInstance::Reference(instance));
        return true;
    }
    // Listed, so a spawn of its template later in the frame takes it straight back.
    instance->CanBeReclaimed(true);
    instancesToGraveyardAtEndOfFrame.emplace_back(instance);
    return true;
}

void BackgroundActiveLayer::ClearTheGraveyard() {
    if (instancesToGraveyardAtEndOfFrame.empty()) return;
    auto scope = isDoingGraveyard.SetValue(true);
    // The entry is popped only after it is handled, so handling must not append to this list:
    // pop_back would then drop the newcomer and keep the old entry. The flag prevents that by
    // sending AddInstanceToGraveyard to its parking branch.
    while (!instancesToGraveyardAtEndOfFrame.empty()) {
        BackgroundAssetInstance* instance = instancesToGraveyardAtEndOfFrame.back().Instance();
        if (instance && !instance->gameObject()->IsDestroyPending() && instance->canBeReclaimed)
            BackgroundAssetInstance::DestroyAssetInstance(instance);
        instancesToGraveyardAtEndOfFrame.pop_back();
    }
    instancesToGraveyardAtEndOfFrame.clear();
}

BackgroundAssetInstance* BackgroundActiveLayer::GrabFromPool(const BackgroundAssetInstance::SpawnState& spawnState) {
    if (!spawnState.templateObject) return nullptr;
    InactiveList& inactive = availableInstancesMap[spawnState.templateObject.Get()];
    // Each pass removes an entry before judging it, so stale ones leave the list for good. The
    // copy returned is still inactive and under the graveyard; the caller has to place and
    // activate it.
    while (inactive.list.Length > 0) {
        BackgroundAssetInstance::Reference reference = inactive.list.Pop();
        BackgroundAssetInstance* instance = reference.Instance();
        if (!instance || instance->gameObject()->IsDestroyPending()) continue;
        if (reference.TemplateChanged()) {
            engine::Destroy(instance->gameObject());
            continue;
        }
        return instance;
    }
    return nullptr;
}

void BackgroundActiveLayer::DestroyPooledInstances(InactiveList& inactive) {
    for (int i = 0; i < inactive.list.Length; ++i)
        if (BackgroundAssetInstance* instance = inactive.list.Values[static_cast<std::size_t>(i)].Instance())
            engine::Destroy(instance->gameObject());
    inactive.list.Clear();
}

void BackgroundActiveLayer::DestroyAllInstances() {
    auto pooling = AllowPooling.SetValue(false);
    // A forced rebuild skips the comparison in CreatedForData::Update, but not the 0.5 s throttle
    // for an unchanged background.
    createdForData.backgroundChangeCount = -1;
    createdForData.forceRecreate = true;
    for (engine::Transform* parent : {m_graveyard.Get(), m_container.Get()})
        if (parent)
            for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
    availableInstancesMap.clear();
}

void BackgroundActiveLayer::AddUsedAsset(engine::Object* object) {
    if (!object) return;
    if (dynamic_cast<engine::ObjectTemplate*>(object) || dynamic_cast<engine::GameObject*>(object))
        (void)availableInstancesMap[object];
    if (!IsUsingAsset(object)) usedAssetObjects.emplace_back(object);
}

bool BackgroundActiveLayer::IsUsingAsset(const engine::Object* object) const {
    return object && std::any_of(usedAssetObjects.begin(), usedAssetObjects.end(),
                                 [object](const engine::Handle<engine::Object>& used) { return used.Get() == object; });
}

bool BackgroundActiveLayer::RemoveSceneObjectCache(engine::Object* templateObject) {
    auto found = availableInstancesMap.find(templateObject);
    if (found != availableInstancesMap.end()) {
        auto pooling = AllowPooling.SetValue(false);
        DestroyPooledInstances(found->second);
        createdForData.backgroundChangeCount = -1;
    } else if (!IsUsingAsset(templateObject)) {
        return false;
    }
    LoadingHandleAsset::SignalChange(background());
    createdForData.forceRecreate = true;
    return true;
}

int BackgroundActiveLayer::pooledCount(const engine::Object* templateObject) const {
    // A lookup with find adds no entry for an unknown template, unlike the index operator.
    auto found = availableInstancesMap.find(templateObject);
    return found == availableInstancesMap.end() ? 0 : found->second.list.Length;
}

} // namespace vurn
