#pragma once
// A stand-in for the play layer's tuning values, naming a given state tree.

#include "framework/game/StartupServices.h"

namespace vurn::testing {

struct FixedGameplayVariables : IStartupGameplayVariables {
    explicit FixedGameplayVariables(SceneObjectAssetReference* tree) : hierarchy(tree) {}
    SceneObjectAssetReference* hierarchy;
    SceneObjectAssetReference* CreateGameplayVariables() override { return hierarchy; }
};

} // namespace vurn::testing
