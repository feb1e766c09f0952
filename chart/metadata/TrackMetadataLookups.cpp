// Tracks named from other assets, found through the primary track list.

#include "chart/TrackInfoAssetReference.h"
#include "chart/lists/TrackListHelpers.h"
#include "chart/lists/TrackListManager.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/TrackInfoMetadata.h"

namespace vurn {

// Resolves a track identifier or an id key to a borrowed handle: the raw pointer keeps nothing
// alive.
MetadataHandle* TrackInfoIdentifier::Metadata() const {
    if (trackIdOverride < 0) return nullptr;
    if (trackIdOverride > 0) return TrackListHelpers::GetTrackById(TrackList::PrimaryList(), trackIdOverride).get();
    // Reached only with an override of exactly 0: the track is then found by position within its
    // unlock type's list.
    return TrackListHelpers::GetHandle(TrackListManager::GetPrimaryFilteredTrackList(unlockType), index).get();
}

MetadataHandle* UniqueTrackMetaDataKey::handle() const {
    return TrackListHelpers::GetTrackById(TrackList::PrimaryList(), trackId).get();
}

}  // namespace vurn
