// The least of the conductor's pause, failure, completion, checkpoint, error,
// note-invalidation and HUD rules that the life cycle and the frame call.
// Each body is a stand-in for the full rule, which lives in a file of its own
// once written; the rule's file then takes the definition out of this one.
#include "chart/PlayableTrackData.h"
#include "core/time/Time.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/Track.h"

namespace vurn {

// ---- Pause, continue, fail and completion ----

void Track::PauseGame() {
    if (IsInGameState(TrackGameState::PlayingTrack)) RequestGameState(TrackGameState::PausedTrack);
}
void Track::HandlePauseGame() {
    StopAllClipsForContext(MusicContext::Game);
    Time::SetTimeScale(0.0f);
}
void Track::HandleUnpauseGame() {}
void Track::UnPauseGame(bool /*doDelay*/) {
    Time::SetTimeScale(static_cast<float>(basePitch()));
    RestartGameMusic(currentAudioTrackTime, true, false);
    RequestGameState(TrackGameState::PlayingTrack);
}
void Track::SetupTrackComplete() {}
void Track::FailSong() { RequestGameState(TrackGameState::Failed); }
void Track::ShowContinueMenu() { RequestGameState(TrackGameState::ContinueMenu); }
void Track::CompleteSong() {
    if (PlayState* first = FirstPlayState()) first->completed = true;
    RequestGameState(TrackGameState::SongCompleted);
}
bool Track::IsFailComplete() const { return false; }
// Without the tour's continue counts no continue can be offered.
bool Track::ShouldFailAtOnce(const PlayState& /*playState*/, bool /*calibrationTrack*/) const { return true; }

// ---- Checkpoints and health errors ----

bool Track::GetAllowFailureForPlayState(const PlayState& playState) const {
    const GameplayVariables* tuning = GameplayVariables::Instance();
    return (!tuning || tuning->allowFailure) && !IsInEditMode() && IsInGameState(TrackGameState::PlayingTrack) &&
           !playState.IsCalibration() && playState.trackType() != TrackType::Tutorial &&
           restartTrackContinueTimeOverride <= 0;
}
void Track::HandleError(PlayState& /*playState*/, bool /*allowFailure*/) {}
void Track::UpdateCheckpointProgress(PlayState& /*playState*/, int& /*multiplierWas*/) {}
float Track::chosenTrackLastNoteTime() const { return FirstChart() ? FirstChart()->LastNoteTime() : 0.0f; }
float Track::ChosenTrackSoundEndTime() const { return FirstChart() ? FirstChart()->SoundEndTime() : 0.0f; }
float Track::ChosenTrackGameplayEndTime() const { return FirstChart() ? FirstChart()->GameplayEndTime() : 0.0f; }

// ---- Note invalidation and rewind ----

void Track::ClearNoteStates(PlayState& /*playState*/, double /*untilTrackTime*/) {}
void Track::UpdatePlayStateForTrackData() {}
void Track::TrackDataSectionChanged(PlayState& /*playState*/, int /*oldSection*/, int /*newSection*/) {}

// ---- HUD ----

void Track::UpdateHudMedals() {}
void Track::ResetHudMedals() {}
void Track::UpdateUI() {}

} // namespace vurn
