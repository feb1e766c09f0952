// The material database's grouping.
#include "world/meshes/MaterialDatabase.h"

#include <algorithm>
#include "engine/content/JsonTraits.h"

namespace vurn {

// Rebuilds both results from scratch, so it can be run again after the lists change. Unset entries
// are skipped, and a material listed twice appears twice in its group.
void MaterialDatabase::AssignMaterialsToShaderGroup() {
    groupedMaterials.clear();
    shaderList.clear();
    for (const auto& material : materials) {
        if (!material) continue;
        if (std::any_of(excludeMaterials.begin(), excludeMaterials.end(),
                        [&](const auto& excluded) { return excluded.Get() == material.Get(); }))
            continue;
        const engine::Shader* shader = material->shader();
        auto [group, added] = groupedMaterials.try_emplace(shader);
        // The map is ordered by shader address, so this list is what preserves the order of first
        // meeting.
        if (added) shaderList.emplace_back(material->shader());
        group->second.push_back(material);
    }
}

void MaterialDatabase::DescribeFields(engine::FieldList<MaterialDatabase>& f) {
    f.Add("materials", &MaterialDatabase::materials);
    f.Add("excludeMaterials", &MaterialDatabase::excludeMaterials);
}

} // namespace vurn
