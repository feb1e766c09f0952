#pragma once
// What the wheel's update asks of the game-state tree, the menus and input
// mapping, installed by those through `engine::ProcessInstance`. Each method's
// base body is what the update uses while none is installed. Whether the track
// plays, demonstrates or attracts it asks the conductor itself.

#include "engine/SeamRegistry.h"

namespace vurn {

// The game states and menus the wheel follows.
class IWheelGameStateServices {
public:
    virtual ~IWheelGameStateServices() = default;
    // The playing state is active and should stay so (spins may run). Base:
    // the game state "PlayingTrack" is active and should be.
    virtual bool PlayingTrackStaysActive();
    // Whether the item-select menu, when it is the item-select state's active
    // menu, lets the game start. Base: yes (no such menu is active).
    virtual bool ItemSelectMenuCanStartGame() { return true; }
};

inline const bool kWheelGameStateServicesSeam = engine::RegisterSeam<IWheelGameStateServices>(
    "IWheelGameStateServices", "judging/WheelUpdateServices.h", "the item-select menu's start rule",
    "the wheel follows the \"PlayingTrack\" state and the item-select menu always lets a game start");


} // namespace vurn
