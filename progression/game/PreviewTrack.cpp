// PreviewTrack: the world menu's preview track.
#include "progression/game/PreviewTrack.h"

#include "chart/PlayableTrackDataHandle.h"
#include "chart/metadata/MetadataHandle.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "play/Track.h"

namespace vurn {

std::shared_ptr<MetadataHandle>& PreviewTrack::Held() {
    static std::shared_ptr<MetadataHandle> held;
    return held;
}

// The conductor keeps a plain reference to its wanted preview, so the borrow
// of the preview chart is kept here while it is wanted.
std::shared_ptr<IPlayableTrackDataSource>& PreviewTrack::HeldPreview() {
    static std::shared_ptr<IPlayableTrackDataSource> preview;
    return preview;
}

MetadataHandle* PreviewTrack::Handle() { return Held().get(); }

void PreviewTrack::Handle(const std::shared_ptr<MetadataHandle>& handle) {
    if (!MetadataHandleHelpers::ChangeRefToThis(handle, Held())) return;
    AssetLoadingSystem* system = AssetLoadingSystem::Instance();
    Track* track = Track::Instance();
    std::shared_ptr<IPlayableTrackDataSource> wanted;
    if (handle && handle->State() == HandleState::Loaded && system) {
        SetupParameters parameters;
        parameters.playType = PlayType::Standard;
        parameters.previewState = PreviewState::Preview;
        const PlayableTrackDataSetup setup(handle->TrackInfoRef(), handle->TrackDataRefForActiveIndex(0), parameters);
        auto borrowed = system->BorrowHandle<PlayableTrackDataHandle>(setup);
        borrowed->LoadIfNeeded();
        wanted = borrowed;
    }
    // A handle not loaded yet starts no preview until a later assignment; none clears it.
    if (track) track->WantedPreviewHandle = wanted;
    std::shared_ptr<IPlayableTrackDataSource> previous = std::move(HeldPreview());
    HeldPreview() = wanted;
    if (previous && system)
        if (auto* loading = dynamic_cast<LoadingHandle*>(previous.get())) system->ReturnHandle(loading);
}

} // namespace vurn
