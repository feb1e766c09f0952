#pragma once
// Carried by every placed chunk: its renderers grouped by shared material, so
// per-checkpoint material changes reach them through one property block per material.

#include <map>
#include <span>
#include <vector>

#include "engine/Object.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Renderer;
}

namespace vurn {

class BackgroundActiveLayer;
class MaterialPropertyBlockSettings;

class BackgroundChunk : public engine::Behaviour {
public:
    engine::Handle<BackgroundActiveLayer> backgroundLayer;  // declared for the placement, not read

    void ApplyMaterialChanges(std::span<const MaterialPropertyBlockSettings> propertiesToChangeArray, int fromIndex,
                              int toIndex, float blendAmount);

    bool HasPropertyBlockFor(const engine::Material* material) const {
        return propertyBlockForMaterial.count(material) != 0;
    }
    int RendererCountFor(const engine::Material* material) const;

protected:
    void Start() override;

private:
    std::map<const engine::Material*, std::vector<engine::Handle<engine::Renderer>>> renderersForMaterial;
    std::map<const engine::Material*, engine::MaterialPropertyBlock> propertyBlockForMaterial;
};

} // namespace vurn
