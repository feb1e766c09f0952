#pragma once
// The conductor of a play as the game states see it. The play library derives
// its Track from this and installs it as `engine::ProcessInstance<ITrack>` when
// it wakes (its one slot); the states reach it only there, so a destroyed track
// reads as missing rather than dangling.

#include <memory>

#include "engine/Object.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/Component.h"

namespace vurn {

class IPlayableTrackDataHandle;

class ITrack : public engine::MonoBehaviour {
public:
    // The installed track; null when none is installed or it was destroyed.
    static ITrack* Instance() { return engine::ProcessInstance<ITrack>::Get(); }

    // True only for the play library's conductor, so it can tell its own
    // instance from a stand-in without a dynamic cast.
    virtual bool IsConductor() const { return false; }

    // The chart handle the track holds for its next play.
    virtual bool HasPlayHandle() const = 0;
    virtual bool IsPlayHandleLoaded() const = 0;
    virtual bool PlayHandleHasAnyCriticalIssue() const = 0;
    // Gives back the held chart handle and borrows this one (none for null).
    virtual void SetPlayHandle(const std::shared_ptr<IPlayableTrackDataHandle>& handle) = 0;

    virtual void PlayTrack() = 0;
    virtual void StopTrack() = 0;
    virtual void TrackStartedPlaying() = 0;
    virtual void TrackStoppedPlaying() = 0;
    virtual void HandlePauseGame() = 0;
    virtual void HandleUnpauseGame() = 0;
    virtual void OnEditingTrackBecameActive() = 0;
    virtual void OnEditingTrackBecameInactive() = 0;
    virtual void SetupTrackComplete() = 0;
    virtual void PauseGame() = 0;

    // The track time drawn this frame, and the fractional beat and bar of the
    // first player's chart at that time (0 without a chart).
    virtual float currentRenderingTrackTime() const = 0;
    virtual float currentRenderingTrackBeatTime() const = 0;
    virtual float currentRenderingTrackBarTime() const = 0;
    // Both at once, as the two above give them; a track may find the beat only once.
    virtual void currentRenderingTrackBeatAndBarTime(float& beat, float& bar) const {
        bar = currentRenderingTrackBarTime();
        beat = currentRenderingTrackBeatTime();
    }
};

} // namespace vurn
