#pragma once
// The state through which every play begins. While it is the root's active
// child the screen is held covered. Its chart handle and track-load request
// arrive with the track-load layer.

#include "framework/states/GameState.h"

namespace vurn {

class LoadIntoPlayingGameState : public GameState {};

namespace detail {
inline const engine::RegisterType<LoadIntoPlayingGameState, GameState> loadIntoPlayingGameStateRegistration{
    "vurn::LoadIntoPlayingGameState"};
}

} // namespace vurn
