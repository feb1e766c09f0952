// RectMask2D: the clip rectangle it gives the graphics below it, and culling.
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/content/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void RectMask2D::SetPadding(Vector4 value) {
    if (value == m_padding) return;
    m_padding = value;
    m_forceClip = true;
}

// Gives the upright box around the mask as seen in the canvas, not its exact shape: a 100 by 100
// mask turned by 45 degrees yields a box about 141 wide. A null space leaves the result in world
// units.
Rect RectMask2D::OwnRectIn(const Canvas* space) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return Rect();
    // Padding shrinks the rectangle in the mask's own units, before it is carried into the canvas.
    Rect r = rt->rect();
    r = Rect::MinMaxRect(r.xMin() + m_padding.x, r.yMin() + m_padding.y, r.xMax() - m_padding.z, r.yMax() - m_padding.w);
    const Matrix4x4 toSpace = (space && space->transform() ? space->transform()->worldToLocalMatrix() : Matrix4x4::identity) *
                              rt->localToWorldMatrix();
    const Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    // Starts inverted and far out, so the first corner replaces both bounds.
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (const Vector3& l : local) {
        const Vector3 p = toSpace.MultiplyPoint3x4(l);
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// Its own rectangle is the start, and each enabled mask on an ancestor can only narrow it. Masks
// that do not overlap give a negative size: 0..100 against 150..200 becomes 150..100, which
// PerformClipping treats as not valid.
Rect RectMask2D::ClipRectIn(const Canvas* space) const {
    Rect clip = OwnRectIn(space);
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (int i = 0; i < go->componentCount(); ++i) {
            auto* mask = dynamic_cast<RectMask2D*>(go->GetComponentAtIndex(i));
            if (!mask || !mask->isActiveAndEnabled()) continue;
            const Rect outer = mask->OwnRectIn(space);
            clip = Rect::MinMaxRect(std::max(clip.xMin(), outer.xMin()), std::max(clip.yMin(), outer.yMin()),
                                    std::min(clip.xMax(), outer.xMax()), std::min(clip.yMax(), outer.yMax()));
        }
    }
    return clip;
}

// A second add of the same target is ignored, so each is clipped once per pass. The handle stored
// beside the raw pointer is what later tells whether the target still exists.
void RectMask2D::AddClippable(IClippable* clippable) {
    if (!clippable) return;
    if (std::any_of(m_targets.begin(), m_targets.end(), [&](const Target& t) { return t.clippable == clippable; })) return;
    m_targets.push_back(Target{Handle<Component>(FastCast<Component>(clippable)), clippable});
    m_forceClip = true;
}

void RectMask2D::RemoveClippable(IClippable* clippable) {
    const auto before = m_targets.size();
    std::erase_if(m_targets, [&](const Target& t) { return t.clippable == clippable; });
    // Stops when nothing was removed, so a target that belongs to another mask does not have its
    // clipping switched off from here.
    if (m_targets.size() == before || !clippable) return;
    // Drawn whole again (it un-culls itself as it lets go of this mask).
    clippable->SetClipRect(Rect(), false);
}

void RectMask2D::PerformClipping() {
    // Must come first: a target whose owner is gone leaves a dangling clippable pointer, which the
    // loop would call.
    std::erase_if(m_targets, [](const Target& t) { return !t.owner; });
    const Canvas* cachedSpace = nullptr;
    Rect clip;
    for (const Target& t : m_targets) {
        const Canvas* space = t.clippable->clippableCanvas();
        // The clip rectangle depends on the canvas, and working it out climbs the whole parent
        // chain, so neighbouring targets on the same canvas reuse it.
        if (!cachedSpace || space != cachedSpace) {
            clip = ClipRectIn(space);
            cachedSpace = space;
        }
        const bool valid = clip.width > 0.0f && clip.height > 0.0f;
        // The rectangle is set before culling. Both get the valid flag, which is false when the
        // masks leave no area.
        t.clippable->SetClipRect(clip, valid);
        t.clippable->Cull(clip, valid);
    }
    m_forceClip = false;
}

// A disabled mask lets every ray through. Only this mask's own padded rectangle is tested, not
// those of the masks above.
bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera, m_padding);
}

void RectMask2D::OnEnable() {
    ClipperRegistry::Register(this);
    m_forceClip = true;
    ClipUtilities::NotifyRectMaskStateChanged(this);
}

void RectMask2D::OnDisable() {
    ClipperRegistry::Unregister(this);
    // Let go of every target, then let them find an outer mask.
    std::vector<Target> targets;
    // The list is emptied before any target is called, so a target that calls back to add or
    // remove itself cannot disturb the loops. All are released before the first one looks for a
    // new mask.
    targets.swap(m_targets);
    for (const Target& t : targets)
        if (t.owner) t.clippable->SetClipRect(Rect(), false);
    for (const Target& t : targets)
        if (t.owner) t.clippable->RecalculateClipping();
}

// A new parent or canvas can change which masks lie above, so the targets are told to look again.
void RectMask2D::Reparented() {
    m_forceClip = true;
    ClipUtilities::NotifyRectMaskStateChanged(this);
}

void RectMask2D::OnTransformParentChanged() { Reparented(); }
void RectMask2D::OnCanvasHierarchyChanged() { Reparented(); }

void RectMask2D::DescribeFields(FieldList<RectMask2D>& f) {
    f.Add("padding", &RectMask2D::m_padding);
}

} // namespace engine
