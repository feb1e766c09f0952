// ScrollRect: bounds in the view's space, drags with rubber banding, the
// per-frame glide and spring back, normalised positions and scrollbars.
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/content/Json.h"
#include "engine/math/Mathf.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// Scrolls content inside a view by measuring both in the view's space and writing the content's
// anchored position. Drags, the wheel and scrollbar events move the content at once; LateUpdate
// adds the spring or glide, measures the drag's velocity, and reports changes to the scrollbars
// and listeners. CalculateOffset reads the cached m_viewBounds and m_contentBounds, so
// UpdateBounds has to run before it. Scrollbars are updated without notification, which keeps the
// two directions from feeding each other.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
// Takes const vectors and temporaries such as size(), which cannot bind to the reference overload.
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

void ScrollRect::DescribeFields(FieldList<ScrollRect>& f) {
    f.Add("content", &ScrollRect::m_content);
    f.Add("horizontal", &ScrollRect::horizontal);
    f.Add("vertical", &ScrollRect::vertical);
    f.Add("movementType", &ScrollRect::movementType);
    f.Add("elasticity", &ScrollRect::elasticity);
    f.Add("inertia", &ScrollRect::inertia);
    f.Add("decelerationRate", &ScrollRect::decelerationRate);
    f.Add("scrollSensitivity", &ScrollRect::scrollSensitivity);
    f.Add("viewport", &ScrollRect::m_viewport);
    f.Add("horizontalScrollbar", &ScrollRect::m_horizontalScrollbar);
    f.Add("verticalScrollbar", &ScrollRect::m_verticalScrollbar);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return rectTransform();
}

// Without content the view counts as inactive, so handlers that pass this check may dereference
// m_content.
bool ScrollRect::IsActive() const { return UIBehaviour::IsActive() && m_content; }

// Drops the old bar's subscription before making a new one, so a replaced bar no longer moves the
// content. While disabled the bar is only stored; OnEnable calls this again to subscribe.
void ScrollRect::SetHorizontalScrollbar(Scrollbar* value) {
    m_horizontalScrollbar = value;
    m_hasPrevData = false;  // the bar is brought up to date next frame
    m_horizontalListener.Reset();
    if (value && isActiveAndEnabled())
        m_horizontalListener = value->onValueChanged.SubscribeScoped([this](float v) { SetNormalizedPosition(v, 0); });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* value) {
    m_verticalScrollbar = value;
    m_hasPrevData = false;
    m_verticalListener.Reset();
    if (value && isActiveAndEnabled())
        m_verticalListener = value->onValueChanged.SubscribeScoped([this](float v) { SetNormalizedPosition(v, 1); });
}

void ScrollRect::OnEnable() {
    SetHorizontalScrollbar(m_horizontalScrollbar.Get());
    SetVerticalScrollbar(m_verticalScrollbar.Get());
}

void ScrollRect::OnDisable() {
    m_horizontalListener.Reset();
    m_verticalListener.Reset();
    // Ends the drag here as well, so a view disabled in mid-drag does not come back still dragging
    // or gliding.
    m_dragging = false;
    m_velocity = Vector2();
}

void ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
    const RectTransform* vr = viewRect();
    if (!vr) {
        view = content = Bounds{};
        return;
    }
    const Rect r = vr->rect();
    view = Bounds{Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMax())};
    const RectTransform* c = m_content.Get();
    if (!c) {
        content = Bounds{};
        return;
    }
    // Corners go through world space into the view's space, so the content's own scale and
    // rotation count; the result is the axis-aligned box around them.
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const float inf = std::numeric_limits<float>::infinity();
    // An inside-out infinite box, so the first corner replaces both ends.
    content = Bounds{Vector2(inf, inf), Vector2(-inf, -inf)};
    for (const Vector3& w : corners) {
        const Vector3 p = vr->InverseTransformPoint(w);
        content.min = Vector2::Min(content.min, Vector2(p.x, p.y));
        content.max = Vector2::Max(content.max, Vector2(p.x, p.y));
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Vector2 pivot = c->pivot();
    // View 100 wide, content 60, pivot 0.5: the excess of 40 is split into 20 on each side. With
    // pivot 0 all 40 go to the max side.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(view.size(), axis) - At(content.size(), axis);
        if (excess <= 0.0f) continue;
        At(content.min, axis) -= excess * At(pivot, axis);
        At(content.max, axis) += excess * (1.0f - At(pivot, axis));
    }
}

// With the view at 0..100, content at 20..220 leaves a gap at the low end and gives -20; content
// at -150..50 leaves one at the high end and gives 50. An axis that is switched off stays 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float lo = At(m_contentBounds.min, axis) + At(delta, axis);
        const float hi = At(m_contentBounds.max, axis) + At(delta, axis);
        const float minOffset = At(m_viewBounds.min, axis) - lo;
        const float maxOffset = At(m_viewBounds.max, axis) - hi;
        // One end at most can need correcting, because ComputeBounds makes the content at least as
        // large as the view. The tolerance keeps rounding errors from counting as a gap.
        if (minOffset < -0.001f) At(offset, axis) = minOffset;
        else if (maxOffset > 0.001f) At(offset, axis) = maxOffset;
    }
    return offset;
}

// Gives how far the content shows past its end for a given pull. In a view of 100, a pull of 100
// gives s = 0.55 and a result of about 35.5; longer pulls approach the view size without reaching
// it. The sign follows the pull.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float s = std::abs(overStretching) * 0.55f / viewSize;
    return (1.0f - 1.0f / (s + 1.0f)) * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

// An axis that is switched off keeps its present position whatever the caller passes. The cached
// bounds are refreshed after a move, so later reads in the same frame see it.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = m_content.Get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing already stops a glide, before it is known whether a drag will follow.
    m_velocity = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
    UpdateBounds();
    m_pointerStartLocalCursor = Vector2();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                             eventData.pressEventCamera(), m_pointerStartLocalCursor);
    // OnDrag works from this position and the start cursor rather than adding up steps, so rubber
    // banding does not accumulate from event to event.
    m_contentStartPosition = m_content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    UpdateBounds();
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocalCursor);
    // Past an end the content follows less and less (elastic) or not at all (clamped).
    const Vector2 offset = CalculateOffset(position - m_content->anchoredPosition());
    // The full correction puts the content exactly at its end; the elastic case then gives part of
    // it back. Pulled 100 past the low end in a view of 100, the offset is -100 and about 35.5 of
    // overshoot remains.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // IsActive is not asked, so a drag also ends when the content has gone in the meantime.
    if (eventData.button != PointerEventData::InputButton::Left) return;
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive()) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel down (negative) shows what lies below: the content moves up.
    delta.y = -delta.y;
    // A single-axis view takes the other axis's wheel as its own.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    if (eventData.IsScrolling()) {
        Vector2 position = m_content->anchoredPosition() + delta * scrollSensitivity;
        // Only clamped movement is corrected here; an elastic overshoot is left for the spring in
        // LateUpdate.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - m_content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    // A zero delta asks how far the content is past an end right now.
    Vector2 offset = CalculateOffset(Vector2());
    // The spring and glide wait while the pointer holds the content, and a frame without elapsed
    // time is skipped.
    if (dt > 0.0f && !m_dragging && (offset != Vector2() || m_velocity != Vector2())) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(m_velocity, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                // A critically damped spring back over `elasticity` seconds.
                const float from = At(position, axis);
                // Each axis is damped by itself, carried in x with y left at 0, because one axis
                // may spring while the other glides.
                Vector2 now(from, 0.0f);
                Vector2 speed(v, 0.0f);
                now = Vector2::SmoothDamp(now, Vector2(from + At(offset, axis), 0.0f), speed, elasticity,
                                          std::numeric_limits<float>::infinity(), dt);
                At(position, axis) = now.x;
                // Speeds below 1 are cut to zero, since the decay alone would never quite end the
                // movement.
                v = std::abs(speed.x) < 1.0f ? 0.0f : speed.x;
            } else if (inertia) {
                // Raising to the power dt makes the decay independent of the frame rate: at 0.135
                // a speed of 100 falls to 13.5 after one second, whether in one frame or sixty.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1.0f) v = 0.0f;
                At(position, axis) += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The glide may have carried the content past an end, so the new position is corrected
            // before it is applied.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && inertia && dt > 0.0f) {
        // Must run before UpdatePrevData overwrites m_prevPosition with the current position.
        const Vector2 newVelocity = (c->anchoredPosition() - m_prevPosition) / dt;
        // Blends towards the latest speed, by a fifth in a 0.02 second frame, so one jerky frame
        // does not decide the glide after release.
        m_velocity = Vector2::Lerp(m_velocity, newVelocity, dt * 10.0f);
    }
    // A view at rest raises nothing; clearing m_hasPrevData forces one update even without
    // movement.
    if (!m_hasPrevData || m_viewBounds != m_prevViewBounds || m_contentBounds != m_prevContentBounds ||
        c->anchoredPosition() != m_prevPosition) {
        UpdateScrollbars(offset);
        onValueChanged.Raise(normalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    m_prevPosition = m_content ? m_content->anchoredPosition() : Vector2();
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    m_hasPrevData = true;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = axis == 0 ? m_horizontalScrollbar.Get() : m_verticalScrollbar.Get();
        if (!bar) continue;
        const float contentSize = At(m_contentBounds.size(), axis);
        const float viewSize = At(m_viewBounds.size(), axis);
        // A view of 100 on content of 400 gives a handle of 0.25; pulled 20 past an end it shrinks
        // to 80 / 400 = 0.2. Empty content fills the track.
        bar->SetSize(contentSize > 0.0f ? Mathf::Clamp01((viewSize - std::abs(At(offset, axis))) / contentSize) : 1.0f);
        // With notification the bar's listener would call SetNormalizedPosition, which can move
        // the content again and stop its glide.
        bar->SetValueWithoutNotify(NormalizedPosition(axis));
    }
}

// Measures afresh instead of using the cached bounds, so a caller between frames gets the current
// position.
float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view;
    Bounds content;
    ComputeBounds(view, content);
    const float contentSize = At(content.size(), axis);
    const float viewSize = At(view.size(), axis);
    const float contentMin = At(content.min, axis);
    const float viewMin = At(view.min, axis);
    // With nothing hidden the division below would be by about zero, so the result is one of the
    // two ends.
    if (contentSize <= viewSize + 0.001f) return viewMin > contentMin ? 1.0f : 0.0f;
    // View 0..100 and content -75..225: 75 of the 200 hidden units lie below the view, giving
    // 0.375.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// The inverse of NormalizedPosition. With view 0..100 and content -75..225, a value of 0.5 wants
// the content's min at -100 and so moves it by -25. The axis switches are not consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = m_content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = At(m_contentBounds.size(), axis) - At(m_viewBounds.size(), axis);
    const float targetMin = At(m_viewBounds.min, axis) - value * hidden;
    const float move = targetMin - At(m_contentBounds.min, axis);
    // A tiny move is dropped before the velocity is touched, so setting the present position
    // leaves a glide running.
    if (std::abs(move) <= 0.01f) return;
    Vector2 position = c->anchoredPosition();
    At(position, axis) += move;
    c->SetAnchoredPosition(position);
    // Stops this axis, or the old glide would carry the content away from the position just set.
    At(m_velocity, axis) = 0.0f;
    UpdateBounds();
}

} // namespace engine
