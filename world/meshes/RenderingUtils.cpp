// The shared quads.
#include "world/meshes/RenderingUtils.h"

#include <memory>

#include "engine/render/Mesh.h"

namespace vurn {
namespace {

// Builds a quad in the z = 0 plane from its low corner to (1, 1) and hands out two of them. Each
// accessor keeps its mesh in a function-local static, so callers share it and must not delete it.
std::unique_ptr<engine::Mesh> MakeQuad(const char* name, float low) {
    auto mesh = std::make_unique<engine::Mesh>(name);
    mesh->SetVertices({{low, low, 0}, {1, 1, 0}, {1, low, 0}, {low, 1, 0}});
    mesh->SetUVs(0, {{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    // Both triangles share the diagonal from vertex 0 to vertex 1 and wind the same way, so they
    // face the same side.
    static_cast<void>(mesh->SetTriangles({0, 1, 2, 1, 0, 3}));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace

engine::Mesh* RenderingUtils::quad() {
    static const std::unique_ptr<engine::Mesh> s_Quad = MakeQuad("Quad", -1.0f);
    return s_Quad.get();
}

engine::Mesh* RenderingUtils::cornerQuad() {
    static const std::unique_ptr<engine::Mesh> s_cornerQuad = MakeQuad("Corner Quad", 0.0f);
    return s_cornerQuad.get();
}

} // namespace vurn
