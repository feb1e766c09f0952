#pragma once
// The tour's rules behind the play set-up user data: what needs a play state
// or the tour's store (progression sits above the chart). Installed once
// through engine::ProcessInstance; the base records nothing.

#include <string>
#include <vector>

#include "engine/SeamRegistry.h"
#include "playerdata/PlayerValues.h"

namespace vurn {

class PlayState;
class PlayableTrackSetupUserData;
class StandardPlayableTrackSetupUserData;

class IPlayableTrackSetupRules {
public:
    virtual ~IPlayableTrackSetupRules() = default;

    // One track.
    virtual void SetupPlayState(StandardPlayableTrackSetupUserData&, PlayState&) {}
    virtual void StartedPlaying(StandardPlayableTrackSetupUserData&, const std::vector<PlayState*>&) {}
    virtual void AdvancedCheckpoint(StandardPlayableTrackSetupUserData&, PlayState&) {}
    virtual void LoadedIntoTrack(StandardPlayableTrackSetupUserData&, const std::vector<PlayState*>&) {}

    // A career set list.
    virtual void SetupPlayState(PlayableTrackSetupUserData&, PlayState&) {}
    virtual void StartedPlaying(PlayableTrackSetupUserData&, const std::vector<PlayState*>&) {}
    virtual void LoadedIntoTrack(PlayableTrackSetupUserData&, const std::vector<PlayState*>&) {}
    // The set list's translated title, its "BestScore" and "TimesAttempted"; empty and none.
    virtual std::string SetListTitle(PlayableTrackSetupUserData&) { return {}; }
    virtual PlayerValuePtr SetListValue(PlayableTrackSetupUserData&, const std::string& /*name*/) { return nullptr; }
};

inline const bool kPlayableTrackSetupRulesSeam = engine::RegisterSeam<IPlayableTrackSetupRules>(
    "IPlayableTrackSetupRules", "chart/metadata/PlayableTrackSetupRules.h", "progression's play set-up rules",
    "a tour play records nothing in the tour: no medals at load, attempts, progress or last-played values; "
    "career plays have no title or values");

} // namespace vurn
