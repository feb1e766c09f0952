// Mesh: setting vertex data and triangles, and recalculating bounds and normals.
#include "engine/render/Mesh.h"

#include <string>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> v) { m_vertices = std::move(v); Touch(); }
void Mesh::SetNormals(std::vector<Vector3> v) { m_normals = std::move(v); Touch(); }
void Mesh::SetColors(std::vector<Color> v) { m_colors = std::move(v); Touch(); }
void Mesh::SetBoneWeights(std::vector<BoneWeight> v) { m_boneWeights = std::move(v); Touch(); }
void Mesh::SetBindposes(std::vector<Matrix4x4> v) { m_bindposes = std::move(v); Touch(); }

void Mesh::SetUVs(int channel, std::vector<Vector2> v) {
    (channel == 0 ? m_uv : m_uv2) = std::move(v);
    Touch();
}

void Mesh::AssignVertices(std::span<const Vector3> v) { m_vertices.assign(v.begin(), v.end()); Touch(); }
void Mesh::AssignColors(std::span<const Color> v) { m_colors.assign(v.begin(), v.end()); Touch(); }

void Mesh::AssignUVs(int channel, std::span<const Vector2> v) {
    (channel == 0 ? m_uv : m_uv2).assign(v.begin(), v.end());
    Touch();
}

namespace {
Status CheckTriangles(std::span<const int> triangles, int subMesh, int subMeshes, int vertices) {
    if (subMesh < 0 || subMesh >= subMeshes)
        return Status::Failure(ErrorCode::OutOfRange, "sub-mesh " + std::to_string(subMesh) + " does not exist");
    if (triangles.size() % 3 != 0)
        return Status::Failure(ErrorCode::InvalidArgument, "triangle indices come in threes");
    for (int index : triangles)
        if (index < 0 || index >= vertices)
            return Status::Failure(ErrorCode::OutOfRange,
                                   "triangle index " + std::to_string(index) + " is outside the vertices");
    return {};
}
} // namespace

Status Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (Status s = CheckTriangles(triangles, subMesh, subMeshCount(), vertexCount()); !s.Ok()) return s;
    m_subMeshes[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    Touch();
    return {};
}

Status Mesh::AssignTriangles(std::span<const int> triangles, int subMesh) {
    if (Status s = CheckTriangles(triangles, subMesh, subMeshCount(), vertexCount()); !s.Ok()) return s;
    m_subMeshes[static_cast<std::size_t>(subMesh)].assign(triangles.begin(), triangles.end());
    Touch();
    return {};
}

void Mesh::SetSubMeshCount(int count) {
    m_subMeshes.resize(static_cast<std::size_t>(count < 1 ? 1 : count));
    Touch();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<int> none;
    return subMesh >= 0 && subMesh < subMeshCount() ? m_subMeshes[static_cast<std::size_t>(subMesh)] : none;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (const Vector3& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_vertices.size());
    for (const std::vector<int>& tris : m_subMeshes)
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const auto a = static_cast<std::size_t>(tris[i]), b = static_cast<std::size_t>(tris[i + 1]),
                       c = static_cast<std::size_t>(tris[i + 2]);
            // Clockwise triangles face the viewer in left-handed space.
            const Vector3 n = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (Vector3& n : normals) n = n.normalized();
    m_normals = std::move(normals);
    Touch();
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_colors.clear();
    m_uv.clear();
    m_uv2.clear();
    m_boneWeights.clear();
    for (auto& s : m_subMeshes) s.clear();
    Touch();
}

} // namespace engine
