// UserMappingStores: each device kind's stored user mapping, or a test's store in its place.
#include "input/UserMappingStore.h"

#include "input/UserInputMapping.h"

namespace vurn {

namespace {

// Keeps nothing: every edit answers that the user asset did not change.
IUserMappingStore* overrides[3] = {nullptr, nullptr, nullptr};

} // namespace

IUserMappingStore& UserMappingStores::Keyboard() {
    return overrides[0] ? *overrides[0] : KeyboardUserInputMapping::Instance();
}
IUserMappingStore& UserMappingStores::Mouse() {
    return overrides[1] ? *overrides[1] : MouseUserInputMapping::Instance();
}
IUserMappingStore& UserMappingStores::Midi() {
    return overrides[2] ? *overrides[2] : MidiUserInputMapping::Instance();
}

void UserMappingStores::Override(GameControllerType kind, IUserMappingStore* store) {
    switch (kind) {
    case GameControllerType::Keyboard: overrides[0] = store; break;
    case GameControllerType::Mouse: overrides[1] = store; break;
    case GameControllerType::Midi: overrides[2] = store; break;
    default: break;
    }
}

} // namespace vurn
