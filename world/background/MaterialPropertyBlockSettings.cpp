// Blending per-checkpoint material values into a property block.
#include "world/background/MaterialPropertyBlockSettings.h"

#include <algorithm>

#include "engine/render/ShaderProperties.h"

namespace vurn {
namespace {

// Blends two checkpoints' values for each listed property and writes the results into the caller's
// property block. Clamped picks the value for a checkpoint, using the first or last entry for an
// index outside the list, and needs a list that is not empty.
template <class T>
const T& Clamped(const std::vector<T>& values, int index) {
    return values[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))];
}

} // namespace

void MaterialPropertyBlockSettings::FillMaterialPropertyBlock(engine::MaterialPropertyBlock& block, int fromIndex,
                                                             int toIndex, float blendAmount) const {
    const float t = std::clamp(blendAmount, 0.0f, 1.0f);
    for (const Variable<float>& variable : floats) {
        // Clamped has no element to return from an empty list, so the property is skipped and the
        // block keeps what it had.
        if (variable.values.empty()) continue;
        const float a = Clamped(variable.values, fromIndex);
        const float b = Clamped(variable.values, toIndex);
        // With values {1, 3}, fromIndex 0, toIndex 5 and blendAmount 0.25, a is 1, b is the last
        // entry 3, and 1.5 is written.
        block.SetFloat(variable.name, a + (b - a) * t);
    }
    for (const Variable<engine::Color>& variable : colors) {
        if (variable.values.empty()) continue;
        block.SetColor(variable.name, engine::Color::Lerp(Clamped(variable.values, fromIndex),
                                                          Clamped(variable.values, toIndex), t));
    }
}

} // namespace vurn
