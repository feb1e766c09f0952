// MeshUtils: building the shared unit quads once and again when destroyed.
#include "core/graphics/MeshUtils.h"

#include <memory>

#include "engine/content/RuntimeAssets.h"

namespace vurn {

using engine::Color;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// The slots hold handles, not pointers: once a mesh is destroyed its handle gives null, and the
// next request builds a new one.
engine::Handle<Mesh> MeshUtils::s_Quad;
engine::Handle<Mesh> MeshUtils::s_cornerQuad;
engine::Handle<Mesh> MeshUtils::s_cornerQuadVerticalAlphaGradient;

namespace {

// Expects four vertices with matching lists, in the order lower left, upper right, lower right,
// upper left, as the fixed triangle indices assume. An empty colour list leaves the mesh without
// colours.
Mesh* Build(engine::Handle<Mesh>& slot, const char* name, std::vector<Vector3> vertices, std::vector<Vector2> uvs,
            std::vector<Color> colors) {
    if (Mesh* live = slot.Get()) return live;
    auto mesh = std::make_unique<Mesh>(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, std::move(uvs));
    (void)mesh->SetTriangles({0, 1, 2, 1, 0, 3});  // valid for the four vertices above
    if (!colors.empty()) mesh->SetColors(std::move(colors));
    // Ownership passes to RuntimeAssets here; from now on only the raw pointer and the slot refer
    // to the mesh.
    Mesh* raw = engine::RuntimeAssets::Adopt(std::move(mesh));
    slot = raw;
    raw->RecalculateNormals();
    raw->RecalculateBounds();
    return raw;
}

std::vector<Vector3> CornerVertices() { return {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}; }
std::vector<Vector2> CornerUVs() { return {{0, 0}, {1, 1}, {1, 0}, {0, 1}}; }

} // namespace

// The live mesh is looked at first: the lists are made only to build one (these are asked for every frame).
Mesh* MeshUtils::quad() {
    if (Mesh* live = s_Quad.Get()) return live;
    return Build(s_Quad, "Quad", {{-1, -1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, 1, 0}}, CornerUVs(), {});
}

Mesh* MeshUtils::cornerQuad() {
    if (Mesh* live = s_cornerQuad.Get()) return live;
    return Build(s_cornerQuad, "Corner Quad", CornerVertices(), CornerUVs(), {});
}

Mesh* MeshUtils::cornerQuadVerticalAlphaGradient() {
    if (Mesh* live = s_cornerQuadVerticalAlphaGradient.Get()) return live;
    // Colours follow the vertex order, so alpha is 1 at y = 0 and fades to 0 at y = 1.
    return Build(s_cornerQuadVerticalAlphaGradient, "Corner Quad Vertical Alpha Gradient", CornerVertices(),
                 CornerUVs(), {Color(1, 1, 1, 1), Color(1, 1, 1, 0), Color(1, 1, 1, 1), Color(1, 1, 1, 0)});
}

// Both triangles share the diagonal from i00 to i11 and wind the same way round.
void MeshUtils::AddQuad(std::vector<int>& tris, int i00, int i01, int i10, int i11) {
    tris.insert(tris.end(), {i00, i01, i11, i00, i11, i10});
}

// Neighbouring quads share two vertices: strip 1 uses 2, 3, 4 and 5, giving triangles 2, 3, 5 and
// 2, 5, 4. Quad n needs 2n + 4 vertices.
void MeshUtils::AddQuadForStrip(std::vector<int>& tris, int stripIndex) {
    const int s = 2 * stripIndex;
    AddQuad(tris, s, s + 1, s + 2, s + 3);
}

} // namespace vurn
