// MenuColors: the difficulty backings by index.
#include "render/colors/MenuColors.h"

#include <algorithm>

#include "engine/content/Json.h"

namespace vurn {

GradientEffectColors MenuColors::DifficultyBackingColor(int difficulty) const {
    // Leaves before last becomes -1, since std::clamp needs its upper bound to be no lower than
    // its lower one.
    if (DifficultyBackingColors.empty()) return GradientEffectColors::AllWhite;
    const int last = static_cast<int>(DifficultyBackingColors.size()) - 1;
    // With five entries, a difficulty of 7 reads entry 4 and -2 reads entry 0.
    return DifficultyBackingColors[static_cast<std::size_t>(std::clamp(difficulty, 0, last))];
}

void MenuColors::DescribeFields(engine::FieldList<MenuColors>& f) {
    f.Base<engine::Asset>();
    f.Add("DifficultyBackingColors", &MenuColors::DifficultyBackingColors);
    f.Add("AdCostBackingColor", &MenuColors::AdCostBackingColor);
}

} // namespace vurn
