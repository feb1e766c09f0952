#pragma once
// The light copy of a track info that menus keep while the asset itself is
// unloaded again.

#include <cstdint>
#include <string>

#include "chart/TrackInfo.h"
#include "engine/math/Color.h"

namespace vurn {

class TrackInfoMetadata {
public:
    // Filled by the track lists when a list completes; zero until then.
    struct TourLevelInfo {
        std::int32_t coinCost = 0;
        std::int32_t unlockAtLevel = 0;
        std::int32_t unlockAtDay = 0;

        friend bool operator==(const TourLevelInfo&, const TourLevelInfo&) = default;
    };

    TrackInfoMetadata() = default;
    // Every field but tourLevelInfo from the track info.
    explicit TrackInfoMetadata(const TrackInfo& trackInfo);

    std::int32_t trackOrder = 0;
    std::int32_t trackId = 0;
    std::string artistName;
    std::string featArtists;
    std::string title;
    std::string subtitle;
    std::string charter;
    std::string description;
    engine::Color titleTextColor;
    engine::Color subtitleTextColor;
    float titleOffsetY = 0.0f;
    std::string spotifyLink;
    std::string appleMusicLink;
    TrackPlatformFilter platformFilter = TrackPlatformFilter::All;
    TrackType trackType = TrackType::Song;
    TrackUnlockType unlockType = TrackUnlockType::LevelUp;
    std::string editorFunction;
    bool isReleasable = false;
    TourLevelInfo tourLevelInfo;
    TrackInfo::TourSettings tourSettings;

    int unlockAtLevel() const { return tourLevelInfo.unlockAtLevel; }
    // Translations come with the translation system; until then the text itself.
    const std::string& translatedTitle() const { return title; }
    const std::string& translatedSubtitle() const { return subtitle; }

    // Of a wanted type, releasable unless not a song, and listed on this platform.
    bool DoesFilterIn(TrackType wantedTrackTypes) const;
    // The platform bit of the running player: Standalone on the desktop.
    static TrackPlatformFilter RunningPlatformMask() { return TrackPlatformFilter::Standalone; }
};

// Nothing of a chart is kept for the menus yet.
class TrackDataMetadata {
public:
    TrackDataMetadata() = default;
    explicit TrackDataMetadata(const TrackData*) {}
};

}  // namespace vurn
