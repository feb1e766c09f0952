#pragma once
// Materials grouped by their shader, in the order shaders are first met.

#include <map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace vurn {

class MaterialDatabase : public engine::Asset {
public:
    static void DescribeFields(engine::FieldList<MaterialDatabase>& f);

    std::vector<engine::Handle<engine::Material>> materials;
    std::vector<engine::Handle<engine::Material>> excludeMaterials;
    std::map<const engine::Shader*, std::vector<engine::Handle<engine::Material>>> groupedMaterials;
    std::vector<engine::Handle<engine::Shader>> shaderList;

    // Authoring step: every set material not excluded joins its shader's list.
    void AssignMaterialsToShaderGroup();
};

namespace detail {
inline const engine::RegisterType<MaterialDatabase, engine::Asset> materialDatabaseType{"vurn::MaterialDatabase"};
} // namespace detail

} // namespace vurn
