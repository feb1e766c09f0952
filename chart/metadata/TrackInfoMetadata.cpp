// TrackInfoMetadata: copying a track info and filtering by track type and platform.
#include "chart/metadata/TrackInfoMetadata.h"

namespace vurn {

// Copies a track info's fields by value, so the copy outlives the asset, and then decides from
// that copy alone whether a list shows the track.
TrackInfoMetadata::TrackInfoMetadata(const TrackInfo& info)
    : trackOrder(info.trackOrder),
      trackId(info.trackId),
      artistName(info.artistName),
      featArtists(info.featArtists),
      title(info.title),
      subtitle(info.subtitle),
      charter(info.charter),
      description(info.description),
      titleTextColor(info.titleTextColor),
      subtitleTextColor(info.subtitleTextColor),
      titleOffsetY(info.titleOffsetY),
      spotifyLink(info.spotifyLink),
      appleMusicLink(info.appleMusicLink),
      platformFilter(info.platformFilter),
      trackType(info.trackType),
      unlockType(info.unlockType),
      editorFunction(info.editorFunction),
      isReleasable(info.isReleasable),
      tourSettings(info.tourSettings) {}

bool TrackInfoMetadata::DoesFilterIn(TrackType wantedTrackTypes) const {
    const auto bits = [](auto value) { return static_cast<std::int32_t>(value); };
    // Types are compared as bit masks: one shared bit is enough, and a wanted mask of 0 matches
    // nothing.
    if ((bits(wantedTrackTypes) & bits(trackType)) == 0) return false;
    // Compares the whole type, not a bit, so tracks of another type pass even when not releasable.
    if (!isReleasable && trackType == TrackType::Song) return false;
    return (bits(platformFilter) & bits(RunningPlatformMask())) != 0;
}

}  // namespace vurn
