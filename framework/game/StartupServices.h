#pragma once
// What the start-up needs of layers above the framework. Each layer installs
// its answer at start-up; until then the defaults below apply.

#include <functional>

namespace engine {
class GameObject;
}

namespace vurn {

class SceneObjectAssetReference;

struct StartupServices {
    // Whether the primary track list exists (the track-list layer installs it).
    // Default: this build has no track lists, so there is none to wait for.
    static std::function<bool()>& PrimaryTrackListExists();
    // Whether the primary track list has built its metadata handles. Default: yes.
    static std::function<bool()>& PrimaryTrackListHandlesLoaded();
    // Creates the shared gameplay tuning values once they can be made and gives
    // their state-hierarchy template reference; null until then. Installed by
    // the play layer; without it no game-state manager is made.
    static std::function<SceneObjectAssetReference*()>& CreateGameplayVariables();
    // Hands the instantiated game scene to the tour game. Default: nothing.
    static std::function<void(engine::GameObject*)>& GameSceneInstantiated();
};

} // namespace vurn
