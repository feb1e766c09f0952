// RichTextSubMeshUI: drawing one sub-mesh of its text.
#include "engine/ui/RichTextSubMeshUI.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

RichTextSubMeshUI::RichTextSubMeshUI() { SetRaycastTarget(false); }

// Only records the link and marks nothing dirty, so a rebinding shows once Push or a rebuild runs.
void RichTextSubMeshUI::Bind(RichTextUI* owner, int index) {
    m_owner = owner;
    m_index = index;
}

Texture* RichTextSubMeshUI::mainTexture() const {
    const RichTextUI* text = m_owner.Get();
    // Checked on each call because the text's material count can fall below an index bound
    // earlier.
    if (!text || m_index < 0 || m_index >= text->textInfo().materialCount) return Texture2D::whiteTexture();
    Texture* t = text->textInfo().materialReferences[static_cast<std::size_t>(m_index)].texture.Get();
    return t ? t : Texture2D::whiteTexture();
}

// Clearing comes first, so a lost owner or stale index leaves an empty mesh. Colours and uvs are
// read by vertex index and must be at least as many as the vertices.
void RichTextSubMeshUI::Fill(VertexHelper& vh) const {
    vh.Clear();
    const RichTextUI* text = m_owner.Get();
    if (!text || m_index < 0 || m_index >= text->textInfo().materialCount) return;
    const RichTextMeshInfo& mesh = text->textInfo().meshInfo[static_cast<std::size_t>(m_index)];
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) vh.AddVert(mesh.vertices[v], mesh.colors32[v], mesh.uvs0[v]);
    // Leftover indices that make no full triangle are dropped: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        vh.AddTriangle(mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]);
}

void RichTextSubMeshUI::OnPopulateMesh(VertexHelper& vh) { Fill(vh); }

// Mesh effects reach a rich text through its pre-render event, not here.
void RichTextSubMeshUI::UpdateGeometry() {
    // The helper is shared, so its contents are handed to the renderer before anything else can
    // refill it.
    VertexHelper& vh = sharedVertexHelper();
    Fill(vh);
    canvasRenderer()->SetMesh(vh);
}

void RichTextSubMeshUI::Push() {
    CanvasRenderer* r = canvasRenderer();
    if (!r) return;
    // An inactive graphic is wiped, so its last mesh does not stay on screen.
    if (!isActiveAndEnabled()) {
        r->Clear();
        return;
    }
    UpdateGeometry();
    UpdateMaterial();
}

} // namespace engine
