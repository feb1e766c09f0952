// ColorPalette: the current set of colours.
#include "framework/game/ColorPalette.h"

#include <algorithm>

// Palettes are read from asset files: their field readers are made here.
#include "engine/content/JsonTraits.h"

namespace vurn {

const std::vector<engine::Color>* ColorPalette::Colors() const {
    if (colorArrays.empty()) return nullptr;
    const int last = static_cast<int>(colorArrays.size()) - 1;
    return &colorArrays[static_cast<std::size_t>(std::clamp(currentPaletteIndex, 0, last))].colors;
}

} // namespace vurn
