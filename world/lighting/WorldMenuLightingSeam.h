#pragma once
// What the layer lighting pass asks of the menus, which are not built yet: the
// item-select menu's checkpoint and the level-select and career menus' lighting.
// Installed through engine::ProcessInstance; the base has none of them.

#include <optional>

#include "chart/FacetedGroundSettings.h"
#include "engine/SeamRegistry.h"

namespace vurn {

class IWorldMenuLighting {
public:
    struct LevelSelectLighting {
        float listPosition = 0.0f;
        float useDarkLightingAmount = 0.0f;
        FacetedGroundSettings::Values lightingSettings;
    };
    struct CareerLighting {
        float useLightingAmount = 0.0f;
        FacetedGroundSettings::Values lightingSettings;
    };

    virtual ~IWorldMenuLighting() = default;
    // The item-select menu's smoothed checkpoint while it is active.
    virtual std::optional<float> ItemSelectSmoothedCheckpoint() { return std::nullopt; }
    // While the level-select menu exists.
    virtual std::optional<LevelSelectLighting> LevelSelect() { return std::nullopt; }
    // While the career menu exists.
    virtual std::optional<CareerLighting> Career() { return std::nullopt; }
};

inline const bool kWorldMenuLightingSeam = engine::RegisterSeam<IWorldMenuLighting>(
    "IWorldMenuLighting", "world/lighting/WorldMenuLightingSeam.h",
    "the item-select menu's checkpoint and the level-select and career menus' lighting",
    "the world lights from the chart and the background alone");

} // namespace vurn
