// UserMappingStores: each device kind's store, or a test's in its place.
#include "input/UserMappingStore.h"

namespace vurn {

namespace {

// Keeps nothing: every edit answers that the user asset did not change.
class NoStore final : public IUserMappingStore {
public:
    bool AddMapping(IMappableGameController&, ActionSets, VurnCommands, IKey*) override { return false; }
    bool RemoveMapping(IMappableGameController&, ActionSets, VurnCommands, IKey*) override { return false; }
    bool ModifyMapping(IMappableGameController&, ActionSets, VurnCommands, IKey*) override { return false; }
    bool ResetMappingsToDefaults(IMappableGameController&) override { return false; }
    void SaveUserMappings() override {}
};

IUserMappingStore* overrides[3] = {nullptr, nullptr, nullptr};

IUserMappingStore& Fallback() {
    static NoStore none;
    return none;
}

} // namespace

IUserMappingStore& UserMappingStores::Keyboard() { return overrides[0] ? *overrides[0] : Fallback(); }
IUserMappingStore& UserMappingStores::Mouse() { return overrides[1] ? *overrides[1] : Fallback(); }
IUserMappingStore& UserMappingStores::Midi() { return overrides[2] ? *overrides[2] : Fallback(); }

void UserMappingStores::Override(GameControllerType kind, IUserMappingStore* store) {
    switch (kind) {
    case GameControllerType::Keyboard: overrides[0] = store; break;
    case GameControllerType::Mouse: overrides[1] = store; break;
    case GameControllerType::Midi: overrides[2] = store; break;
    default: break;
    }
}

} // namespace vurn
