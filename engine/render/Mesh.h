#pragma once
// Triangle meshes: per-vertex data in separate arrays, one index list per
// sub-mesh. A backend uploads a mesh again when its version changes.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Status.h"
#include "engine/content/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Up to four bones a vertex follows, weights summing to 1.
struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;
};

class Mesh : public Asset {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : Asset(std::move(name)) {}

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<Vector2>& uv2() const { return m_uv2; }
    const std::vector<BoneWeight>& boneWeights() const { return m_boneWeights; }
    const std::vector<Matrix4x4>& bindposes() const { return m_bindposes; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    int subMeshCount() const { return static_cast<int>(m_subMeshes.size()); }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> v);
    void SetColors(std::vector<Color> v);
    void SetUVs(int channel, std::vector<Vector2> v);
    void SetBoneWeights(std::vector<BoneWeight> v);
    void SetBindposes(std::vector<Matrix4x4> v);
    // Copies into the arrays already held, so a mesh refilled each frame
    // allocates nothing once it has grown to its size.
    void AssignVertices(std::span<const Vector3> v);
    void AssignColors(std::span<const Color> v);
    void AssignUVs(int channel, std::span<const Vector2> v);
    Status AssignTriangles(std::span<const int> triangles, int subMesh = 0);
    // Sets the index list of the first sub-mesh (the only one unless told).
    Status SetTriangles(std::vector<int> triangles, int subMesh = 0);
    void SetSubMeshCount(int count);
    // The sub-mesh's indices; empty for one that does not exist.
    const std::vector<int>& GetTriangles(int subMesh = 0) const;
    const std::vector<int>& triangles() const { return GetTriangles(0); }

    const Bounds& bounds() const { return m_bounds; }
    void SetBounds(const Bounds& b) { m_bounds = b; }
    void RecalculateBounds();
    // Area-weighted face normals averaged per vertex.
    void RecalculateNormals();
    void Clear();

    // Grows on every change; backends upload again when it differs.
    std::uint64_t version() const { return m_version; }

    static void DescribeFields(FieldList<Mesh>& f) { f.Base<Asset>(); }

private:
    void Touch() { ++m_version; }

    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uv;
    std::vector<Vector2> m_uv2;
    std::vector<BoneWeight> m_boneWeights;
    std::vector<Matrix4x4> m_bindposes;
    std::vector<std::vector<int>> m_subMeshes{1};
    Bounds m_bounds;
    std::uint64_t m_version = 1;
};

inline const RegisterType<Mesh, Asset> meshType{"engine::Mesh"};

} // namespace engine
