// The track list's view for the album-art list, and the loaders' registration on the desktop.
#include "chart/custom/CustomFileLoaders.h"

#include <algorithm>
#include <memory>

#include "chart/TrackInfo.h"
#include "chart/lists/TrackList.h"
#include "framework/custom/CustomAudioClipLoader.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {
namespace {

// The primary list's track infos, read without starting a load.
class PrimaryListTrackInfos final : public IPrimaryTrackInfos {
public:
    // Gives one view per track, in list order, with unloaded tracks left at the view's defaults.
    // False means there is no primary list; an empty list still returns true.
    bool TryGetTrackInfos(std::vector<TrackInfoView>& infos) override {
        infos.clear();
        TrackList* primary = TrackList::PrimaryList();
        if (!primary) return false;
        for (TrackInfoAssetReference& reference : primary->tracks) {
            TrackInfoView view;
            view.isLoaded = reference.assetLoadState() == AssetReference<>::AssetLoadState::Loaded;
            // asset() would start a load, so it is called only for a reference already loaded. The
            // album-art pointer is borrowed from the track info.
            if (TrackInfo* info = view.isLoaded ? reference.asset() : nullptr) {
                view.isReleasable = info->isReleasable;
                view.albumArtReference = info->albumArtReference.get();
            }
            infos.push_back(view);
        }
        return true;
    }
};

// The name decides whether T is already registered, so calling again with the same name adds
// nothing.
template <class T>
void AddPlatformServiceOnce(const char* name) {
    auto& types = PlayerServiceManager::PlatformServiceTypes();
    if (std::none_of(types.begin(), types.end(), [&](const auto& type) { return type.fullName == name; }))
        types.push_back(PlayerServiceManager::ServiceType::Of<T>(name));
}

} // namespace

// The base gets an object that looks up the primary list at each call, so a change of primary list
// is picked up.
TrackListAlbumArtLoader::TrackListAlbumArtLoader() : CustomAlbumArtLoader(std::make_shared<PrimaryListTrackInfos>()) {}

void RegisterDesktopCustomFileLoaders() {
    AddPlatformServiceOnce<CustomAudioClipLoader>("vurn::CustomAudioClipLoader");
    AddPlatformServiceOnce<TrackListAlbumArtLoader>("vurn::TrackListAlbumArtLoader");
}

} // namespace vurn
