#pragma once
// The states that tie the play conductor and the world to the tree.

#include "framework/states/GameState.h"

namespace vurn {

class ITrack;

// Parent of everything that happens while a chart is in the game: decides
// whether the play may start, and starts and stops it.
class PlayingGameRootGameState : public GameState {
public:
    GameStateActivationAbility CanBecomeActive() override;
    void OnBecameActive() override;
    void OnBecameInactive() override;
};

// Container of the states during which the track runs.
class PlayingTrackContainerGameState : public GameState {
public:
    ITrack* trackInstance() const;
    void OnBecameActive() override;
    void OnBecameInactive() override;
};

// The running play; only gives those states their own type.
class PlayingTrackGameState : public GameState {};

class PausedTrackGameState : public GameState {
public:
    void OnBecameActive() override;
    void OnBecameInactive() override;
};

class EditingTrackGameState : public GameState {
public:
    void OnBecameActive() override;
    void OnBecameInactive() override;
};

class LevelCompleteGameState : public GameState {
public:
    void OnBecameActive() override;
};

// Restarts a play: stops the track and asks for the running play again.
class ReloadToPlayingGameState : public GameState {
public:
    void OnBecameActive() override;
};

// The home menu: entering it resets the world.
class WorldMenuGameState : public GameState {
public:
    void OnBecameActive() override;
};

namespace detail {
inline const engine::RegisterType<PlayingGameRootGameState, GameState> playingGameRootGameStateRegistration{
    "vurn::PlayingGameRootGameState"};
inline const engine::RegisterType<PlayingTrackContainerGameState, GameState>
    playingTrackContainerGameStateRegistration{"vurn::PlayingTrackContainerGameState"};
inline const engine::RegisterType<PlayingTrackGameState, GameState> playingTrackGameStateRegistration{
    "vurn::PlayingTrackGameState"};
inline const engine::RegisterType<PausedTrackGameState, GameState> pausedTrackGameStateRegistration{
    "vurn::PausedTrackGameState"};
inline const engine::RegisterType<EditingTrackGameState, GameState> editingTrackGameStateRegistration{
    "vurn::EditingTrackGameState"};
inline const engine::RegisterType<LevelCompleteGameState, GameState> levelCompleteGameStateRegistration{
    "vurn::LevelCompleteGameState"};
inline const engine::RegisterType<ReloadToPlayingGameState, GameState> reloadToPlayingGameStateRegistration{
    "vurn::ReloadToPlayingGameState"};
inline const engine::RegisterType<WorldMenuGameState, GameState> worldMenuGameStateRegistration{
    "vurn::WorldMenuGameState"};
} // namespace detail

} // namespace vurn
