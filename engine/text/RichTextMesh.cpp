// RichTextMesh: the text info's meshes joined into one mesh with a sub-mesh per material.
#include "engine/text/RichTextMesh.h"

#include "engine/content/Json.h"
#include "engine/scene/RectTransform.h"

namespace engine {

// Joins the laid-out text's meshes into the one Mesh the renderer draws. LateUpdate and GetMesh
// both go through Refresh, which regenerates only when something marked the text dirty. UploadMesh
// reads a finished textInfo(), gathers its arrays in member buffers that are reused from one
// upload to the next, and hands them to the Mesh along with the material list.
RichTextMesh::RichTextMesh() : m_mesh(std::make_unique<Mesh>("Rich Text")) {}
RichTextMesh::~RichTextMesh() = default;

void RichTextMesh::SetColor(Color value) {
    // Setting the same colour again returns before MarkDirty, so it costs no new layout.
    if (value == m_color) return;
    m_color = value;
    MarkDirty();
}

RectTransform* RichTextMesh::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Rect RichTextMesh::LayoutRect() const {
    // With a plain transform the cast gives null and the layout gets the default Rect.
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect();
}

void RichTextMesh::Refresh() {
    if (NeedsRegeneration()) GenerateMesh();
}

void RichTextMesh::LateUpdate() { Refresh(); }

Mesh* RichTextMesh::GetMesh() const {
    // Drawing asks through a const renderer; the mesh is the text's own cache.
    const_cast<RichTextMesh*>(this)->Refresh();
    return m_mesh.get();
}

void RichTextMesh::UploadMesh() {
    const RichTextInfo& info = textInfo();
    m_positions.clear();
    m_uvs.clear();
    m_colors.clear();
    // Sub-meshes are never dropped, so their index lists keep their storage.
    if (info.materialCount > m_subMeshCount) m_subMeshCount = info.materialCount;
    m_mesh->Clear();
    m_mesh->SetSubMeshCount(m_subMeshCount);
    for (int m = 0; m < info.materialCount; ++m) {
        const RichTextMeshInfo& mesh = info.meshInfo[static_cast<std::size_t>(m)];
        m_positions.insert(m_positions.end(), mesh.vertices.begin(), mesh.vertices.end());
        m_uvs.insert(m_uvs.end(), mesh.uvs0.begin(), mesh.uvs0.end());
        for (const Color32& c : mesh.colors32) m_colors.push_back(c.ToColor());
    }
    // Vertices go in before the triangles, because the indices assigned below refer to them.
    m_mesh->AssignVertices(m_positions);
    m_mesh->AssignUVs(0, m_uvs);
    m_mesh->AssignColors(m_colors);
    int base = 0;
    for (int m = 0; m < m_subMeshCount; ++m) {
        m_triangles.clear();
        // Sub-meshes past materialCount receive an empty list and so draw nothing.
        if (m < info.materialCount) {
            const RichTextMeshInfo& mesh = info.meshInfo[static_cast<std::size_t>(m)];
            // Indices in each source mesh count from its own first vertex, so they are moved past
            // the vertices joined before it. If sub-mesh 0 has 8 vertices, index 2 of sub-mesh 1
            // becomes 10.
            for (int index : mesh.triangles) m_triangles.push_back(base + index);
            base += static_cast<int>(mesh.vertices.size());
        }
        (void)m_mesh->AssignTriangles(m_triangles, m);  // indices of the vertices just assigned
    }
    m_mesh->RecalculateBounds();
    // One material per used sub-mesh, so this list can be shorter than m_subMeshCount.
    sharedMaterials.resize(static_cast<std::size_t>(info.materialCount));
    for (int m = 0; m < info.materialCount; ++m)
        sharedMaterials[static_cast<std::size_t>(m)] = info.materialReferences[static_cast<std::size_t>(m)].material;
}

void RichTextMesh::DescribeFields(FieldList<RichTextMesh>& f) {
    f.Base<RichTextBase>();
    f.Add("color", &RichTextMesh::m_color);
}

} // namespace engine
