#pragma once
// Shader values authored per index (a checkpoint), blended between two indices
// into a property block. The variable record is the small form the background
// materials' own will replace.

#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"

namespace engine {
class MaterialPropertyBlock;
class Texture;
}

namespace vurn {

// One shader property and its values by index; a new one has one default value.
template <class T>
struct MaterialPropertyVariable {
    int propertyId = 0;  // the shader property identifier
    std::vector<T> values = std::vector<T>(1);

    // The value at the index clamped into the list; the default for an empty list.
    T At(int index) const {
        if (values.empty()) return T{};
        if (index < 0) index = 0;
        if (index >= static_cast<int>(values.size())) index = static_cast<int>(values.size()) - 1;
        return values[static_cast<std::size_t>(index)];
    }
};
using FloatVariable = MaterialPropertyVariable<float>;
using ColorVariable = MaterialPropertyVariable<engine::Color>;
using TextureVariable = MaterialPropertyVariable<engine::Handle<engine::Texture>>;
using VectorVariable = MaterialPropertyVariable<engine::Vector4>;

class MaterialPropertyBlockSettings : public engine::Asset {
public:
    engine::Handle<engine::Material> material;
    std::vector<FloatVariable> floatVariables;
    std::vector<ColorVariable> colorVariables;
    std::vector<TextureVariable> textureVariables;
    std::vector<VectorVariable> vectorVariables;

    // Clears the block, then sets every variable's value blended from
    // fromIndex to toIndex (textures switch only at a blend of 1).
    void FillMaterialPropertyBlock(engine::MaterialPropertyBlock& block, int fromIndex, int toIndex,
                                   float blendAmount) const;
};

} // namespace vurn
