#pragma once
// Where a device controller writes its binding edits: the player's stored
// mapping of its device kind.
#include "input/GameController.h"

namespace vurn {

class IUserMappingStore {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;

    virtual ~IUserMappingStore() = default;
    // Each answers whether the controller's user asset changed.
    virtual bool AddMapping(IMappableGameController& controller, ActionSets actionSet, VurnCommands command,
                            IKey* key) = 0;
    virtual bool RemoveMapping(IMappableGameController& controller, ActionSets actionSet, VurnCommands command,
                               IKey* key) = 0;
    virtual bool ModifyMapping(IMappableGameController& controller, ActionSets actionSet, VurnCommands command,
                               IKey* key) = 0;
    // Drops the controller's user asset and rebuilds its bindings from the built-in asset.
    virtual bool ResetMappingsToDefaults(IMappableGameController& controller) = 0;
    virtual void SaveUserMappings() = 0;
};

// The store of each device kind.
class UserMappingStores {
public:
    static IUserMappingStore& Keyboard();
    static IUserMappingStore& Mouse();
    static IUserMappingStore& Midi();
    // Tests put a store of their own in place of one kind's; null restores it.
    static void Override(GameControllerType kind, IUserMappingStore* store);
};

} // namespace vurn
