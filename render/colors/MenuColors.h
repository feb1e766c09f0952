#pragma once
// Interface colours of the tour menus.
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "render/colors/GradientEffectColors.h"

namespace vurn {

class MenuColors : public engine::Asset {
public:
    // By difficulty (the track's starting checkpoint).
    std::vector<GradientEffectColors> DifficultyBackingColors;
    // The backing of advert-cost labels.
    GradientEffectColors AdCostBackingColor;

    // The backing of a difficulty, the index clamped; all white without entries.
    GradientEffectColors DifficultyBackingColor(int difficulty) const;

    static void DescribeFields(engine::FieldList<MenuColors>& f);
};

namespace detail {
inline const engine::RegisterType<MenuColors, engine::Asset> menuColorsType{"vurn::MenuColors"};
} // namespace detail

} // namespace vurn
