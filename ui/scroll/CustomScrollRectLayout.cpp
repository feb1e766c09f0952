// CustomScrollRect: bounds in the viewport's space, edge offsets, normalised
// positions, the scrollbars and the layout of viewport and bars.
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Scrollbar.h"
#include "ui/scroll/CustomScrollRect.h"

namespace vurn {

namespace {
// Returns a reference, so one axis of a named vector can be assigned through its index. The const
// overload takes temporaries such as view.size(). Every index other than 0 means y, so a caller
// has to check the axis itself.
float& AxisOf(engine::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const engine::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

engine::RectTransform* CustomScrollRect::rectTransform() const {
    if (!m_Rect.Get()) m_Rect = GetComponent<engine::RectTransform>();
    return m_Rect.Get();
}

// The cached handle wins for as long as it resolves. m_Viewport is looked at only while m_ViewRect
// is empty, and without a viewport this object's own rectangle serves as the view.
engine::RectTransform* CustomScrollRect::viewRect() const {
    if (!m_ViewRect.Get()) m_ViewRect = m_Viewport.Get() ? m_Viewport.Get() : rectTransform();
    return m_ViewRect.Get();
}

// Both boxes are in the view's local space, so they can be compared and subtracted directly. The
// view box has to be set first because AdjustBounds pads the content against it. The offsets,
// normalised positions and scrolling-needed checks read these stored boxes, so this must run again
// after the content or view moves or changes size.
void CustomScrollRect::UpdateBounds() {
    const engine::RectTransform* view = viewRect();
    if (view) {
        const engine::Rect r = view->rect();
        m_ViewBounds = Bounds{engine::Vector2(r.xMin(), r.yMin()), engine::Vector2(r.xMax(), r.yMax())};
    } else {
        m_ViewBounds = Bounds{};
    }
    m_ContentBounds = GetBounds();
    if (const engine::RectTransform* c = m_Content.Get()) AdjustBounds(m_ViewBounds, c->pivot(), m_ContentBounds);
}

CustomScrollRect::Bounds CustomScrollRect::GetBounds() {
    const engine::RectTransform* c = m_Content.Get();
    const engine::RectTransform* view = viewRect();
    if (!c || !view) return Bounds{};
    c->GetWorldCorners(m_Corners);
    const float inf = std::numeric_limits<float>::infinity();
    // Starting inside out lets the first corner set both ends. Taking the extremes of all four
    // corners gives an upright box even when the content is rotated or scaled against the view.
    Bounds b{engine::Vector2(inf, inf), engine::Vector2(-inf, -inf)};
    for (const engine::Vector3& w : m_Corners) {
        const engine::Vector3 p = view->InverseTransformPoint(w);
        b.min = engine::Vector2::Min(b.min, engine::Vector2(p.x, p.y));
        b.max = engine::Vector2::Max(b.max, engine::Vector2(p.x, p.y));
    }
    return b;
}

void CustomScrollRect::AdjustBounds(const Bounds& view, engine::Vector2 contentPivot, Bounds& content) {
    // Content smaller than the view counts as the view's size, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = AxisOf(view.size(), axis) - AxisOf(content.size(), axis);
        if (excess <= 0.0f) continue;
        // The pivot decides which side takes the padding. With a view of 0..100 and content of
        // 0..40, the excess is 60: pivot 0 gives centre 20 + 30 = 50 and the box 0..100, while
        // pivot 1 gives centre -10 and the box -60..40, which keeps the upper edge in place.
        const float centre = (AxisOf(content.min, axis) + AxisOf(content.max, axis)) * 0.5f - excess * (AxisOf(contentPivot, axis) - 0.5f);
        const float half = AxisOf(view.size(), axis) * 0.5f;
        AxisOf(content.min, axis) = centre - half;
        AxisOf(content.max, axis) = centre + half;
    }
}

// Gives the correction that would bring the content back to the edge after a move by delta, or
// zero while the view stays covered. With a view of 0..100 and content of 0..300, a delta of 20
// leaves a gap at the low side and yields -20. AdjustBounds has made the content at least as large
// as the view, so an axis cannot have a gap at both ends.
engine::Vector2 CustomScrollRect::CalculateOffset(engine::Vector2 delta) const {
    engine::Vector2 offset;
    if (m_MovementType == MovementType::Unrestricted) return offset;
    const engine::Vector2 lo = m_ContentBounds.min + delta;
    const engine::Vector2 hi = m_ContentBounds.max + delta;
    if (m_Horizontal) {
        if (lo.x > m_ViewBounds.min.x) offset.x = m_ViewBounds.min.x - lo.x;
        else if (hi.x < m_ViewBounds.max.x) offset.x = m_ViewBounds.max.x - hi.x;
    }
    if (m_Vertical) {
        if (hi.y < m_ViewBounds.max.y) offset.y = m_ViewBounds.max.y - hi.y;
        else if (lo.y > m_ViewBounds.min.y) offset.y = m_ViewBounds.min.y - lo.y;
    }
    return offset;
}

// ---- Normalised position

float CustomScrollRect::NormalizedPosition(int axis) const {
    // 0 means the low edges of content and view meet, 1 that the high edges do. A view of 0..100
    // over content of -50..250 gives 50 / 200 = 0.25. The stored bounds are used as they are, so
    // they must be current.
    const float contentSize = AxisOf(m_ContentBounds.size(), axis);
    const float viewSize = AxisOf(m_ViewBounds.size(), axis);
    const float viewMin = AxisOf(m_ViewBounds.min, axis), contentMin = AxisOf(m_ContentBounds.min, axis);
    // With nothing hidden the division below would be by zero or a negative number, so the answer
    // is just one end or the other.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float CustomScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    return NormalizedPosition(0);
}

float CustomScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    return NormalizedPosition(1);
}

engine::Vector2 CustomScrollRect::normalizedPosition() {
    return engine::Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition());
}

void CustomScrollRect::SetNormalizedPosition(engine::Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// The inverse of NormalizedPosition: it finds where the content's low edge must lie and shifts the
// content by the difference. The value is not clamped, so one outside 0..1 places the content past
// its edge.
void CustomScrollRect::SetNormalizedPosition(float value, int axis) {
    engine::RectTransform* c = m_Content.Get();
    if (!c || (axis != 0 && axis != 1)) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hidden = AxisOf(m_ContentBounds.size(), axis) - AxisOf(m_ViewBounds.size(), axis);
    // For a view of 0..100, content 300 long and value 0.25, 200 units are hidden and the low edge
    // belongs at 0 - 50 = -50.
    const float contentMin = AxisOf(m_ViewBounds.min, axis) - value * hidden;
    engine::Vector3 local = c->localPosition();
    const float current = axis == 0 ? local.x : local.y;
    const float wanted = current + contentMin - AxisOf(m_ContentBounds.min, axis);
    // This return comes before the velocity is cleared, so a request for the current position does
    // not stop a running glide.
    if (std::abs(wanted - current) <= 0.01f) return;
    (axis == 0 ? local.x : local.y) = wanted;
    c->SetLocalPosition(local);
    // Only this axis stops; a glide along the other one keeps its speed.
    AxisOf(m_Velocity, axis) = 0.0f;
    UpdateBounds();
}

// ---- Scrollbars

bool CustomScrollRect::hScrollingNeeded() const { return m_ContentBounds.size().x > m_ViewBounds.size().x + 0.01f; }
// The 0.01 margin absorbs rounding, so content that AdjustBounds padded to exactly the view's size
// does not ask for a bar.
bool CustomScrollRect::vScrollingNeeded() const { return m_ContentBounds.size().y > m_ViewBounds.size().y + 0.01f; }

void CustomScrollRect::UpdateScrollbars(engine::Vector2 offset) {
    for (int axis = 0; axis < 2; ++axis) {
        engine::Scrollbar* bar = axis == 0 ? m_HorizontalScrollbar.Get() : m_VerticalScrollbar.Get();
        if (!bar) continue;
        const float contentSize = AxisOf(m_ContentBounds.size(), axis);
        const float viewSize = AxisOf(m_ViewBounds.size(), axis);
        // The handle shows the visible share and shrinks as the content is pulled past an edge:
        // view 100 over content 400 gives 0.25, and an overshoot of 20 gives 80 / 400 = 0.2. Empty
        // content gets a full handle instead of a division by zero.
        bar->SetSize(contentSize > 0.0f ? engine::Mathf::Clamp01((viewSize - std::abs(AxisOf(offset, axis))) / contentSize)
                                        : 1.0f);
        // The bar follows the content here, so its listeners are not told of a move that has
        // already happened.
        bar->SetValueWithoutNotify(NormalizedPosition(axis));
    }
}

void CustomScrollRect::UpdatePrevData() {
    m_PrevPosition = m_Content ? m_Content->anchoredPosition() : engine::Vector2();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

void CustomScrollRect::UpdateScrollbarVisibility() {
    const auto apply = [](engine::Scrollbar* bar, ScrollbarVisibility visibility, bool axisEnabled, bool needed) {
        if (!bar) return;
        // A permanent bar follows the axis switch alone, even when everything fits. Both auto-hide
        // modes follow the need alone.
        const bool show = visibility == ScrollbarVisibility::Permanent ? axisEnabled : needed;
        // Switched only on a change.
        if (bar->gameObject()->activeSelf() != show) bar->gameObject()->SetActive(show);
    };
    apply(m_HorizontalScrollbar.Get(), m_HorizontalScrollbarVisibility, m_Horizontal, hScrollingNeeded());
    apply(m_VerticalScrollbar.Get(), m_VerticalScrollbarVisibility, m_Vertical, vScrollingNeeded());
}

// ---- Layout

void CustomScrollRect::Rebuild(engine::CanvasUpdate executing) {
    // The cached flags and bar sizes must be ready before the layout callbacks read them. The
    // bounds and bars wait for PostLayout, when the sizes have been settled.
    if (executing == engine::CanvasUpdate::Prelayout) UpdateCachedData();
    if (executing == engine::CanvasUpdate::PostLayout) {
        UpdateBounds();
        UpdateScrollbars(engine::Vector2());
        UpdatePrevData();
        m_HasRebuiltLayout = true;
    }
}

void CustomScrollRect::UpdateCachedData() {
    const engine::Transform* self = Component::transform();
    engine::Scrollbar* hBar = m_HorizontalScrollbar.Get();
    engine::Scrollbar* vBar = m_VerticalScrollbar.Get();
    m_HorizontalScrollbarRect = hBar ? hBar->GetComponent<engine::RectTransform>() : nullptr;
    m_VerticalScrollbarRect = vBar ? vBar->GetComponent<engine::RectTransform>() : nullptr;
    const engine::RectTransform* view = viewRect();
    // Expanding stretches the viewport and bars by anchors relative to their parent, which only
    // fits this object's area when they are its direct children. A missing bar counts as a child,
    // so a view with a single bar can still expand.
    const bool viewIsChild = view && view->parent() == self;
    const bool hIsChild = !m_HorizontalScrollbarRect.Get() || m_HorizontalScrollbarRect->parent() == self;
    const bool vIsChild = !m_VerticalScrollbarRect.Get() || m_VerticalScrollbarRect->parent() == self;
    const bool allAreChildren = viewIsChild && hIsChild && vIsChild;
    m_HSliderExpand = allAreChildren && m_HorizontalScrollbarRect.Get() &&
                      m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_VSliderExpand = allAreChildren && m_VerticalScrollbarRect.Get() &&
                      m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_HSliderHeight = m_HorizontalScrollbarRect.Get() ? m_HorizontalScrollbarRect->rect().height : 0.0f;
    m_VSliderWidth = m_VerticalScrollbarRect.Get() ? m_VerticalScrollbarRect->rect().width : 0.0f;
}

void CustomScrollRect::SetLayoutHorizontal() {
    // Cleared before the early return, so that rectangles driven by an earlier pass are released
    // once expansion is turned off. UpdateScrollbarLayout adds the bars to the same tracker later,
    // in the vertical pass.
    m_Tracker.Clear();
    engine::RectTransform* view = viewRect();
    if (!view || !(m_HSliderExpand || m_VSliderExpand)) return;
    using P = engine::DrivenTransformProperties;
    m_Tracker.Add(this, view, P::Anchors | P::SizeDelta | P::AnchoredPosition);
    // Full size first, to see whether the bars are needed at all.
    view->SetAnchorMin(engine::Vector2(0, 0));
    view->SetAnchorMax(engine::Vector2(1, 1));
    view->SetSizeDelta(engine::Vector2());
    view->SetAnchoredPosition(engine::Vector2());
    engine::RectTransform* c = m_Content.Get();
    if (c) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    UpdateBounds();
    if (m_VSliderExpand && vScrollingNeeded()) {
        // With the anchors stretched, a negative size delta is the width given up: a bar of 20
        // with spacing 3 gives -23. The content is then laid out again, since a narrower view can
        // change its height.
        view->SetSizeDelta(engine::Vector2(-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->sizeDelta().y));
        if (c) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(c);
        UpdateBounds();
    }
    // Tested after the vertical bar has taken its width, because that can create the need: content
    // 95 wide fits a view of 100 but not the 90 left beside a bar of 10.
    if (m_HSliderExpand && hScrollingNeeded()) {
        view->SetSizeDelta(engine::Vector2(view->sizeDelta().x, -(m_HSliderHeight + m_HorizontalScrollbarSpacing)));
        UpdateBounds();
    }
    // The lowered viewport can need the vertical bar after all.
    if (m_VSliderExpand && vScrollingNeeded() && view->sizeDelta().x == 0.0f && view->sizeDelta().y < 0.0f)
        view->SetSizeDelta(engine::Vector2(-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->sizeDelta().y));
}

// Relies on SetLayoutHorizontal having run first, since the bars' lengths follow from the bounds
// it measured.
void CustomScrollRect::SetLayoutVertical() {
    UpdateScrollbarLayout();
    UpdateBounds();
}

void CustomScrollRect::UpdateScrollbarLayout() {
    using P = engine::DrivenTransformProperties;
    if (m_VSliderExpand) {
        if (engine::RectTransform* h = m_HorizontalScrollbarRect.Get()) {
            // Only the properties along the bar's length are driven; its thickness and its place
            // across the view stay as they were set up.
            m_Tracker.Add(this, h, P::AnchorMinX | P::AnchorMaxX | P::SizeDeltaX | P::AnchoredPositionX);
            h->SetAnchorMin(engine::Vector2(0, h->anchorMin().y));
            h->SetAnchorMax(engine::Vector2(1, h->anchorMax().y));
            h->SetAnchoredPosition(engine::Vector2(0, h->anchoredPosition().y));
            // Each bar gives up room for the other only while that other one is needed, so they do
            // not overlap in the corner and a lone bar runs the full length.
            const float x = vScrollingNeeded() ? -(m_VSliderWidth + m_VerticalScrollbarSpacing) : 0.0f;
            h->SetSizeDelta(engine::Vector2(x, h->sizeDelta().y));
        }
    }
    if (m_HSliderExpand) {
        if (engine::RectTransform* v = m_VerticalScrollbarRect.Get()) {
            m_Tracker.Add(this, v, P::AnchorMinY | P::AnchorMaxY | P::SizeDeltaY | P::AnchoredPositionY);
            v->SetAnchorMin(engine::Vector2(v->anchorMin().x, 0));
            v->SetAnchorMax(engine::Vector2(v->anchorMax().x, 1));
            v->SetAnchoredPosition(engine::Vector2(v->anchoredPosition().x, 0));
            const float y = hScrollingNeeded() ? -(m_HSliderHeight + m_HorizontalScrollbarSpacing) : 0.0f;
            v->SetSizeDelta(engine::Vector2(v->sizeDelta().x, y));
        }
    }
}

} // namespace vurn
