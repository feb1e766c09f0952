#pragma once
// The distinct vertex colours of a mesh and each vertex's colour index, so
// note meshes can be recoloured per colour group.

#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace vurn {

class MeshVertexColors : public engine::Asset {
public:
    static void DescribeFields(engine::FieldList<MeshVertexColors>& f);

    struct VertexColor {
        engine::Color originalMeshColor;

        static void DescribeFields(engine::FieldList<VertexColor>& f) {
            f.Add("originalMeshColor", &VertexColor::originalMeshColor);
        }
    };

    engine::Handle<engine::Mesh> mesh;
    std::vector<VertexColor> vertexColors;
    std::vector<int> colorForVertex;

    // Authoring step: the colours within 0.1 of each other count as one,
    // sorted by red, green, blue, then alpha; then every vertex's index.
    void UpdateMesh();
    // The first listed colour within 0.1 of `color`, appended when none is.
    int GetOrCreateVertexColorIndexForColor(engine::Color color);
};

namespace detail {
inline const engine::RegisterType<MeshVertexColors, engine::Asset> meshVertexColorsType{"vurn::MeshVertexColors"};
} // namespace detail

} // namespace vurn
