#pragma once
// What the track metadata helpers ask of the tour, the game-state tree and the
// global references, installed by those subsystems through
// `engine::ProcessInstance`. Each method's base body is what a helper uses
// while none is installed.

#include <cstdint>
#include <vector>

#include "engine/SeamRegistry.h"

namespace engine {
class Sprite;
}

namespace vurn {

class MetadataHandle;
enum class TrackUnlockType : std::int32_t;

// The tour's progress.
class ITourProgress {
public:
    virtual ~ITourProgress() = default;
    virtual int PlayerLevel() { return 0; }
    virtual int DayRewardsReceived() { return 0; }
    virtual int CurrentCalendarDay() { return 0; }
    // The track that heads the level-up list (unlocked whatever the level); none.
    virtual MetadataHandle* FirstLevelUpTrack() { return nullptr; }
};

// The game-state tree's start-up.
class IStartupProgress {
public:
    virtual ~IStartupProgress() = default;
    // Every scene of the start-up is active; not yet.
    virtual bool AllScenesActivated() { return false; }
};

// The global references' album art for a track without its own.
class IFallbackAlbumArt {
public:
    virtual ~IFallbackAlbumArt() = default;
    virtual engine::Sprite* FallbackAlbumArt() { return nullptr; }
};

// The track lists' primary lists.
class IPrimaryTrackLists {
public:
    virtual ~IPrimaryTrackLists() = default;
    // The track of an id in the primary list; none.
    virtual MetadataHandle* PrimaryTrackWithId(int /*trackId*/) { return nullptr; }
    // The primary filtered list of an unlock type; none.
    virtual const std::vector<MetadataHandle*>* PrimaryFilteredTrackList(TrackUnlockType /*unlockType*/) {
        return nullptr;
    }
};

inline const bool kTourProgressSeam = engine::RegisterSeam<ITourProgress>(
    "ITourProgress", "chart/metadata/MetadataHandleServices.h", "the tour's level, days and level-up list",
    "the tour is at level 0 on day 0 and no track heads the level-up list");
inline const bool kStartupProgressSeam = engine::RegisterSeam<IStartupProgress>(
    "IStartupProgress", "chart/metadata/MetadataHandleServices.h", "the game-state tree's start-up",
    "start-up never finishes, so plays from a track's metadata cost no energy");
inline const bool kFallbackAlbumArtSeam = engine::RegisterSeam<IFallbackAlbumArt>(
    "IFallbackAlbumArt", "chart/metadata/MetadataHandleServices.h", "the global references' fallback album art",
    "a track without album art has none");
inline const bool kPrimaryTrackListsSeam = engine::RegisterSeam<IPrimaryTrackLists>(
    "IPrimaryTrackLists", "chart/metadata/MetadataHandleServices.h", "the track lists' primary lists",
    "track identifiers and keys find no track");

} // namespace vurn
