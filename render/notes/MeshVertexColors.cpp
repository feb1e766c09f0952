// The vertex colour table of a mesh.
#include "render/notes/MeshVertexColors.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include "engine/content/JsonTraits.h"

namespace vurn {
namespace {

bool Near(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) <= 0.1f && std::fabs(a.g - b.g) <= 0.1f && std::fabs(a.b - b.b) <= 0.1f &&
           std::fabs(a.a - b.a) <= 0.1f;
}

} // namespace

int MeshVertexColors::GetOrCreateVertexColorIndexForColor(engine::Color color) {
    for (std::size_t i = 0; i < vertexColors.size(); ++i)
        if (Near(vertexColors[i].originalMeshColor, color)) return static_cast<int>(i);
    vertexColors.push_back({color});
    return static_cast<int>(vertexColors.size()) - 1;
}

void MeshVertexColors::UpdateMesh() {
    // Both lists are emptied before the mesh is checked, so a missing mesh leaves no stale indices
    // behind.
    vertexColors.clear();
    colorForVertex.clear();
    if (!mesh) return;
    std::vector<engine::Color> colors;
    mesh->GetColors(colors);
    for (engine::Color c : colors) GetOrCreateVertexColorIndexForColor(c);
    std::sort(vertexColors.begin(), vertexColors.end(), [](const VertexColor& x, const VertexColor& y) {
        const engine::Color& a = x.originalMeshColor;
        const engine::Color& b = y.originalMeshColor;
        return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
    });
    colorForVertex.reserve(colors.size());
    // Indices are taken after the sort, which moves entries. Reds met as 0.16, 0.08, 0.00 give the
    // table 0.00, 0.16, and 0.08 now takes index 0 although it first matched 0.16.
    for (engine::Color c : colors) colorForVertex.push_back(GetOrCreateVertexColorIndexForColor(c));
}

void MeshVertexColors::DescribeFields(engine::FieldList<MeshVertexColors>& f) {
    f.Add("mesh", &MeshVertexColors::mesh);
    f.Add("vertexColors", &MeshVertexColors::vertexColors);
    f.Add("colorForVertex", &MeshVertexColors::colorForVertex);
}

} // namespace vurn
