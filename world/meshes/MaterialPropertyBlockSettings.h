#pragma once
// Shader values authored per index (a checkpoint), blended between two indices
// into a property block.

#include <vector>

#include "engine/content/Asset.h"
#include "engine/render/Material.h"
#include "world/portal/MaterialPropertyVariable.h"

namespace engine {
class MaterialPropertyBlock;
class Texture;
}

namespace vurn {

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
