#pragma once
// Per-checkpoint values of one material's properties, blended between two checkpoints into a property block.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class MaterialPropertyBlock;
}

namespace vurn {

struct MaterialPropertyBlockSettings {
    template <class T>
    struct Variable {
        std::string name;
        std::vector<T> values;  // one per checkpoint
    };

    engine::Handle<engine::Material> material;
    std::vector<Variable<float>> floats;
    std::vector<Variable<engine::Color>> colors;

    // Each variable's values at the two indices (each clamped into its list), blended by blendAmount.
    void FillMaterialPropertyBlock(engine::MaterialPropertyBlock& block, int fromIndex, int toIndex,
                                   float blendAmount) const;
};

} // namespace vurn
