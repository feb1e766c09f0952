// A placed chunk's renderers by material, and the per-checkpoint material changes applied to them.
#include "world/background/BackgroundChunk.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "world/meshes/MaterialPropertyBlockSettings.h"

namespace vurn {

// Groups are formed once, inactive children included. Renderers added or given another material
// later are not regrouped, and before this runs ApplyMaterialChanges finds nothing to change.
void BackgroundChunk::Start() {
    std::vector<engine::Renderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers)
        if (const engine::Material* material = renderer->sharedMaterial())
            renderersForMaterial[material].emplace_back(renderer);
}

void BackgroundChunk::ApplyMaterialChanges(std::span<const MaterialPropertyBlockSettings> propertiesToChangeArray,
                                           int fromIndex, int toIndex, float blendAmount) {
    for (const MaterialPropertyBlockSettings& settings : propertiesToChangeArray) {
        auto renderers = renderersForMaterial.find(settings.material.Get());
        if (!settings.material || renderers == renderersForMaterial.end()) continue;
        // Created only for materials this chunk uses, then kept and refilled on later calls.
        // HasPropertyBlockFor therefore tells whether a change has ever reached that material.
        engine::MaterialPropertyBlock& block = propertyBlockForMaterial[settings.material.Get()];
        settings.FillMaterialPropertyBlock(block, fromIndex, toIndex, blendAmount);
        // The groups are not pruned, so renderers destroyed since Start are skipped here.
        for (const engine::Handle<engine::Renderer>& renderer : renderers->second)
            if (renderer) renderer->SetPropertyBlock(block);
    }
}

// Counts the handles gathered at Start, including those whose renderer has since been destroyed.
int BackgroundChunk::RendererCountFor(const engine::Material* material) const {
    auto found = renderersForMaterial.find(material);
    return found == renderersForMaterial.end() ? 0 : static_cast<int>(found->second.size());
}

} // namespace vurn
