#pragma once
// The second game system: pools the game's loading handles with borrow counts
// so that everything that wants the same content shares one handle, steps them
// every frame, destroys the ones nobody borrows, tells handles when a custom
// file they use was saved, and unloads references handed over from any thread.

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Object.h"
#include "framework/game/GameSystem.h"
#include "playerdata/save/ISaveDataFile.h"

namespace vurn {

template <class T>
class AssetReference;
class AssetLoadingSystemSettings;
class ICustomSaveData;
class IMultiAssetSaveFile;
class LoadingHandle;

// Which pool a handle type lives in. A pooled handle type names its pool with
// `static constexpr HandlePoolKind PoolKind`, is built from its content and
// answers `bool MatchesContent(const Content&) const`.
enum class HandlePoolKind { PlayableTrackData, Metadata };

class AssetLoadingSystem : public GameSystem, public std::enable_shared_from_this<AssetLoadingSystem> {
public:
    // One pooled handle and how many holders borrowed it.
    struct HandleRef {
        std::shared_ptr<LoadingHandle> handle;
        std::int32_t count = 0;
    };
    using PlayableTrackDataHandleRef = HandleRef;
    using MetadataHandleRef = HandleRef;

    AssetLoadingSystem();
    ~AssetLoadingSystem() override;

    // None while no Game exists; else the game's system.
    static AssetLoadingSystem* Instance();
    // The same without logging a game that has none; what a starting load remembers.
    static std::weak_ptr<AssetLoadingSystem> Current();

    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override;
    bool BlockSubsequentSystemsFromInitialising() const override { return !IsInitialized(); }
    void Init(IGameSettings* gameSettings) override;
    void UpdateInitialising() override { Update(); }
    void UpdateInitialised() override { Update(); }
    void Shutdown() override;

    // The pooled handle of this content, made (Unloaded) when none is live; its count goes up by 1.
    template <class THandle, class TContent>
    std::shared_ptr<THandle> BorrowHandle(const TContent& content);
    // Counts another borrow of a pooled handle; nothing for one that is not pooled.
    void BorrowHandle(const LoadingHandle* handle);
    // Counts a return; the handle is destroyed by Update once nobody borrows it.
    // A return without an outstanding borrow is logged and ignored.
    void ReturnHandle(const LoadingHandle* handle);
    // Returns the field's handle, stores and borrows the new one; false when it is held already.
    template <class THandle>
    bool ChangeHandle(std::shared_ptr<THandle>& field, const std::shared_ptr<THandle>& newHandle);

    void BindHandleToAssetRef(LoadingHandle& handle, AssetReference<engine::Object>& reference);
    void UnbindHandleFromAssetRef(LoadingHandle& handle, AssetReference<engine::Object>& reference);
    void AddSaveFileChanged(const std::shared_ptr<ISaveDataFile>& saveFile);
    // The change handler of every listed record type (chart, clip timing data,
    // track metadata): a custom record whose file is dirty puts the file on the
    // changed list, where it waits for the file's save.
    void HandleCustomSaveDataChanged(ICustomSaveData& changed);
    // Any thread: the reference is unloaded on the main thread by the next Update.
    void QueueAssetReferenceForUnload(std::unique_ptr<AssetReference<engine::Object>> reference);
    static void SignalObjectDataChanged(engine::Object* object);
    std::size_t QueuedUnloadCount();

    void Update();

    // The pool records, for inspection.
    const std::vector<HandleRef>& playableHandleRefs() const { return m_playableHandleRefs; }
    const std::vector<HandleRef>& metadataHandleRefs() const { return m_metadataHandleRefs; }
    // The borrow count of a pooled handle; -1 when it is not pooled.
    std::int32_t BorrowCount(const LoadingHandle* handle) const;

    engine::Handle<AssetLoadingSystemSettings> settings;
    std::vector<std::shared_ptr<ISaveDataFile>> saveFilesChanged;
    std::map<std::shared_ptr<ISaveDataFile>, std::vector<std::weak_ptr<LoadingHandle>>> HandlesBoundToSaveFiles;

private:
    std::vector<HandleRef>& Pool(HandlePoolKind kind) {
        return kind == HandlePoolKind::PlayableTrackData ? m_playableHandleRefs : m_metadataHandleRefs;
    }
    // What the pool's records and the handles' states were when the pool was
    // last found with nothing to step or destroy.
    struct IdleMark {
        std::uint64_t stateChanges = 0;
        std::uint64_t poolEdits = 0;
    };
    void UpdatePool(std::vector<HandleRef>& pool, IdleMark& idle);
    void TellHandlesOfSavedFiles();
    void UnloadQueuedReferences();

    std::uint64_t changeSubscription = 0;
    std::vector<HandleRef> m_playableHandleRefs;
    std::vector<HandleRef> m_metadataHandleRefs;
    // Counts every change of a record (added, borrowed, returned, removed).
    std::uint64_t m_poolEdits = 1;
    IdleMark m_playableIdle;
    IdleMark m_metadataIdle;
    std::mutex unloadMutex;
    std::deque<std::unique_ptr<AssetReference<engine::Object>>> assetReferencesToUnload;
    // Set under the mutex while the queue holds any, so an empty queue is seen without it.
    std::atomic<bool> unloadsQueued = false;
};

template <class THandle, class TContent>
std::shared_ptr<THandle> AssetLoadingSystem::BorrowHandle(const TContent& content) {
    std::vector<HandleRef>& pool = Pool(THandle::PoolKind);
    HandleRef* winner = nullptr;
    for (HandleRef& record : pool) {
        auto* handle = static_cast<THandle*>(record.handle.get());
        if (handle && handle->MatchesContent(content) && !handle->IsDestroyingOrDestroyed()) winner = &record;
    }
    if (!winner) {
        pool.push_back(HandleRef{std::make_shared<THandle>(content), 0});
        winner = &pool.back();
    }
    winner->count += 1;
    ++m_poolEdits;
    return std::static_pointer_cast<THandle>(winner->handle);
}

template <class THandle>
bool AssetLoadingSystem::ChangeHandle(std::shared_ptr<THandle>& field, const std::shared_ptr<THandle>& newHandle) {
    if (field == newHandle) return false;
    if (field) ReturnHandle(field.get());
    field = newHandle;
    if (field) BorrowHandle(field.get());
    return true;
}

} // namespace vurn
