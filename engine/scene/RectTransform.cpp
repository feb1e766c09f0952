// RectTransform: anchors, pivot, size and offsets, and the local position they give.
#include "engine/scene/RectTransform.h"

#include <cstring>

#include "engine/scene/FastCast.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

// Exact, unlike the vectors' ==: a value that differs at all is stored.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
// An offset set to what it is: nothing to store, no rect to compute.
bool SameOffset(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

} // namespace

// The rect is computed from the stored fields, so it has to be taken before the store for Changed
// to have something to compare with. The other setters that can resize follow the same order.
void RectTransform::SetAnchorMin(Vector2 value) {
    if (value == m_anchorMin) return;
    Rect before = rect();
    m_anchorMin = value;
    Changed(before);
}
void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == m_anchorMax) return;
    Rect before = rect();
    m_anchorMax = value;
    Changed(before);
}
void RectTransform::SetPivot(Vector2 value) {
    if (value == m_pivot) return;
    Rect before = rect();
    m_pivot = value;
    Changed(before);
}
void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == m_sizeDelta) return;
    Rect before = rect();
    m_sizeDelta = value;
    Changed(before);
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Passes the stored z on, so a 2D move keeps the depth.
    SetAnchoredPosition3D(Vector3(value.x, value.y, m_anchoredPosition.z));
}
// The anchored position is no input of rect(), so a move marks the transform changed but sends no
// dimension notice.
void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    if (SameBits(value, m_anchoredPosition)) return;
    m_anchoredPosition = value;
    hasChanged = true;
}

// A changed field need not change the rect: with a zero-size parent, moving an anchor leaves it
// equal and no notice goes out.
void RectTransform::Changed(const Rect& before) {
    hasChanged = true;
    if (rect() != before) SendDimensionsChanged();
}

// Notifies this object first, then recurses. A child whose anchors coincide on both axes has a
// size of just its sizeDelta, so its whole subtree is skipped.
void RectTransform::SendDimensionsChanged() {
    detail::SceneRuntime::NotifyRectDimensionsChanged(gameObject());
    // Children that stretch with this rectangle change size with it.
    for (int i = 0; i < childCount(); ++i) {
        RectTransform* child = AsRectTransform(GetChild(i));
        if (child && (child->m_anchorMin.x != child->m_anchorMax.x || child->m_anchorMin.y != child->m_anchorMax.y))
            child->SendDimensionsChanged();
    }
}

// No rect under the former parent is at hand to compare with, so the notice goes out
// unconditionally.
void RectTransform::ParentChanged() { SendDimensionsChanged(); }

// With width 100, pivot 0.5 and anchored x 10, offsetMin.x is 10 - 50 = -40 and offsetMax.x is 10
// + 50 = 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - m_sizeDelta * m_pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + m_sizeDelta * (Vector2::one - m_pivot); }

// Moves the lower-left corner and holds the upper-right one. Raising offsetMin.x from -40 to -20
// at width 100, pivot 0.5 and anchored x 10 gives width 80 and anchored x 20, so offsetMax.x stays
// 20 + 40 = 60.
bool RectTransform::StoreOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    const Vector2 size = m_sizeDelta - offset;
    // As SetSizeDelta: a size within rounding of the current one is not stored.
    const bool resized = !(size == m_sizeDelta);
    if (resized) m_sizeDelta = size;
    SetAnchoredPosition(anchoredPosition() + offset * (Vector2::one - m_pivot));
    return resized;
}

// The mirror case: the size grows by the offset and the position shifts by the pivot's share of
// it, which holds the lower-left corner.
bool RectTransform::StoreOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    const Vector2 size = m_sizeDelta + offset;
    const bool resized = !(size == m_sizeDelta);
    if (resized) m_sizeDelta = size;
    SetAnchoredPosition(anchoredPosition() + offset * m_pivot);
    return resized;
}

void RectTransform::SetOffsetMin(Vector2 value) {
    if (SameOffset(value, offsetMin())) return;
    const Rect before = rect();
    // Without a resize only the position moved, and its setter has already set hasChanged.
    if (StoreOffsetMin(value)) Changed(before);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    if (SameOffset(value, offsetMax())) return;
    const Rect before = rect();
    if (StoreOffsetMax(value)) Changed(before);
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    if (SameOffset(min, offsetMin()) && SameOffset(max, offsetMax())) return;
    const Rect before = rect();
    // Both corners before the notice: moving a span changes neither its size nor its layout.
    const bool resizedMin = StoreOffsetMin(min);
    // Reads offsetMax after the first store, which works because StoreOffsetMin leaves that corner
    // where it was.
    const bool resizedMax = StoreOffsetMax(max);
    if (resizedMin || resizedMax) Changed(before);
}

// rect() and parentRect() call each other up the chain of RectTransform parents. Nothing is
// cached, so each call walks that chain again.
Rect RectTransform::parentRect() const {
    if (const RectTransform* p = AsRectTransform(parent())) return p->rect();
    return Rect();
}

Rect RectTransform::rect() const {
    Rect pr = parentRect();
    Vector2 size = pr.size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    return Rect(-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y);
}

// The point in the parent's space from which the anchored position is measured. A parent spanning
// -100 to 100 with anchors 0.25 to 0.75 and pivot 0.5 gives -100 + 200 * 0.5 = 0.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    Vector2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return pr.min() + pr.size() * anchor;
}

Vector3 RectTransform::localPosition() const {
    Vector2 reference = AnchorReference();
    return Vector3(reference.x + m_anchoredPosition.x, reference.y + m_anchoredPosition.y, m_anchoredPosition.z);
}

// The inverse of localPosition(). Only the anchored position is stored, so a later change of the
// parent's rect moves the local position again.
void RectTransform::SetLocalPosition(Vector3 value) {
    Vector2 reference = AnchorReference();
    SetAnchoredPosition3D(Vector3(value.x - reference.x, value.y - reference.y, value.z));
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0.0f);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0.0f);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0.0f);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    Matrix4x4 toWorld = localToWorldMatrix();
    // Transformed in place, since GetLocalCorners has already filled the caller's array.
    for (auto& c : corners) c = toWorld.MultiplyPoint3x4(c);
}

// Solves the size formula for sizeDelta on one axis and keeps the other. Parent width 200, an
// anchor span of 0.5 and a wanted 150 give 150 - 100 = 50. SetSizeDelta then handles the notice.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = parentRect().size();
    Vector2 delta = m_sizeDelta;
    delta[i] = size - parentSize[i] * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(delta);
}

} // namespace engine
