// Tracks named from other assets, found through the track lists' hooks.

#include "chart/TrackInfoAssetReference.h"
#include "chart/metadata/MetadataHandle.h"

namespace vurn {

MetadataHandle* TrackInfoIdentifier::Metadata() const {
    if (trackIdOverride < 0) return nullptr;
    if (trackIdOverride > 0) {
        return MetadataHandleHooks::primaryTrackWithId ? MetadataHandleHooks::primaryTrackWithId(trackIdOverride)
                                                       : nullptr;
    }
    if (!MetadataHandleHooks::primaryFilteredTrackList) return nullptr;
    const std::vector<MetadataHandle*>* list = MetadataHandleHooks::primaryFilteredTrackList(unlockType);
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return nullptr;
    return (*list)[static_cast<std::size_t>(index)];
}

MetadataHandle* UniqueTrackMetaDataKey::handle() const {
    return MetadataHandleHooks::primaryTrackWithId ? MetadataHandleHooks::primaryTrackWithId(trackId) : nullptr;
}

}  // namespace vurn
