// AssetLoadingSystem: pooling loading handles, updating them each frame, saving edited custom files.
#include "framework/assets/AssetLoadingSystem.h"

#include <algorithm>

#include "core/collections/ListPool.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "framework/assets/AssetLoadingSystemSettings.h"
#include "framework/assets/AssetReference.h"
#include "framework/assets/CustomSaveDataChanges.h"
#include "framework/assets/IMultiAssetSaveFile.h"
#include "framework/assets/LoadingHandle.h"
#include "framework/game/Game.h"

namespace vurn {

namespace {

// Null when the reference has no custom file, or when that file does not implement ISaveDataFile;
// binding and unbinding then do nothing.
std::shared_ptr<ISaveDataFile> SaveFileOf(AssetReference<>& reference) {
    return std::dynamic_pointer_cast<ISaveDataFile>(reference.CustomFile());
}

} // namespace

AssetLoadingSystem::AssetLoadingSystem() = default;
// Ends on the main thread when its game drops its systems: what is still
// queued is released now, so it cannot reach a later game.
AssetLoadingSystem::~AssetLoadingSystem() {
    // A game ended without quitting never shuts its systems down.
    CustomSaveDataChanges::Unsubscribe(changeSubscription);
    UnloadQueuedReferences();
}

AssetLoadingSystem* AssetLoadingSystem::Instance() {
    Game* game = Game::Instance();
    // Checked before the cache, so a system cached earlier is not handed out while no game exists.
    if (!game) return nullptr;
    using Cached = engine::ProcessInstance<AssetLoadingSystem>;
    if (AssetLoadingSystem* cached = Cached::Get()) return cached;
    AssetLoadingSystem* found = game->GetSystem<AssetLoadingSystem>();
    // shared_from_this requires that a shared_ptr already owns the system, and throws
    // std::bad_weak_ptr otherwise. A failed lookup is not cached, so the next call searches again.
    if (found) Cached::Install(found->shared_from_this());
    return found;
}

std::weak_ptr<AssetLoadingSystem> AssetLoadingSystem::Current() {
    if (!Game::Instance()) return {};
    AssetLoadingSystem* found = Game::TypedLoadedGameSystem<AssetLoadingSystem>::system();
    // Given out weakly so that a load remembering its system does not keep that system alive after
    // the game drops it.
    return found ? found->weak_from_this() : std::weak_ptr<AssetLoadingSystem>();
}

std::shared_ptr<IGameSettingsAssetReference> AssetLoadingSystem::RequiredGameSettingsRef() {
    return std::make_shared<AssetLoadingSystemSettingsAssetReference>();
}

void AssetLoadingSystem::Init(IGameSettings* gameSettings) {
    // Null when the settings are of another type.
    settings = dynamic_cast<AssetLoadingSystemSettings*>(gameSettings);
    // Ends an earlier subscription first, so a second Init does not leave two handlers running for
    // one change. The handler captures this, so the subscription must not outlive the system;
    // Shutdown and the destructor both end it.
    CustomSaveDataChanges::Unsubscribe(changeSubscription);
    changeSubscription =
        CustomSaveDataChanges::SubscribeToAll([this](ICustomSaveData& changed) { HandleCustomSaveDataChanged(changed); });
}

void AssetLoadingSystem::Shutdown() { CustomSaveDataChanges::Unsubscribe(changeSubscription); }

void AssetLoadingSystem::BorrowHandle(const LoadingHandle* handle) {
    if (!handle) return;
    // Counted before the search, so a handle that is in neither pool also makes both pools scan
    // once more.
    ++m_poolEdits;
    for (auto* pool : {&m_playableHandleRefs, &m_metadataHandleRefs})
        for (HandleRef& record : *pool)
            if (record.handle.get() == handle) record.count += 1;
}

void AssetLoadingSystem::ReturnHandle(const LoadingHandle* handle) {
    if (!handle) return;
    ++m_poolEdits;
    for (auto* pool : {&m_playableHandleRefs, &m_metadataHandleRefs}) {
        for (HandleRef& record : *pool) {
            if (record.handle.get() != handle) continue;
            // An extra return would destroy the handle under holders that still use it.
            if (record.count <= 0) {
                engine::Log::Error("Returned a loading handle that has no outstanding borrow; the return is ignored");
                continue;
            }
            // Reaching 0 destroys nothing yet. A handle that goes from 1 to 0 here and is borrowed
            // again before the next Update is back at 1 and survives.
            record.count -= 1;
        }
    }
}

std::int32_t AssetLoadingSystem::BorrowCount(const LoadingHandle* handle) const {
    for (const auto* pool : {&m_playableHandleRefs, &m_metadataHandleRefs})
        for (const HandleRef& record : *pool)
            if (record.handle.get() == handle) return record.count;
    // Kept apart from 0, which means the handle is still pooled without a borrower and waits for
    // UpdatePool to destroy it.
    return -1;
}

void AssetLoadingSystem::BindHandleToAssetRef(LoadingHandle& handle, AssetReference<>& reference) {
    std::shared_ptr<ISaveDataFile> file = SaveFileOf(reference);
    if (!file) return;
    std::weak_ptr<LoadingHandle> weak = handle.weak_from_this();
    // A handle that no shared_ptr owns has an empty weak pointer; the entry could never be locked,
    // so it is not bound.
    if (weak.expired()) return;
    // The map holds the file strongly and its handles weakly, so a binding does not stop a handle
    // from being destroyed.
    auto& handles = HandlesBoundToSaveFiles[file];
    for (auto& bound : handles)
        if (bound.lock().get() == &handle) return;
    handles.push_back(std::move(weak));
}

void AssetLoadingSystem::UnbindHandleFromAssetRef(LoadingHandle& handle, AssetReference<>& reference) {
    std::shared_ptr<ISaveDataFile> file = SaveFileOf(reference);
    if (!file) return;
    auto found = HandlesBoundToSaveFiles.find(file);
    if (found == HandlesBoundToSaveFiles.end()) return;
    auto& handles = found->second;
    handles.erase(std::remove_if(handles.begin(), handles.end(),
                                 [&](const std::weak_ptr<LoadingHandle>& bound) {
                                     // Entries whose handle has already died are removed along
                                     // with the requested one.
                                     auto live = bound.lock();
                                     return !live || live.get() == &handle;
                                 }),
                  handles.end());
}

void AssetLoadingSystem::AddSaveFileChanged(const std::shared_ptr<ISaveDataFile>& saveFile) {
    if (!saveFile) return;
    if (std::find(saveFilesChanged.begin(), saveFilesChanged.end(), saveFile) == saveFilesChanged.end())
        saveFilesChanged.push_back(saveFile);
}

void AssetLoadingSystem::HandleCustomSaveDataChanged(ICustomSaveData& changed) {
    std::shared_ptr<IMultiAssetSaveFile> customFile = changed.CustomFile();
    if (!customFile) {
        // A cross-cast from the save-data interface to the engine object; null when the record is
        // not an engine::Object.
        SignalObjectDataChanged(dynamic_cast<engine::Object*>(&changed));
        return;
    }
    auto saveFile = std::dynamic_pointer_cast<ISaveDataFile>(customFile);
    // TellHandlesOfSavedFiles takes a clean file on the list as just saved, so listing one that is
    // not dirty would notify its handles without a save.
    if (saveFile && saveFile->IsDirty()) AddSaveFileChanged(saveFile);
}

void AssetLoadingSystem::QueueAssetReferenceForUnload(std::unique_ptr<AssetReference<>> reference) {
    std::lock_guard lock(unloadMutex);
    assetReferencesToUnload.push_back(std::move(reference));
    // Stored under the lock and after the push. The drain stores false under the same lock and
    // only on an empty queue, so it cannot wipe out the signal for this entry.
    unloadsQueued.store(true, std::memory_order_release);
}

void AssetLoadingSystem::SignalObjectDataChanged(engine::Object*) {}

namespace {

// A Loaded handle with a reload requested is not resting, as it still has to step towards the
// reload.
bool IsResting(const LoadingHandle& handle) {
    return handle.State() == HandleState::Unloaded ||
           (handle.State() == HandleState::Loaded && !handle.ReloadRequested()) ||
           handle.State() == HandleState::Destroyed;
}

} // namespace

// The queue is drained last, so references that handle steps or save notices hand over during this
// update are released in the same frame.
void AssetLoadingSystem::Update() {
    UpdatePool(m_playableHandleRefs, m_playableIdle);
    UpdatePool(m_metadataHandleRefs, m_metadataIdle);
    TellHandlesOfSavedFiles();
    UnloadQueuedReferences();
}

void AssetLoadingSystem::UpdatePool(std::vector<HandleRef>& pool, IdleMark& idle) {
    // Skips the scan while nothing has changed since the pool was last found idle. With a mark of
    // 40 state changes and 7 edits, one borrow makes the edits 8 and the scan runs again. The edit
    // counter is shared, so a change in one pool wakes both; it starts at 1 against a mark of 0,
    // so the first update scans.
    if (idle.stateChanges == LoadingHandle::StateChanges() && idle.poolEdits == m_poolEdits) return;
    // Index loops: stepping a handle may borrow from or return to the pool.
    for (std::size_t i = 0; i < pool.size(); ++i) {
        // A resting handle (unloaded, loaded, destroyed) has no step; only a
        // stepping one is held, as its step may drop it from the pool.
        const LoadingHandle* resting = pool[i].handle.get();
        if (!resting || IsResting(*resting)) continue;
        std::shared_ptr<LoadingHandle> handle = pool[i].handle;
        handle->UpdateHandle();
    }
    // Runs backwards so that an erase does not shift records still to be visited. The index is
    // checked against the size again because DestroyIfNeeded may change the pool.
    for (std::size_t i = pool.size(); i-- > 0;) {
        if (i >= pool.size() || pool[i].count >= 1) continue;
        std::shared_ptr<LoadingHandle> handle = pool[i].handle;
        if (handle) handle->DestroyIfNeeded();
        if (i < pool.size() && (!handle || handle->State() == HandleState::Destroyed)) {
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
            ++m_poolEdits;
        }
    }
    // A record that is still stepping, or has no borrower left, stops the mark from being set, so
    // the scan repeats next frame until it settles.
    for (const HandleRef& record : pool)
        if (!record.handle || !IsResting(*record.handle) || record.count < 1) return;
    // Both counters are read after the pass, so the changes it made itself do not force another
    // scan.
    idle = IdleMark{LoadingHandle::StateChanges(), m_poolEdits};
}

void AssetLoadingSystem::TellHandlesOfSavedFiles() {
    if (saveFilesChanged.empty()) return;
    using HandleListPool = ListPool<std::shared_ptr<LoadingHandle>>;
    std::vector<std::shared_ptr<LoadingHandle>>& toTell = *HandleListPool::Borrow();
    for (std::size_t i = saveFilesChanged.size(); i-- > 0;) {
        std::shared_ptr<ISaveDataFile> file = saveFilesChanged[i];
        // A file that is still dirty has not been saved yet and stays listed for a later update.
        if (!file || file->IsDirty()) continue;
        saveFilesChanged.erase(saveFilesChanged.begin() + static_cast<std::ptrdiff_t>(i));
        auto bound = HandlesBoundToSaveFiles.find(file);
        if (bound == HandlesBoundToSaveFiles.end()) continue;
        for (auto& weak : bound->second) {
            auto handle = weak.lock();
            // A handle bound to two files saved in the same frame is told once.
            if (handle && std::find(toTell.begin(), toTell.end(), handle) == toTell.end()) toTell.push_back(handle);
        }
    }
    // Handles are told only after the walk over the list and the map has ended, because a reaction
    // that binds, unbinds or lists a file would otherwise invalidate the iteration.
    for (auto& handle : toTell) handle->UsedAssetReferenceChanged();
    // A pooled list must not keep handles alive.
    toTell.clear();
    HandleListPool::Return(&toTell);
}

void AssetLoadingSystem::UnloadQueuedReferences() {
    // One queued meanwhile is unloaded by the next call.
    if (!unloadsQueued.load(std::memory_order_acquire)) return;
    for (;;) {
        std::unique_ptr<AssetReference<>> reference;
        {
            std::lock_guard lock(unloadMutex);
            if (assetReferencesToUnload.empty()) {
                // Relaxed is enough: both writes to the flag happen under the mutex, which already
                // orders them.
                unloadsQueued.store(false, std::memory_order_relaxed);
                break;
            }
            reference = std::move(assetReferencesToUnload.front());
            assetReferencesToUnload.pop_front();
        }
        // Called without the lock, because an unload that queues another reference would otherwise
        // block on the mutex its own thread holds. Unload also drops the counter, so destroying
        // the reference afterwards does not queue it again.
        if (reference) reference->Unload();
    }
}

std::size_t AssetLoadingSystem::QueuedUnloadCount() {
    std::lock_guard lock(unloadMutex);
    return assetReferencesToUnload.size();
}

} // namespace vurn
