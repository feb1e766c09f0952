// RichTextUI: generating in the graphic rebuild, the sub-mesh children, preferred sizes.
#include "engine/ui/RichTextUI.h"

#include "engine/content/Json.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/FontFace.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RichTextSubMeshUI.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
namespace {

// Turns rich text into canvas meshes. A text change marks vertices and layout dirty,
// UpdateGeometry generates the mesh, and UploadMesh gives material 0 to this object's canvas
// renderer and the remaining materials to child objects. Those children sit in m_subMeshes, where
// slot n draws material n + 1; PushSubMeshes creates, binds and fills them. LateUpdate keeps them
// stretched over this rectangle and activates the ones created inactive.
void FitToParent(RectTransform* child, Vector2 pivot) {
    // Each value is compared first, so the setters run only on a real difference; LateUpdate comes
    // through here for each child every frame.
    if (child->anchorMin() != Vector2(0.0f, 0.0f)) child->SetAnchorMin(Vector2(0.0f, 0.0f));
    if (child->anchorMax() != Vector2(1.0f, 1.0f)) child->SetAnchorMax(Vector2(1.0f, 1.0f));
    if (child->pivot() != pivot) child->SetPivot(pivot);
    if (child->sizeDelta() != Vector2()) child->SetSizeDelta(Vector2());
    if (child->anchoredPosition() != Vector2()) child->SetAnchoredPosition(Vector2());
}

} // namespace

RichTextUI::RichTextUI() = default;
RichTextUI::~RichTextUI() = default;

// Both base classes get the same material, so the text side and the graphic side agree on it.
void RichTextUI::SetFontSharedMaterial(Material* value) {
    RichTextBase::SetFontSharedMaterial(value);
    SetMaterial(value);
}

Texture* RichTextUI::mainTexture() const {
    const RichTextInfo& info = textInfo();
    // Falls through to white both when there are no materials and when the first one's texture
    // handle is empty.
    if (info.materialCount > 0)
        if (Texture* t = info.materialReferences[0].texture.Get()) return t;
    return Texture2D::whiteTexture();
}

void RichTextUI::OnTextChanged() {
    SetVerticesDirty();
    SetLayoutDirty();
}

Rect RichTextUI::LayoutRect() const { return rectTransform() ? GetPixelAdjustedRect() : Rect(); }

void RichTextUI::UpdateGeometry() {
    if (rectTransform()) GenerateMesh();
}

void RichTextUI::UploadMesh() {
    if (!isActiveAndEnabled() || !canvasRenderer() || !rectTransform()) return;
    // The helper is shared, so whatever its last user left must be cleared before adding vertices.
    VertexHelper& vh = sharedVertexHelper();
    vh.Clear();
    const RichTextInfo& info = textInfo();
    if (info.materialCount > 0) {
        const RichTextMeshInfo& mesh = info.meshInfo[0];
        // Colours and uvs are read by vertex index, so both arrays must be at least as long as the
        // vertices.
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) vh.AddVert(mesh.vertices[v], mesh.colors32[v], mesh.uvs0[v]);
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
            vh.AddTriangle(mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]);
    }
    // Also runs without any material: the empty mesh then replaces the previous text.
    canvasRenderer()->SetMesh(vh);
    canvasRenderer()->SetMaterial(materialForRendering(), mainTexture());
    PushSubMeshes();
}

// Returns the child for a slot, creating it when the slot is new or its handle has gone empty.
// Needs a rectTransform(), which UploadMesh has checked.
RichTextSubMeshUI* RichTextUI::SubMesh(std::size_t slot) {
    if (slot < m_subMeshes.size())
        if (RichTextSubMeshUI* sub = m_subMeshes[slot].Get()) return sub;
    GameObject* go = GameObject::Create("RichTextUI SubMesh", transform(), TransformKind::Rect);
    if (!go) return nullptr;
    go->SetHideFlags(HideFlags::HideAndDontSave);
    go->SetLayer(gameObject()->layer());
    // Made inactive during the graphic rebuild, which it may not join: the
    // next frame's LateUpdate shows it.
    if (CanvasUpdateRegistry::IsRebuildingGraphics()) go->SetActive(false);
    FitToParent(dynamic_cast<RectTransform*>(go->transform()), rectTransform()->pivot());
    auto* sub = go->AddComponent<RichTextSubMeshUI>();
    // An emptied slot is refilled in place. Appending otherwise lands on the right index only
    // because PushSubMeshes asks for slots in ascending order.
    if (slot < m_subMeshes.size()) m_subMeshes[slot] = sub;
    else m_subMeshes.emplace_back(sub);
    return sub;
}

void RichTextUI::PushSubMeshes() {
    if (!m_subMeshesAdopted) {
        // A copied text brings the children of its original.
        m_subMeshesAdopted = true;
        // Must come before the first SubMesh call, or children created here would be found again
        // and listed twice.
        for (int i = 0; i < transform()->childCount(); ++i)
            if (auto* sub = transform()->GetChild(i)->gameObject()->GetComponent<RichTextSubMeshUI>())
                m_subMeshes.emplace_back(sub);
    }
    // With 3 materials 2 children are needed, bound to materials 1 and 2. If 4 are listed, slots 2
    // and 3 are kept but bound to -1.
    const std::size_t needed = textInfo().materialCount > 1 ? static_cast<std::size_t>(textInfo().materialCount - 1) : 0;
    for (std::size_t slot = 0; slot < std::max(needed, m_subMeshes.size()); ++slot) {
        RichTextSubMeshUI* sub = slot < needed ? SubMesh(slot) : m_subMeshes[slot].Get();
        if (!sub) continue;
        sub->Bind(this, slot < needed ? static_cast<int>(slot) + 1 : -1);
        // A child created during the rebuild is still inactive and is bound without being pushed.
        if (sub->gameObject()->activeSelf()) sub->Push();
    }
}

void RichTextUI::ShowSubMeshes(bool show) {
    for (const Handle<RichTextSubMeshUI>& h : m_subMeshes)
        if (RichTextSubMeshUI* sub = h.Get()) sub->SetEnabled(show);
}

void RichTextUI::LateUpdate() {
    if (!rectTransform()) return;
    for (const Handle<RichTextSubMeshUI>& h : m_subMeshes) {
        RichTextSubMeshUI* sub = h.Get();
        if (!sub) continue;
        FitToParent(sub->rectTransform(), rectTransform()->pivot());
        if (!sub->gameObject()->activeSelf()) sub->gameObject()->SetActive(true);
    }
    // A grown atlas moved the glyphs.
    if (NeedsRegeneration()) {
        SetVerticesDirty();
        SetMaterialDirty();
    }
}

void RichTextUI::OnEnable() {
    MaskableGraphic::OnEnable();
    ShowSubMeshes(true);
}

void RichTextUI::OnDisable() {
    MaskableGraphic::OnDisable();
    ShowSubMeshes(false);
}

void RichTextUI::OnDestroy() {
    MaskableGraphic::OnDestroy();
    // Children are destroyed here only when the component goes and its object stays.
    if (gameObject()->IsDestroyPending()) return;
    for (const Handle<RichTextSubMeshUI>& h : m_subMeshes)
        if (RichTextSubMeshUI* sub = h.Get()) Destroy(sub->gameObject());
}

// Width 0 asks for unwrapped lines. The cast is needed because GetPreferredValues is not const.
float RichTextUI::preferredWidth() const { return const_cast<RichTextUI*>(this)->GetPreferredValues(0.0f).x; }

float RichTextUI::preferredHeight() const {
    // Uses the rectangle's current width, so a layout pass has to settle the width before it asks
    // for the height.
    const float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
    return const_cast<RichTextUI*>(this)->GetPreferredValues(width).y;
}

int RichTextUI::FindLinkAtScreenPoint(Vector2 screenPoint, const Camera* eventCamera) const {
    Vector2 local;
    // A point that cannot be mapped into the rectangle gives the same -1 as a point without a
    // link.
    if (!rectTransform() ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local))
        return -1;
    return FindLinkAt(local);
}

void RichTextUI::DescribeFields(FieldList<RichTextUI>& f) {
    f.Base<MaskableGraphic>();
    f.Base<RichTextBase>();
}

} // namespace engine
