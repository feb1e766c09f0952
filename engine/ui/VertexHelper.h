#pragma once
// The vertices a graphic builds: an interface vertex (position, 8-bit
// colour, two 4D texture coordinates, normal, tangent) and the list of
// vertices and triangles a graphic fills and mesh effects edit.
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Vector3 normal{0.0f, 0.0f, -1.0f};
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0;
    Vector4 uv1;

    static UIVertex simpleVert() { return UIVertex{}; }
};

class VertexHelper {
public:
    VertexHelper() = default;

    // Keeps the capacity, so a graphic rebuilt every frame allocates nothing once warm.
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }

    // Out-of-range indices leave `vertex` untouched / change nothing.
    void PopulateUIVertex(UIVertex& vertex, int i) const;
    void SetUIVertex(const UIVertex& vertex, int i);

    void AddVert(const UIVertex& vertex) { m_vertices.push_back(vertex); }
    void AddVert(Vector3 position, Color32 color, Vector4 uv0, Vector4 uv1 = Vector4());
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { AddVert(position, color, Vector4(uv0.x, uv0.y, 0, 0)); }
    // Indices of vertices already added.
    void AddTriangle(int idx0, int idx1, int idx2);
    // Four vertices in order round the quad, as two triangles.
    void AddUIVertexQuad(std::span<const UIVertex, 4> verts);
    // Vertices and the triangles over them (indices into `verts`).
    void AddUIVertexStream(std::span<const UIVertex> verts, std::span<const int> indices);
    // Every three vertices a triangle.
    void AddUIVertexTriangleStream(std::span<const UIVertex> verts);
    // Each triangle's three vertices in turn (a triangle stream).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    std::vector<UIVertex>& mutableVertices() { return m_vertices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace engine
