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

// Input mapping's disable counter.
class IInputMappingDisable {
public:
    virtual ~IInputMappingDisable() = default;
    // +1 when a scope opens, -1 when it ends. Base: nothing is disabled.
    virtual void ChangeInputDisableCount(int) {}
};

inline const bool kWheelGameStateServicesSeam = engine::RegisterSeam<IWheelGameStateServices>(
    "IWheelGameStateServices", "judging/WheelUpdateServices.h", "the item-select menu's start rule",
    "the wheel follows the \"PlayingTrack\" state and the item-select menu always lets a game start");
inline const bool kInputMappingDisableSeam = engine::RegisterSeam<IInputMappingDisable>(
    "IInputMappingDisable", "judging/WheelUpdateServices.h", "input mapping's disable counter",
    "input mapping is never disabled while the wheel ignores the player");

// Disables input mapping for its lifetime when asked at construction.
class WheelInputDisableScope {
public:
    explicit WheelInputDisableScope(bool disable) : m_disabled(disable) { Change(1); }
    ~WheelInputDisableScope() { Change(-1); }
    WheelInputDisableScope(const WheelInputDisableScope&) = delete;
    WheelInputDisableScope& operator=(const WheelInputDisableScope&) = delete;

private:
    void Change(int by) const {
        if (!m_disabled) return;
        if (IInputMappingDisable* mapping = engine::ProcessInstance<IInputMappingDisable>::Get())
            mapping->ChangeInputDisableCount(by);
    }
    bool m_disabled;
};

} // namespace vurn
