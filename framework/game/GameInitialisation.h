#pragma once
// The engine load hooks of the start-up: creating the Game and the early instances.

namespace vurn {

// The engine's load hooks of the start-up.
class GameInitialisation {
public:
    // Runs once as soon as the program's code has loaded, before any scene: creates the Game.
    static void InitializeAfterAssembliesLoad();
    // From the start-up scene's creation: the platform's audio set-up (none
    // exists on this platform), then the player service manager.
    static void CreateInstances();
};

} // namespace vurn
