#pragma once
// What the start-up needs of layers above the framework: the track lists, the
// play layer's tuning values and the tour game, each a seam of its own.

#include "engine/SeamRegistry.h"

namespace engine {
class GameObject;
}

namespace vurn {

class SceneObjectAssetReference;

// The track-list layer's primary list, as the start-up waits for it.
class IStartupTrackLists {
public:
    virtual ~IStartupTrackLists() = default;
    virtual bool PrimaryTrackListExists() const = 0;
    // Whether the primary list has built its metadata handles.
    virtual bool PrimaryTrackListHandlesLoaded() const = 0;
};

// The play layer's shared tuning values, which name the game-state tree.
class IStartupGameplayVariables {
public:
    virtual ~IStartupGameplayVariables() = default;
    // Creates the tuning values once they can be made and gives their
    // state-hierarchy template reference; null until then.
    virtual SceneObjectAssetReference* CreateGameplayVariables() = 0;
};

class BuildSettingsTour;

// The tour game, handed the tour build settings once they are current and the
// instantiated game scene.
class IStartupTourGame {
public:
    virtual ~IStartupTourGame() = default;
    virtual void GameSceneInstantiated(engine::GameObject* scene) = 0;
    // The settings' references of the tour's own types (level table, daily rewards) resolved.
    virtual void TourSettingsCreated(BuildSettingsTour& /*settings*/) {}
    // Whether those references are resolved (loaded, or failed and logged); the start-up waits for it.
    virtual bool TourSettingsReady() { return true; }
};

inline const bool kStartupTrackListsSeam = engine::RegisterSeam<IStartupTrackLists>(
    "IStartupTrackLists", "framework/game/StartupServices.h", "the track lists' primary list",
    "there is no track list to wait for: its metadata counts as loaded");
inline const bool kStartupGameplayVariablesSeam = engine::RegisterSeam<IStartupGameplayVariables>(
    "IStartupGameplayVariables", "framework/game/StartupServices.h", "the play layer's tuning values",
    "no tuning values name a state tree, so no game-state manager is made");
inline const bool kStartupTourGameSeam = engine::RegisterSeam<IStartupTourGame>(
    "IStartupTourGame", "framework/game/StartupServices.h", "progression's tour game",
    "the game scene is handed to no one, and the tour settings' level table and daily rewards are not resolved");

} // namespace vurn
