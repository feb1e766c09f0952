// The play root and track container states: when they may activate, and their entry and exit.
#include "framework/states/ConcreteGameStates.h"

#include "framework/states/GameStates.h"
#include "framework/states/ITrack.h"
#include "framework/states/WorldAndInputSeams.h"

namespace vurn {

// Ties entering and leaving game states to calls on the current track and the world services. The
// play root first decides whether a play can start, then starts the track on entry and stops it on
// exit; the container, pause, editor and completion states pass their changes on to the track.
// Each hook looks the track up afresh and does nothing to it when there is none, since it may have
// gone between entry and exit.
GameState::GameStateActivationAbility PlayingGameRootGameState::CanBecomeActive() {
    ITrack* track = ITrack::Instance();
    IWorldServices* world = engine::ProcessInstance<IWorldServices>::Get();
    if (!track || !track->HasPlayHandle() || track->PlayHandleHasAnyCriticalIssue() || !world ||
        !world->HasBackgroundManager())
        return GameStateActivationAbility::Unable;
    // Unable above means something is missing or has failed; NotReady means all of it exists but
    // is still loading, such as a loaded play handle with a background still on its way.
    if (!track->IsPlayHandleLoaded() || !world->IsBackgroundLoaded() || !world->AreAllCachedWrappedMeshesLoaded())
        return GameStateActivationAbility::NotReady;
    return GameStateActivationAbility::Ready;
}

void PlayingGameRootGameState::OnBecameActive() {
    if (ITrack* track = ITrack::Instance()) track->PlayTrack();
}

void PlayingGameRootGameState::OnBecameInactive() {
    if (ITrack* track = ITrack::Instance()) track->StopTrack();
}

ITrack* PlayingTrackContainerGameState::trackInstance() const { return ITrack::Instance(); }

void PlayingTrackContainerGameState::OnBecameActive() {
    GameState::OnBecameActive();
    if (ITrack* track = trackInstance()) track->TrackStartedPlaying();
}

void PlayingTrackContainerGameState::OnBecameInactive() {
    GameState::OnBecameInactive();
    if (ITrack* track = trackInstance()) track->TrackStoppedPlaying();
}

// The pause and editor states lie below the play root, so a track normally
// exists while they are entered; their leave hooks can still run after it is gone.
void PausedTrackGameState::OnBecameActive() {
    GameState::OnBecameActive();
    if (ITrack* track = ITrack::Instance()) track->HandlePauseGame();
}

void PausedTrackGameState::OnBecameInactive() {
    GameState::OnBecameInactive();
    if (ITrack* track = ITrack::Instance()) track->HandleUnpauseGame();
}

void EditingTrackGameState::OnBecameActive() {
    GameState::OnBecameActive();
    if (ITrack* track = ITrack::Instance()) track->OnEditingTrackBecameActive();
}

void EditingTrackGameState::OnBecameInactive() {
    GameState::OnBecameInactive();
    if (ITrack* track = ITrack::Instance()) track->OnEditingTrackBecameInactive();
}

void LevelCompleteGameState::OnBecameActive() {
    GameState::OnBecameActive();
    if (ITrack* track = ITrack::Instance()) track->SetupTrackComplete();
}

void ReloadToPlayingGameState::OnBecameActive() {
    // The stop has to come first: BecomeActive can run the exit and entry hooks of the switch
    // before it returns, and a later stop would hit the play just entered.
    if (ITrack* track = ITrack::Instance()) track->StopTrack();
    if (GameState* playing = GameStates::PlayingTrack.Get()) playing->BecomeActive();
}

void WorldMenuGameState::OnBecameActive() {
    GameState::OnBecameActive();
    IWorldServices* world = engine::ProcessInstance<IWorldServices>::Get();
    if (!world) return;
    // Camera and background are tested separately, so a world without a main camera still gets its
    // backgrounds cleared.
    if (world->HasMainCamera()) world->DontKeepCameraPositionWithNextOverrideChange();
    if (world->HasBackgroundManager()) world->DestroyAllBackgroundInstances();
}

} // namespace vurn
