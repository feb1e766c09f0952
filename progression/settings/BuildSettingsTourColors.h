#pragma once
// The gradient colours of the tour build settings: the menu colours, the
// reward colours by reward group and the unlock conditions' backings. They
// are a settings asset of their own ("Tour Colors" in common/colors_b),
// resolved with the tour settings, since the build settings template is read
// by the framework, which cannot see rendering's gradient colours.

#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "framework/assets/AssetReference.h"
#include "render/colors/GradientEffectColors.h"
#include "render/colors/MenuColors.h"

namespace vurn {

class BuildSettingsTourColors final : public engine::Asset {
public:
    static constexpr const char* Bundle = "common/colors_b";
    static constexpr const char* Name = "Tour Colors";

    // The interface colours of the tour menus (loaded on first use).
    AssetReference<MenuColors> menuColors;
    // By reward group: 0 new track, 1 items and currencies, 2 increases.
    std::vector<GradientEffectColors> unlockTypeColors;
    GradientEffectColors unlockLevelLockedGradientColor;
    GradientEffectColors unlockLevelUnlockedGradientColor;
    GradientEffectColors unlockCoinLockedGradientColor;
    GradientEffectColors unlockCoinUnlockedGradientColor;

    // The installed colours; null before the tour settings have resolved them.
    static BuildSettingsTourColors* Instance();
    // The menu colours once loaded; null before, and without a reference.
    MenuColors* MenuColorsAsset();

    static void DescribeFields(engine::FieldList<BuildSettingsTourColors>& f);
};

namespace detail {
inline const engine::RegisterType<BuildSettingsTourColors, engine::Asset> buildSettingsTourColorsType{
    "vurn::BuildSettingsTourColors"};
} // namespace detail

} // namespace vurn
