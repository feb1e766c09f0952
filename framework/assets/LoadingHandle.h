#pragma once
// Loading handles: polled state machines that turn asset references into a
// ready object. Each frame the asset loading system steps every pooled handle
// once, and every state change steps the new state once at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/scene/Event.h"
#include "framework/assets/AssetReference.h"
#include "framework/bundles/AssetBundleManager.h"

namespace vurn {

enum class HandleState : std::int32_t {
    Unloaded = 0,
    Loading = 1,
    Loaded = 2,
    Destroying = 3,
    Destroyed = 4,
    Reloading = 5,
};

// What went wrong with a reference a handle uses.
enum class HandleIssue : std::int32_t {
    None = 0,
    TrackInfoError = 1,
    TrackDataError = 2,
    BackgroundError = 4,
    ClipInfoError = 8,
    ClipError = 16,
    CriticalIssues = 26,
};
constexpr HandleIssue operator|(HandleIssue a, HandleIssue b) {
    return static_cast<HandleIssue>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr HandleIssue operator&(HandleIssue a, HandleIssue b) {
    return static_cast<HandleIssue>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

class LoadingHandle : public std::enable_shared_from_this<LoadingHandle> {
public:
    // A private copy of a reference the handle used while loading.
    struct UsedAssetReference {
        std::unique_ptr<AssetReference<>> assetReference;
        bool isDoneLoading = false;
    };

    LoadingHandle() = default;
    virtual ~LoadingHandle();
    LoadingHandle(const LoadingHandle&) = delete;
    LoadingHandle& operator=(const LoadingHandle&) = delete;

    HandleState State() const { return state; }
    // Moves to `value` when the transition is allowed (silently ignored
    // otherwise), runs the new state's entry actions and then one step of it.
    void SetState(HandleState value);
    static bool IsTransitionSupported(HandleState existing, HandleState value);
    // Counts the state changes of every handle: a pool that found nothing to
    // step has nothing new while neither this nor its records changed.
    static std::uint64_t StateChanges() { return s_stateChanges; }

    void LoadIfNeeded();
    void ReloadIfPossible();
    // Reloads in the asset loading system's next update; a handle that is
    // loading now reloads once more as soon as it has loaded.
    void ReloadInNextUpdate();
    bool ReloadRequested() const { return reloadRequested; }
    void DestroyIfNeeded();
    bool IsDestroyingOrDestroyed() const { return state == HandleState::Destroying || state == HandleState::Destroyed; }
    // One step of the current state.
    void UpdateHandle();

    void AddUsedAssetReference(AssetReference<>* reference);
    void ClearUsedAssetReferences();
    void AddRequiredDownloadReference(AssetReference<>* reference, bool download);
    float RequiredReferencesDownloadProgress() const;
    bool HasAnyDownloadErrors() const;
    void StartDownloadingRequiredReferencesIfNeeded();
    bool IsUsingCustomFile(const IMultiAssetSaveFile* file) const;

    const std::vector<UsedAssetReference>& UsedAssetReferences() const { return usedAssetReferences; }
    const AssetBundleManager::ExternalReferenceSet& BundlesToDownload() const { return bundlesToDownload; }

    virtual void FirstLoadedAssetReference(AssetReference<>* reference);
    virtual HandleIssue GetIssueTypeForAssetReference(AssetReference<>* reference) = 0;
    virtual bool IsUsingObject(const engine::Object* object) const;
    virtual bool UsedObjectChanged(const engine::Object* object);
    virtual void EnterLoaded() = 0;
    virtual void EnterLoading();
    // Every step while Loading: attempts the loads and sets Loaded once ready.
    virtual void Loading() = 0;
    // Unloads what the handle holds and sets Destroyed.
    virtual void Destroying() = 0;
    // Drops what was built and sets Loading.
    virtual void Reloading() = 0;
    // A custom file one of the used references lives in was changed and saved.
    virtual void UsedAssetReferenceChanged() = 0;
    virtual void InvokeLoadedEvent();

protected:
    HandleState state = HandleState::Unloaded;
    std::vector<UsedAssetReference> usedAssetReferences;
    AssetBundleManager::ExternalReferenceSet bundlesToDownload;

private:
    static inline std::uint64_t s_stateChanges = 0;
    bool reloadRequested = false;
};

// A handle with loaded events; T is the concrete handle class itself.
template <class T>
class LoadingHandleOf : public LoadingHandle {
public:
    using HandleCallback = std::function<void(T& handle)>;

    // Every entry into Loaded, reloads included.
    engine::Event<T&> OnLoaded;
    // Only the next entry into Loaded.
    engine::Event<T&> OnNextLoad;

    // Starts the load when needed; calls back at once when loaded, else on arrival.
    void CallWhenLoaded(HandleCallback callback) {
        LoadIfNeeded();
        if (state == HandleState::Loaded) {
            callback(static_cast<T&>(*this));
            return;
        }
        OnNextLoad.Subscribe(std::move(callback));
    }

    void InvokeLoadedEvent() override {
        T& self = static_cast<T&>(*this);
        OnLoaded.Raise(self);
        OnNextLoad.Raise(self);
        OnNextLoad.Clear();
    }
};

class LoadingHandleHelpers {
public:
    // The handle is present and Loaded.
    static bool IsLoaded(const LoadingHandle* handle) { return handle && handle->State() == HandleState::Loaded; }
    static bool IsLoaded(const std::shared_ptr<LoadingHandle>& handle) { return IsLoaded(handle.get()); }
    template <class T>
    static bool IsLoaded(const std::shared_ptr<T>& handle) {
        return IsLoaded(static_cast<const LoadingHandle*>(handle.get()));
    }
};

} // namespace vurn

// The single issues by name (CriticalIssues is a mask of them).
template <>
struct engine::EnumNames<vurn::HandleIssue> {
    using I = vurn::HandleIssue;
    static constexpr EnumEntry<I> table[] = {{I::None, "None"},
                                             {I::TrackInfoError, "TrackInfoError"},
                                             {I::TrackDataError, "TrackDataError"},
                                             {I::BackgroundError, "BackgroundError"},
                                             {I::ClipInfoError, "ClipInfoError"},
                                             {I::ClipError, "ClipError"},
                                             {I::CriticalIssues, "CriticalIssues"}};
};
