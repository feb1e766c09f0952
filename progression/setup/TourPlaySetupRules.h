#pragma once
// The tour's rules behind the play set-up user data: medals and best scores
// carried into the play states, attempts and progress on the track's values,
// the last-played values of the store.

#include "chart/metadata/PlayableTrackSetupRules.h"

namespace vurn {

class TourPlaySetupRules final : public IPlayableTrackSetupRules {
public:
    void SetupPlayState(StandardPlayableTrackSetupUserData& userData, PlayState& playState) override;
    void StartedPlaying(StandardPlayableTrackSetupUserData& userData, const std::vector<PlayState*>& playStates) override;
    void AdvancedCheckpoint(StandardPlayableTrackSetupUserData& userData, PlayState& playState) override;
    void LoadedIntoTrack(StandardPlayableTrackSetupUserData& userData, const std::vector<PlayState*>& playStates) override;

    void SetupPlayState(PlayableTrackSetupUserData& userData, PlayState& playState) override;
    void StartedPlaying(PlayableTrackSetupUserData& userData, const std::vector<PlayState*>& playStates) override;
    void LoadedIntoTrack(PlayableTrackSetupUserData& userData, const std::vector<PlayState*>& playStates) override;
    // The set list's own value ("CareerData.{id}.{name}").
    PlayerValuePtr SetListValue(PlayableTrackSetupUserData& userData, const std::string& name) override;
    std::string SetListTitle(PlayableTrackSetupUserData& userData) override;
};

} // namespace vurn
