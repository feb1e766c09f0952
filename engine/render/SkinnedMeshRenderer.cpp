// SkinnedMeshRenderer: baking the bone-deformed mesh.
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

// Fills `out` with this renderer's current pose. Without a shared mesh `out` ends up empty; when
// the bone, bind pose or weight counts disagree, the vertices go through undeformed.
void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    const Mesh* mesh = sharedMesh.Get();
    if (!mesh) {
        out.Clear();
        return;
    }
    // Scratch room owned by the renderer and written from a const method, so two bakes of one
    // renderer must not overlap.
    std::vector<Vector3>& vertices = m_skinnedVertices;
    vertices.assign(mesh->vertices().begin(), mesh->vertices().end());
    const std::vector<BoneWeight>& weights = mesh->boneWeights();
    const std::vector<Matrix4x4>& bindposes = mesh->bindposes();
    const bool skinned = !bones.empty() && bones.size() == bindposes.size() && weights.size() == vertices.size();
    if (skinned) {
        const Matrix4x4 toLocal = transform() ? transform()->worldToLocalMatrix() : Matrix4x4::identity;
        std::vector<Matrix4x4>& skin = m_skin;
        skin.assign(bones.size(), Matrix4x4::zero);
        for (std::size_t b = 0; b < bones.size(); ++b) {
            const Transform* bone = bones[b].Get();
            // Read right to left: the bind pose takes a mesh vertex into the bone's space, the
            // bone carries it to world space, and toLocal brings it back to this renderer. An
            // empty bone handle counts as one sitting at the world origin.
            skin[b] = toLocal * (bone ? bone->localToWorldMatrix() : Matrix4x4::identity) * bindposes[b];
        }
        auto apply = [&](int index, float weight, Vector3 v) {
            // A bad index adds nothing and the other weights are not scaled up: with weights 0.75
            // and 0.25 and the second index out of range, the vertex lands at 0.75 of its
            // position.
            if (weight == 0.0f || index < 0 || static_cast<std::size_t>(index) >= skin.size()) return Vector3::zero;
            return skin[static_cast<std::size_t>(index)].MultiplyPoint3x4(v) * weight;
        };
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const BoneWeight& w = weights[i];
            const Vector3 v = mesh->vertices()[i];
            vertices[i] = apply(w.boneIndex0, w.weight0, v) + apply(w.boneIndex1, w.weight1, v) +
                          apply(w.boneIndex2, w.weight2, v) + apply(w.boneIndex3, w.weight3, v);
        }
    }
    // Copied into the lists `out` holds (not cleared and set anew), so a mesh baked each frame keeps its room.
    if (!out.isReadable()) out.Clear();
    out.SetSubMeshCount(mesh->subMeshCount());
    out.AssignVertices(vertices);
    out.AssignColors(mesh->colors());
    out.AssignUVs(0, mesh->uv());
    out.AssignUVs(1, mesh->uv2());
    for (int s = 0; s < mesh->subMeshCount(); ++s) (void)out.AssignTriangles(mesh->GetTriangles(s), s);
    out.RecalculateBounds();
}

Mesh* SkinnedMeshRenderer::GetMesh() const {
    if (!sharedMesh) return nullptr;
    if (!m_baked) m_baked = std::make_unique<Mesh>("Skinned " + sharedMesh->GetName());
    // The same Mesh is refilled on each call, so an earlier result changes with it; it belongs to
    // the renderer.
    BakeMesh(*m_baked);
    return m_baked.get();
}

} // namespace engine
