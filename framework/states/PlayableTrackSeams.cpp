// The playable chart handle's download queries, and borrowing and returning handles.
#include "framework/states/PlayableTrackSeams.h"

#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/LoadingHandle.h"

namespace vurn {

// The interface is not itself a LoadingHandle, so the query goes through the one AsLoadingHandle
// exposes. An implementation may still override it.
float IPlayableTrackDataHandle::RequiredReferencesDownloadProgress() const {
    return AsLoadingHandle().RequiredReferencesDownloadProgress();
}

bool IPlayableTrackDataHandle::HasAnyDownloadErrors() const { return AsLoadingHandle().HasAnyDownloadErrors(); }

// A null handle is ignored, and so is the call when no loading system exists. Locking the weak
// reference keeps the system alive until the call returns.
void PlayableTrackHandles::Borrow(const std::shared_ptr<IPlayableTrackDataHandle>& handle) {
    if (!handle) return;
    if (auto loading = AssetLoadingSystem::Current().lock()) loading->BorrowHandle(&handle->AsLoadingHandle());
}

void PlayableTrackHandles::Return(const std::shared_ptr<IPlayableTrackDataHandle>& handle) {
    if (!handle) return;
    if (auto loading = AssetLoadingSystem::Current().lock()) loading->ReturnHandle(&handle->AsLoadingHandle());
}

} // namespace vurn
