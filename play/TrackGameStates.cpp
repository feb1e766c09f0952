// The game states the conductor follows and requests.
#include <cstdint>

#include "framework/states/GameStates.h"
#include "play/Track.h"

namespace vurn {

namespace {

// Maps the conductor's states to those in the tree. PlayRunning and PlayingGameRoot share one
// state. The result can be null, both for an unlisted value and for a state that does not exist
// yet.
GameState* StateFor(Track::TrackGameState state) {
    using S = Track::TrackGameState;
    switch (state) {
        case S::PlayRunning: return GameStates::PlayingGameRoot.Get();
        case S::PlayingTrack: return GameStates::PlayingTrack.Get();
        case S::EditingTrack: return GameStates::EditingTrack.Get();
        case S::CalibrateCompleted: return GameStates::CalibrateCompleted.Get();
        case S::LevelComplete: return GameStates::LevelComplete.Get();
        case S::PausedTrack: return GameStates::PausedTrack.Get();
        case S::UnpausingTrack: return GameStates::UnpausingTrack.Get();
        case S::PlayingTweakSettingsTrack: return GameStates::PlayingTweakSettingsTrack.Get();
        case S::Failed: return GameStates::Failed.Get();
        case S::ContinueMenu: return GameStates::ContinueMenu.Get();
        case S::ReviveState: return GameStates::ReviveState.Get();
        case S::SongCompleted: return GameStates::SongCompleted.Get();
        case S::WorldMenu: return GameStates::WorldMenu.Get();
        case S::Options: return GameStates::Options.Get();
        case S::PlayingGameRoot: return GameStates::PlayingGameRoot.Get();
        case S::ItemSelectMenu: return GameStates::ItemSelectMenu.Get();
    }
    return nullptr;
}

} // namespace

// Answers from a bit cache while the tree's change counter is the same. Each state takes one bit
// of 32, so the enum's values must stay below 32.
bool Track::IsInGameState(TrackGameState state) const {
    // Asked many times a frame; the answers hold until some state's path changes.
    const std::uint32_t bit = 1u << static_cast<unsigned>(state);
    if (m_gameStates.at == GameState::PathChanges() && (m_gameStates.known & bit)) [[likely]]
        return (m_gameStates.active & bit) != 0;
    return FindInGameState(state);
}

// The slow path is kept out of line, so the common answer above stays small. It looks the state up
// in the tree and records it.
[[gnu::noinline]] bool Track::FindInGameState(TrackGameState state) const {
    const std::uint64_t at = GameState::PathChanges();
    // A new counter value makes earlier answers worthless. Clearing `known` is enough, because a
    // bit in `active` is read only when its `known` bit is set.
    if (at != m_gameStates.at) {
        m_gameStates.at = at;
        m_gameStates.known = 0;
    }
    // A running play counts while the editor holds it too.
    const bool active =
        (state == TrackGameState::PlayRunning && GameStates::IsActive(GameStates::EditingTrack.Get())) ||
        GameStates::IsActive(StateFor(state));
    const std::uint32_t bit = 1u << static_cast<unsigned>(state);
    m_gameStates.known |= bit;
    m_gameStates.active = active ? m_gameStates.active | bit : m_gameStates.active & ~bit;
    return active;
}

// Asks for the state the tree is heading to, which can differ from the one active now.
bool Track::ShouldBeInGameState(TrackGameState state) const { return GameStates::ShouldBeActive(StateFor(state)); }

void Track::RequestGameState(TrackGameState state) {
    // A state that does not exist is skipped, so the request has no effect.
    if (GameState* gameState = StateFor(state)) gameState->BecomeActive();
}

void Track::ChangeGameState(TrackGameState state) {
    // The manager's change is a request of the state in the tree.
    RequestGameState(state);
}

} // namespace vurn
