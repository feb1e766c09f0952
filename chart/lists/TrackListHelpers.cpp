// TrackListHelpers: counts, lookups and walks that accept a missing list or view.
#include "chart/lists/TrackListHelpers.h"

#include "chart/metadata/MetadataHandle.h"

namespace vurn {

// Answers questions about track lists and filtered views for callers that may hold a null pointer.
// Lookups on a view turn a track id or a handle into an index and pass it to GetHandle, which does
// the bounds check. The view is updated before that index is taken, since an update can move
// handles.
int TrackListHelpers::GetLoadedCount(TrackList* list) {
    return list ? GetCount(&list->AllTrackHandles()) : 0;
}

std::shared_ptr<MetadataHandle> TrackListHelpers::GetTrackById(TrackList* list, int trackId) {
    if (!list) return nullptr;
    list->Update();
    for (const std::shared_ptr<MetadataHandle>& handle : list->AllTrackHandles().FilteredHandlesWithoutUpdate()) {
        const TrackInfoMetadata* metadata = handle->TrackInfoMetadata();
        if (metadata && metadata->trackId == trackId) return handle;
    }
    return nullptr;
}

int TrackListHelpers::GetCount(TrackList::FilteredTrackList* view) {
    return view ? static_cast<int>(view->FilteredHandles().size()) : 0;
}

std::shared_ptr<MetadataHandle> TrackListHelpers::GetHandle(TrackList::FilteredTrackList* view, int index) {
    // GetCount reads through FilteredHandles, which refreshes the view, so the index is checked
    // against the same contents that the next line reads without an update.
    if (!view || index < 0 || index >= GetCount(view)) return nullptr;
    return view->FilteredHandlesWithoutUpdate()[static_cast<std::size_t>(index)];
}

std::shared_ptr<MetadataHandle> TrackListHelpers::GetTrackById(TrackList::FilteredTrackList* view, int trackId) {
    if (!view) return nullptr;
    view->Update();
    return GetHandle(view, view->GetIndexForTrackId(trackId));
}

std::shared_ptr<MetadataHandle> TrackListHelpers::GetNextTrack(TrackList::FilteredTrackList* view,
                                                               const MetadataHandle* handle) {
    if (!view || !handle) return nullptr;
    view->Update();
    const int index = view->GetIndexForMetadata(handle);
    // Without this test an absent handle's -1 would become index 0 and yield the first track.
    return index < 0 ? nullptr : GetHandle(view, index + 1);
}

BasicListEnumerator<std::shared_ptr<MetadataHandle>> TrackListHelpers::GetBasicEnumerator(
    TrackList::FilteredTrackList* view) {
    return BasicListEnumerator<std::shared_ptr<MetadataHandle>>(view ? &view->FilteredHandles() : nullptr);
}

}  // namespace vurn
