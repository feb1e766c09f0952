#pragma once
// A mesh deformed by bones: each vertex follows up to four bone transforms
// by its weights, relative to the mesh's bind poses. Skinning runs on the CPU
// when the mesh is asked for (drawing, baking, particle emission).

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    Handle<Mesh> sharedMesh;
    // One per bind pose, in the mesh's bone order.
    std::vector<Handle<Transform>> bones;

    // The deformed mesh in this renderer's local space (the undeformed one
    // when bones or bind poses are missing); rebuilt on each call.
    Mesh* GetMesh() const override;
    // The deformed vertices into `out`, in this renderer's local space.
    void BakeMesh(Mesh& out) const;

private:
    mutable std::unique_ptr<Mesh> m_baked;
    // Kept between bakes, so a warm bake allocates nothing.
    mutable std::vector<Vector3> m_skinnedVertices;
    mutable std::vector<Matrix4x4> m_skin;
};

} // namespace engine
