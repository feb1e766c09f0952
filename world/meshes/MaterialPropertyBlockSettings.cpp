// Blending authored shader values into a property block.
#include "world/meshes/MaterialPropertyBlockSettings.h"

#include "engine/math/Mathf.h"
#include "engine/render/ShaderProperties.h"

namespace vurn {

// Turns the authored lists into one property block for a blend between two indices. Anything set
// on the block earlier is lost, so additions of a caller's own must come after this call. The
// blend amount is clamped to 0..1, so a value outside that range gives one end exactly.
void MaterialPropertyBlockSettings::FillMaterialPropertyBlock(engine::MaterialPropertyBlock& block, int fromIndex,
                                                              int toIndex, float blendAmount) const {
    block.Clear();
    const float t = engine::Mathf::Clamp01(blendAmount);
    for (const FloatVariable& v : floatVariables)
        block.SetFloat(v.propertyId.Id(), engine::Mathf::Lerp(v.At(fromIndex), v.At(toIndex), t));
    for (const ColorVariable& v : colorVariables)
        block.SetColor(v.propertyId.Id(), engine::Color::Lerp(v.At(fromIndex), v.At(toIndex), t));
    // Textures are not interpolated: at t = 0.99 the fromIndex texture is still set.
    for (const TextureVariable& v : textureVariables)
        block.SetTexture(v.propertyId.Id(), (t < 1.0f ? v.At(fromIndex) : v.At(toIndex)).Get());
    for (const VectorVariable& v : vectorVariables)
        block.SetVector(v.propertyId.Id(), engine::Vector4::Lerp(v.At(fromIndex), v.At(toIndex), t));
}

} // namespace vurn
