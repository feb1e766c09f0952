#pragma once
// The gradient colours of the tour build settings: the menu colours, the
// reward colours by reward group and the unlock conditions' backings. They
// sit in a component beside `BuildSettingsTour` on the build settings
// template, since the framework that holds the build settings cannot see
// rendering's gradient colours.

#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/assets/AssetReference.h"
#include "render/colors/GradientEffectColors.h"
#include "render/colors/MenuColors.h"

namespace vurn {

class BuildSettingsTourColors final : public engine::MonoBehaviour {
public:
    // The interface colours of the tour menus (a bundle asset; loaded on first use).
    AssetReference<MenuColors> menuColors;
    // By reward group: 0 new track, 1 items and currencies, 2 increases.
    std::vector<GradientEffectColors> unlockTypeColors;
    GradientEffectColors unlockLevelLockedGradientColor;
    GradientEffectColors unlockLevelUnlockedGradientColor;
    GradientEffectColors unlockCoinLockedGradientColor;
    GradientEffectColors unlockCoinUnlockedGradientColor;

    // The component beside the installed tour build settings; null without either.
    static BuildSettingsTourColors* Instance();
    // The menu colours once loaded; null before, and without a reference.
    MenuColors* MenuColorsAsset();

    static void DescribeFields(engine::FieldList<BuildSettingsTourColors>& f);
};

namespace detail {
inline const engine::RegisterType<BuildSettingsTourColors, engine::MonoBehaviour> buildSettingsTourColorsType{
    "vurn::BuildSettingsTourColors"};
} // namespace detail

} // namespace vurn
