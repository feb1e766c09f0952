// LoadingHandle: its state transitions, loads, reloads, destruction and per-frame update.
#include "framework/assets/LoadingHandle.h"

#include <algorithm>

#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/AssetReferenceHelpers.h"

namespace vurn {

// Runs the state machine that loads, reloads and destroys what a handle builds from asset
// references. State changes go through SetState, which checks the move, runs the entry actions and
// steps the state once; UpdateHandle takes the later steps. Subclasses do the work in Loading,
// Destroying and Reloading and call SetState from there to go on, so one call can pass through
// several states. References and the bundles they need are gathered only while Loading, and the
// download queries give real answers only once Loaded.
LoadingHandle::~LoadingHandle() = default;

// A Loaded handle cannot go straight to Loading; it has to pass through Reloading first. A
// Destroyed handle may load again, and Destroyed itself is reached only from Destroying.
bool LoadingHandle::IsTransitionSupported(HandleState existing, HandleState value) {
    switch (value) {
    case HandleState::Unloaded: return existing != HandleState::Unloaded;
    case HandleState::Loading: return existing != HandleState::Loading && existing != HandleState::Loaded;
    case HandleState::Loaded: return existing == HandleState::Loading;
    case HandleState::Destroying: return existing != HandleState::Destroying;
    case HandleState::Destroyed: return existing == HandleState::Destroying;
    case HandleState::Reloading: return existing == HandleState::Loaded;
    }
    return false;
}

void LoadingHandle::SetState(HandleState value) {
    if (!IsTransitionSupported(state, value)) return;
    state = value;
    ++s_stateChanges;
    switch (value) {
    case HandleState::Loading:
        // Must come before EnterLoading and the first Loading step: with entries left from the
        // previous load, AddUsedAssetReference would take equal references for duplicates and not
        // bind them again.
        ClearUsedAssetReferences();
        EnterLoading();
        break;
    case HandleState::Loaded:
        EnterLoaded();
        InvokeLoadedEvent();
        break;
    case HandleState::Destroyed: ClearUsedAssetReferences(); break;
    case HandleState::Unloaded:
    case HandleState::Destroying:
    case HandleState::Reloading: break;
    }
    // Steps the current state rather than `value`: when a loaded callback has called
    // DestroyIfNeeded, the state has already moved on and the handle must not be stepped as
    // Loaded.
    UpdateHandle();
}

void LoadingHandle::LoadIfNeeded() {
    if (state == HandleState::Unloaded) SetState(HandleState::Loading);
}

void LoadingHandle::ReloadIfPossible() {
    if (state == HandleState::Loaded) SetState(HandleState::Reloading);
}

void LoadingHandle::ReloadInNextUpdate() {
    if (IsDestroyingOrDestroyed()) return;
    reloadRequested = true;
    // The pool steps again although no state changed.
    ++s_stateChanges;
}

void LoadingHandle::DestroyIfNeeded() {
    // SetState alone would accept Destroyed to Destroying and run the teardown a second time.
    if (!IsDestroyingOrDestroyed()) SetState(HandleState::Destroying);
}

void LoadingHandle::UpdateHandle() {
    switch (state) {
    case HandleState::Loading: Loading(); break;
    case HandleState::Destroying: Destroying(); break;
    case HandleState::Reloading: Reloading(); break;
    case HandleState::Loaded:
        if (reloadRequested) {
            // Cleared before the reload starts, because the reload can run through to Loaded
            // within this call and come back here; a flag still set would then reload again.
            reloadRequested = false;
            ReloadIfPossible();
        }
        break;
    case HandleState::Unloaded:
    case HandleState::Destroyed: break;
    }
}

void LoadingHandle::AddUsedAssetReference(AssetReference<>* reference) {
    if (!reference || state != HandleState::Loading) return;
    for (auto& used : usedAssetReferences)
        if (AssetReference<>::Equals(used.assetReference.get(), reference)) return;
    std::unique_ptr<AssetReference<>> copy = AssetReferenceHelpers::CreateCopySameType(reference);
    if (!copy) return;
    usedAssetReferences.push_back(UsedAssetReference{std::move(copy), false});
    AddRequiredDownloadReference(reference, true);
    if (AssetLoadingSystem* system = AssetLoadingSystem::Instance()) system->BindHandleToAssetRef(*this, *reference);
}

void LoadingHandle::ClearUsedAssetReferences() {
    AssetLoadingSystem* system = AssetLoadingSystem::Instance();
    for (auto& used : usedAssetReferences) {
        if (!used.assetReference) continue;
        used.assetReference->Unload();
        if (system) system->UnbindHandleFromAssetRef(*this, *used.assetReference);
    }
    usedAssetReferences.clear();
}

void LoadingHandle::AddRequiredDownloadReference(AssetReference<>* reference, bool download) {
    if (!reference || state != HandleState::Loading) return;
    AssetBundleManager::AddRequiredExternalReferences(reference->Bundle(), bundlesToDownload, download);
}

// Averages the progress of the needed bundles: one at 1.0 and one at 0.5 give 0.75. Exactly 1 is
// returned once each is downloaded, whatever the sum, and also when no bundle is needed. A null
// entry adds nothing to the sum but still counts in the divisor.
float LoadingHandle::RequiredReferencesDownloadProgress() const {
    if (state != HandleState::Loaded) return 0.0f;
    bool allDownloaded = true;
    float sum = 0.0f;
    for (ExternalAssetBundleReference* bundle : bundlesToDownload) {
        if (!bundle) continue;
        if (!AssetBundleManager::IsAssetBundleDownloaded(bundle->bundleName)) allDownloaded = false;
        sum += AssetBundleManager::AssetBundleDownloadProgress(bundle->bundleName);
    }
    if (allDownloaded) return 1.0f;
    return sum / static_cast<float>(std::max<std::size_t>(bundlesToDownload.size(), 1));
}

// False before Loaded means that nothing was checked yet, not that the downloads went well.
bool LoadingHandle::HasAnyDownloadErrors() const {
    if (state != HandleState::Loaded) return false;
    for (ExternalAssetBundleReference* bundle : bundlesToDownload)
        if (bundle && AssetBundleManager::HasError(bundle->bundleName)) return true;
    return false;
}

void LoadingHandle::StartDownloadingRequiredReferencesIfNeeded() {
    if (state != HandleState::Loaded) return;
    for (ExternalAssetBundleReference* bundle : bundlesToDownload)
        if (bundle) AssetBundleManager::RequestAssetBundleDownload(bundle->bundleName, true);
}

bool LoadingHandle::IsUsingCustomFile(const IMultiAssetSaveFile* file) const {
    if (!file) return false;
    for (const auto& used : usedAssetReferences)
        if (used.assetReference && used.assetReference->CustomFile().get() == file) return true;
    return false;
}

void LoadingHandle::FirstLoadedAssetReference(AssetReference<>*) {}

bool LoadingHandle::IsUsingObject(const engine::Object* object) const {
    if (!object) return false;
    for (const auto& used : usedAssetReferences)
        if (used.assetReference && used.assetReference->loadedObject() == object) return true;
    return false;
}

bool LoadingHandle::UsedObjectChanged(const engine::Object* object) { return IsUsingObject(object); }

void LoadingHandle::EnterLoading() {}

void LoadingHandle::InvokeLoadedEvent() {}

} // namespace vurn
