#pragma once
// What the track metadata helpers ask of the tour, the game-state tree and the
// global references, installed by those subsystems through
// `engine::ProcessInstance`. Each method's base body is what a helper uses
// while none is installed.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/SeamRegistry.h"

namespace engine {
class Sprite;
}

namespace vurn {

class IChangeCounter;
class MetadataHandle;

// The tour's progress and its unlock rules.
class ITourProgress {
public:
    // A track unlocked by a daily reward, in reward order.
    struct TrackUnlock {
        int day = 0;
        int coinCost = 0;
        int trackIndex = 0;
    };

    virtual ~ITourProgress() = default;
    virtual int PlayerLevel() { return 0; }
    virtual int DayRewardsReceived() { return 0; }
    virtual int CurrentCalendarDay() { return 0; }
    // The track that heads the level-up list (unlocked whatever the level); none.
    virtual MetadataHandle* FirstLevelUpTrack() { return nullptr; }

    // The level-up unlock table; none, so no track unlocks by level.
    virtual bool HasLevelUpUnlocks() { return false; }
    // How many tracks the levels unlock.
    virtual int GetTotalTrackCount() { return 0; }
    // The level at which the track at that position unlocks; 0 out of range.
    virtual int GetUnlockLevelForTrackIndex(int /*index*/) { return 0; }
    // The coin cost of the first unlock of that level's settings; 0 without one.
    virtual int FirstNewTrackCoinCostOfLevel(int /*level*/) { return 0; }

    // The daily rewards' track unlocks; none while there are no daily rewards.
    virtual const std::vector<TrackUnlock>* TrackUnlocks() { return nullptr; }
    // Marked when the tour's day rolls over; none.
    virtual std::shared_ptr<IChangeCounter> DayUpdatedCounter() { return nullptr; }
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

inline const bool kTourProgressSeam = engine::RegisterSeam<ITourProgress>(
    "ITourProgress", "chart/metadata/MetadataHandleServices.h", "the tour's level, days and unlock rules",
    "the tour is at level 0 on day 0, no track heads or joins the level-up list and no daily reward unlocks one");
inline const bool kStartupProgressSeam = engine::RegisterSeam<IStartupProgress>(
    "IStartupProgress", "chart/metadata/MetadataHandleServices.h", "the game-state tree's start-up",
    "start-up never finishes, so plays from a track's metadata cost no energy");
inline const bool kFallbackAlbumArtSeam = engine::RegisterSeam<IFallbackAlbumArt>(
    "IFallbackAlbumArt", "chart/metadata/MetadataHandleServices.h", "the global references' fallback album art",
    "a track without album art has none");

} // namespace vurn
