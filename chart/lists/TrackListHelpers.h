#pragma once
// Null-safe, allocation-free access to track lists and their views; views
// are brought up to date first, as reading their handles does.

#include <memory>

#include "chart/lists/TrackList.h"
#include "core/collections/BasicEnumerators.h"

namespace vurn {

class MetadataHandle;

class TrackListHelpers {
public:
    // Handles in the list's unfiltered view; 0 for no list.
    static int GetLoadedCount(TrackList* list);
    // Updates the list; the first loaded handle of that id, none for no list or no match.
    static std::shared_ptr<MetadataHandle> GetTrackById(TrackList* list, int trackId);

    static int GetCount(TrackList::FilteredTrackList* view);
    static std::shared_ptr<MetadataHandle> GetHandle(TrackList::FilteredTrackList* view, int index);
    static std::shared_ptr<MetadataHandle> GetTrackById(TrackList::FilteredTrackList* view, int trackId);
    // The handle after this one; none when it is absent or last.
    static std::shared_ptr<MetadataHandle> GetNextTrack(TrackList::FilteredTrackList* view,
                                                        const MetadataHandle* handle);
    static BasicListEnumerator<std::shared_ptr<MetadataHandle>> GetBasicEnumerator(
        TrackList::FilteredTrackList* view);
};

}  // namespace vurn
