/*
 * Finds the tour's user data in a play state's setup and narrows it to a concrete kind by
 * dynamic_cast. Casting null gives null, so the narrower lookups pass on a missing play state or
 * setup unchecked. The pointers stay owned by the setup.
 */
#include "play/TourSetupUserDataHelpers.h"

#include "play/PlayState.h"

namespace vurn {

IPlayableTrackSetupUserData* IPlayableTrackSetupUserDataHelpers::GetTourSetupUserData(const PlayState* playState) {
    const PlayableTrackDataSetup* setup = playState ? playState->TrackDataSetup() : nullptr;
    return setup ? dynamic_cast<IPlayableTrackSetupUserData*>(setup->userData.get()) : nullptr;
}

PlayableTrackSetupUserData* PlayableTrackSetupUserDataHelper::GetCareerSetupUserData(const PlayState* playState) {
    return dynamic_cast<PlayableTrackSetupUserData*>(IPlayableTrackSetupUserDataHelpers::GetTourSetupUserData(playState));
}

StandardPlayableTrackSetupUserData* StandardPlayableTrackSetupUserDataHelper::GetStandardSetupUserData(
    const PlayState* playState) {
    return dynamic_cast<StandardPlayableTrackSetupUserData*>(
        IPlayableTrackSetupUserDataHelpers::GetTourSetupUserData(playState));
}

std::shared_ptr<MetadataHandlePlayerValuesCollection> StandardPlayableTrackSetupUserDataHelper::GetPlayerValues(
    const StandardPlayableTrackSetupUserData* userData) {
    if (userData) return userData->PlayerValues();
    // The temporary dies at the end of this statement; the returned shared_ptr keeps the values
    // alive.
    return StandardPlayableTrackSetupUserData(nullptr).PlayerValues();
}

} // namespace vurn
