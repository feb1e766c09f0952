#pragma once
// The tour's user data of a play state's setup, and its two kinds.

#include <memory>

#include "chart/metadata/MetadataHandle.h"

namespace vurn {

class PlayState;

struct IPlayableTrackSetupUserDataHelpers {
    // None for no play state, no setup or user data of another kind.
    static IPlayableTrackSetupUserData* GetTourSetupUserData(const PlayState* playState);
};

struct PlayableTrackSetupUserDataHelper {
    static PlayableTrackSetupUserData* GetCareerSetupUserData(const PlayState* playState);
};

struct StandardPlayableTrackSetupUserDataHelper {
    static StandardPlayableTrackSetupUserData* GetStandardSetupUserData(const PlayState* playState);
    // The track's values; those of no track for no user data.
    static std::shared_ptr<MetadataHandlePlayerValuesCollection> GetPlayerValues(
        const StandardPlayableTrackSetupUserData* userData);
};

} // namespace vurn
