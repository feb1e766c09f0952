// TrackHelper: pausing, resuming, restarting, practising and leaving the track.
#include "judging/TrackHelper.h"

#include "framework/states/GameStateManager.h"
#include "play/Track.h"

namespace vurn {

// Looks up Track::Instance() afresh on each call and forwards to it, so no pointer is kept between
// calls; fixed arguments, such as 0.0f for practice or None as the target state, are set here and
// callers cannot vary them.
void TrackHelper::PauseGame() {
    if (Track* track = Track::Instance()) track->PauseGame();
}

void TrackHelper::UnpauseGame() {
    if (Track* track = Track::Instance()) track->UnPauseGame(true);
}

void TrackHelper::RestartGame() {
    if (Track* track = Track::Instance()) track->RestartTrack();
}

void TrackHelper::PracticeTrack() {
    if (Track* track = Track::Instance()) track->PracticeTrack(0.0f);
}

void TrackHelper::ReturnToPickTrack() {
    if (Track* track = Track::Instance()) track->ReturnToPickTrack(true, GameStateManager::GameState::None);
}

} // namespace vurn
