#pragma once
// Lists the album art available to custom tracks: that of the built-in
// releasable tracks and the image files of the "AlbumArt" folder, named by
// file name without extension and no bundle (so that they load as external
// sprites).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/custom/CustomFileLoader.h"

namespace vurn {

// The primary track list's track infos as the album-art list reads them; the
// track-list layer provides it.
class IPrimaryTrackInfos {
public:
    struct TrackInfoView {
        bool isLoaded = false;
        bool isReleasable = false;
        // The track info's album art; may be null for a track info without one.
        AssetReference<>* albumArtReference = nullptr;
    };
    virtual ~IPrimaryTrackInfos() = default;
    // False without a primary list; otherwise every track reference in order,
    // read without starting a load.
    virtual bool TryGetTrackInfos(std::vector<TrackInfoView>& infos) = 0;
};

class CustomAlbumArtLoader : public CustomFileLoader {
public:
    static constexpr std::array<const char*, 3> acceptedExtensions{".png", ".jpg", ".jpeg"};

    // Without track infos there is no primary list.
    explicit CustomAlbumArtLoader(std::shared_ptr<IPrimaryTrackInfos> trackInfos = nullptr)
        : m_trackInfos(std::move(trackInfos)) {}

    std::string GetSaveDataPath() override;
    std::string CustomFilterSearchPattern() const override { return "*.*"; }
    // A reference for a file whose extension is accepted exactly as written
    // (".PNG" is not ".png"); none otherwise.
    FileReference AddCustomFile(const std::string& path) override;
    // Complete only once every track info of the primary list has loaded.
    bool LoadInbuiltFileList() override;

private:
    std::shared_ptr<IPrimaryTrackInfos> m_trackInfos;
    std::vector<IPrimaryTrackInfos::TrackInfoView> m_infos;
};

} // namespace vurn
