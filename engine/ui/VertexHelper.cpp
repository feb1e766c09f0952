// VertexHelper: adding and reading interface vertices and triangles.
#include "engine/ui/VertexHelper.h"

#include "engine/Log.h"

namespace engine {

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
    if (i >= 0 && i < currentVertCount()) vertex = m_vertices[static_cast<std::size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
    if (i >= 0 && i < currentVertCount()) m_vertices[static_cast<std::size_t>(i)] = vertex;
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector4 uv0, Vector4 uv1) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    v.uv1 = uv1;
    m_vertices.push_back(v);
}

void VertexHelper::AddTriangle(int idx0, int idx1, int idx2) {
    const int n = currentVertCount();
    if (idx0 < 0 || idx1 < 0 || idx2 < 0 || idx0 >= n || idx1 >= n || idx2 >= n) {
        Log::Error("A triangle names a vertex the mesh does not have; it is left out");
        return;
    }
    m_indices.push_back(idx0);
    m_indices.push_back(idx1);
    m_indices.push_back(idx2);
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex, 4> verts) {
    const int start = currentVertCount();
    for (const UIVertex& v : verts) m_vertices.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(std::span<const UIVertex> verts, std::span<const int> indices) {
    const int start = currentVertCount();
    m_vertices.insert(m_vertices.end(), verts.begin(), verts.end());
    const int count = static_cast<int>(verts.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            Log::Error("A triangle of a vertex stream names a vertex outside it; it is left out");
            continue;
        }
        m_indices.push_back(start + a);
        m_indices.push_back(start + b);
        m_indices.push_back(start + c);
    }
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> verts) {
    for (std::size_t i = 0; i + 2 < verts.size(); i += 3) {
        const int start = currentVertCount();
        m_vertices.push_back(verts[i]);
        m_vertices.push_back(verts[i + 1]);
        m_vertices.push_back(verts[i + 2]);
        AddTriangle(start, start + 1, start + 2);
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(m_indices.size());
    for (int i : m_indices) stream.push_back(m_vertices[static_cast<std::size_t>(i)]);
}

} // namespace engine
