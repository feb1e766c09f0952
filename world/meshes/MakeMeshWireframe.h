#pragma once
// Wireframe copies of meshes: each triangle's edges as lines, or only the
// outline edges (those of one triangle), cached weakly per mesh and choice.

#include <memory>
#include <utility>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Mesh;
}

namespace vurn {

class MakeMeshWireframe : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<MakeMeshWireframe>& f);

    bool removedSharedLines = true;

    // None for no mesh; the mesh itself (not owned, not cached) when every
    // sub-mesh already draws lines; otherwise the cached wireframe while a
    // holder keeps it, else a new wireframe copy.
    static std::shared_ptr<engine::Mesh> GetWireframeVersionOfMesh(engine::Mesh* originalMesh, bool removedSharedLines);
    // Makes every triangle sub-mesh of a readable mesh into its edge pairs.
    static void MakeWireFrame(engine::Mesh& mesh, bool removedSharedLines);
    // The edges of one triangle list, smaller index first.
    static std::vector<int> WireframeIndices(const std::vector<int>& triangles, bool removedSharedLines);
    // Live cache entries, for the cache's own checks.
    static int CachedCount();

protected:
    void Start() override;

private:
    std::shared_ptr<engine::Mesh> m_wireframe;
};

namespace detail {
inline const engine::RegisterType<MakeMeshWireframe, engine::MonoBehaviour> makeMeshWireframeType{"vurn::MakeMeshWireframe"};
} // namespace detail

} // namespace vurn
