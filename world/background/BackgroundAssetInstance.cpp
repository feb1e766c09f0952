// Placed background copies: activation counters and giving a copy up to its layer's pool.
#include "world/background/BackgroundAssetInstance.h"

#include "engine/scene/GameObject.h"
#include "world/background/BackgroundActiveLayer.h"

namespace vurn {

BackgroundAssetInstance::Reference::Reference(BackgroundAssetInstance* instance)
    : m_instance(instance), m_createOrDeleteCount(instance ? instance->createOrDeleteCount : 0) {}

BackgroundAssetInstance* BackgroundAssetInstance::Reference::Value() const {
    BackgroundAssetInstance* instance = m_instance.Get();
    return instance && instance->createOrDeleteCount == m_createOrDeleteCount ? instance : nullptr;
}

bool BackgroundAssetInstance::Reference::TemplateChanged() const {
    BackgroundAssetInstance* instance = m_instance.Get();
    return instance && instance->TemplateChanged();
}

void BackgroundAssetInstance::ActivateAsset() {
    if (isActivated) return;
    isActivated = true;
    canBeReclaimed = false;
    ++createOrDeleteCount;
}

void BackgroundAssetInstance::DeactivateAsset() {
    if (!isActivated) return;
    isActivated = false;
    canBeReclaimed = false;
    ++createOrDeleteCount;
}

void BackgroundAssetInstance::DestroyAssetInstance(BackgroundAssetInstance* instance) {
    if (!instance) return;
    BackgroundActiveLayer* layer = instance->activeLayer.Get();
    if (layer && layer->isBeingDestroyed()) return;  // the layer removes its whole tree
    if (layer && instance->spawnedInGameScene && !instance->TemplateChanged() && layer->AllowPooling &&
        layer->AddInstanceToGraveyard(instance))
        return;
    instance->DeactivateAsset();
    engine::Destroy(instance->gameObject());
}

} // namespace vurn
