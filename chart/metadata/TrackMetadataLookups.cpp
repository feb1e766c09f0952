// Tracks named from other assets, found through the track lists.

#include "chart/TrackInfoAssetReference.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/MetadataHandleServices.h"
#include "chart/metadata/TrackInfoMetadata.h"

namespace vurn {

namespace {
IPrimaryTrackLists* Lists() { return engine::ProcessInstance<IPrimaryTrackLists>::Get(); }
}  // namespace

MetadataHandle* TrackInfoIdentifier::Metadata() const {
    if (trackIdOverride < 0) return nullptr;
    IPrimaryTrackLists* lists = Lists();
    if (!lists) return nullptr;
    if (trackIdOverride > 0) return lists->PrimaryTrackWithId(trackIdOverride);
    const std::vector<MetadataHandle*>* list = lists->PrimaryFilteredTrackList(unlockType);
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return nullptr;
    return (*list)[static_cast<std::size_t>(index)];
}

MetadataHandle* UniqueTrackMetaDataKey::handle() const {
    IPrimaryTrackLists* lists = Lists();
    return lists ? lists->PrimaryTrackWithId(trackId) : nullptr;
}

}  // namespace vurn
