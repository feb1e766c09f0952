#pragma once
// The base of the game systems that Game owns, initialises, updates and shuts down.
#include <memory>
#include <string>

#include "framework/game/GameSettings.h"

namespace vurn {

// Base of the game systems that Game owns, brings up from their settings in a
// fixed order, updates every frame and shuts down at quit. Made by Game with
// the parameterless constructor.
class GameSystem {
public:
    GameSystem() = default;
    virtual ~GameSystem() = default;
    GameSystem(const GameSystem&) = delete;
    GameSystem& operator=(const GameSystem&) = delete;

    // The reference to this system's settings; never null. Asked once; Game keeps it.
    virtual std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() = 0;
    // True holds back every later system from initialising.
    virtual bool BlockSubsequentSystemsFromInitialising() const { return false; }
    // Applies the loaded settings; called once, with null when they could not be loaded.
    virtual void Init(IGameSettings* gameSettings) = 0;
    // Each initialisation pass while this system is not held back.
    virtual void UpdateInitialising() {}
    // Every frame once the whole game is initialised, until an empty one says
    // it has nothing to do (NothingToUpdate).
    virtual void UpdateInitialised() = 0;
    virtual bool IsInitialized() const { return HasAppliedSettings(); }
    // Once, when the application quits.
    virtual void Shutdown() = 0;

    bool HasAppliedSettings() const { return hasAppliedSettings; }
    void SetHasAppliedSettings(bool value) { hasAppliedSettings = value; }
    // The system's type name; the profiler scope of its per-frame update.
    const std::string& SystemName() const { return systemName; }
    void SetSystemName(std::string value) { systemName = std::move(value); }
    // False once an UpdateInitialised that does nothing has run: Game calls it no more.
    bool UpdatesWhenInitialised() const { return updatesWhenInitialised; }

protected:
    void NothingToUpdate() { updatesWhenInitialised = false; }

private:
    bool hasAppliedSettings = false;
    bool updatesWhenInitialised = true;
    std::string systemName;
};

} // namespace vurn
