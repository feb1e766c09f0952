// MaskableGraphic: finding its rect mask, taking its clip rectangle, culling.
#include "engine/ui/MaskableGraphic.h"

#include "engine/content/Json.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

// Ties a graphic to the rect mask that clips it and passes the mask's decisions on to the canvas
// renderer. UpdateClipParent() is the one place that switches masks while the graphic lives;
// enabling, disabling, reparenting, canvas changes and the maskable setting all lead there. The
// mask then drives the graphic through Cull() and SetClipRect().
void MaskableGraphic::SetMaskable(bool value) {
    if (value == m_maskable) return;
    m_maskable = value;
    UpdateClipParent();
    SetMaterialDirty();
}

Canvas* MaskableGraphic::clippableCanvas() const { return ClipUtilities::SortingRootOf(this); }

void MaskableGraphic::Cull(const Rect& clipRect, bool validRect) {
    const bool outside =
        !validRect || !clipRect.Overlaps(ClipUtilities::RectInCanvasSpace(rectTransform(), clippableCanvas()));
    UpdateCull(outside);
}

void MaskableGraphic::SetClipRect(const Rect& clipRect, bool validRect) {
    CanvasRenderer* r = canvasRenderer();
    if (!r) return;
    if (validRect) r->EnableRectClipping(clipRect);
    else r->DisableRectClipping();
}

void MaskableGraphic::UpdateCull(bool cull) {
    CanvasRenderer* r = canvasRenderer();
    // Stopping on an unchanged state means onCullStateChanged is raised for real transitions only.
    if (!r || r->cull() == cull) return;
    r->SetCull(cull);
    onCullStateChanged.Raise(cull);
    // Rebuilds are skipped while culled: catch up.
    if (!cull && IsActive()) {
        SetVerticesDirty();
        SetMaterialDirty();
    }
}

void MaskableGraphic::UpdateClipParent() {
    // An unmaskable or inactive graphic looks for no mask, so the code below detaches it from its
    // current one.
    RectMask2D* found = m_maskable && IsActive() ? ClipUtilities::GetRectMaskForClippable(this) : nullptr;
    RectMask2D* before = m_parentMask.Get();
    if (found == before) return;
    if (before) before->RemoveClippable(this);
    m_parentMask = found;
    if (found) found->AddClippable(this);
    else {
        // With no mask left to update it, the graphic would otherwise stay clipped or culled by
        // the last rectangle it was given.
        SetClipRect(Rect(), false);
        UpdateCull(false);
    }
}

void MaskableGraphic::OnEnable() {
    Graphic::OnEnable();
    UpdateClipParent();
}

void MaskableGraphic::OnDisable() {
    Graphic::OnDisable();
    UpdateClipParent();
}

void MaskableGraphic::OnDestroy() {
    // Leaves the mask directly instead of through UpdateClipParent(), so this step neither touches
    // the renderer nor raises the cull event.
    if (RectMask2D* mask = m_parentMask.Get()) mask->RemoveClippable(this);
    m_parentMask = nullptr;
    Graphic::OnDestroy();
}

void MaskableGraphic::OnTransformParentChanged() {
    Graphic::OnTransformParentChanged();
    UpdateClipParent();
}

void MaskableGraphic::OnCanvasHierarchyChanged() {
    Graphic::OnCanvasHierarchyChanged();
    UpdateClipParent();
}

void MaskableGraphic::DescribeFields(FieldList<MaskableGraphic>& f) {
    f.Base<Graphic>();
    f.Add("maskable", &MaskableGraphic::m_maskable);
}

} // namespace engine
