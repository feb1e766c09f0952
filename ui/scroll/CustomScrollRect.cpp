// CustomScrollRect: pointer and wheel input, drag routing, press tracking, the
// exact glide and snapping, and the per-frame motion.
#include "ui/scroll/CustomScrollRect.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathUtils.h"
#include "core/platform/TouchUtils.h"
#include "core/time/Time.h"
#include "engine/content/Json.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace vurn {

namespace {
float& At(engine::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const engine::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
bool IsPrimary(const engine::PointerEventData& data) {
    return data.button == engine::PointerEventData::InputButton::Left;
}
// Changes smaller than this count as none.
constexpr float kSqrEpsilon = 1e-10f;

// One critically damped step towards target; stops on the target rather than pass it.
float SmoothDampStep(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor on smoothTime avoids a division by zero when the elasticity is 0.
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    // Continuing with current 0, target 100 and speed 0: change is -100 and t is -40, so the new
    // speed is 800 * 0.670 = 536 and the result is 100 - 140 * 0.670 = 6.2.
    const float t = (speed + omega * change) * dt;
    speed = (speed - omega * t) * e;
    float result = target + (change + t) * e;
    // Both sides are equal when the step has crossed the target from either direction. Clearing
    // the speed there stops it from carrying the value past on the next step.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}
} // namespace

// Lists the settings only; velocity, drag state and bounds are worked out at run time.
void CustomScrollRect::DescribeFields(engine::FieldList<CustomScrollRect>& f) {
    f.Add("m_Content", &CustomScrollRect::m_Content);
    f.Add("m_Horizontal", &CustomScrollRect::m_Horizontal);
    f.Add("m_Vertical", &CustomScrollRect::m_Vertical);
    f.Add("m_MovementType", &CustomScrollRect::m_MovementType);
    f.Add("m_Elasticity", &CustomScrollRect::m_Elasticity);
    f.Add("m_Inertia", &CustomScrollRect::m_Inertia);
    f.Add("m_DecelerationRate", &CustomScrollRect::m_DecelerationRate);
    f.Add("m_ScrollSensitivity", &CustomScrollRect::m_ScrollSensitivity);
    f.Add("m_Viewport", &CustomScrollRect::m_Viewport);
    f.Add("m_SnapToClosest", &CustomScrollRect::m_SnapToClosest);
    f.Add("m_HorizontalScrollbar", &CustomScrollRect::m_HorizontalScrollbar);
    f.Add("m_VerticalScrollbar", &CustomScrollRect::m_VerticalScrollbar);
    f.Add("m_HorizontalScrollbarVisibility", &CustomScrollRect::m_HorizontalScrollbarVisibility);
    f.Add("m_VerticalScrollbarVisibility", &CustomScrollRect::m_VerticalScrollbarVisibility);
    f.Add("m_HorizontalScrollbarSpacing", &CustomScrollRect::m_HorizontalScrollbarSpacing);
    f.Add("m_VerticalScrollbarSpacing", &CustomScrollRect::m_VerticalScrollbarSpacing);
}

// Requiring content here is what lets the drag and wheel handlers use m_Content without a test of
// its own after checking IsActive.
bool CustomScrollRect::IsActive() const { return UIBehaviour::IsActive() && m_Content; }

// ---- Glide law and snapping

float CustomScrollRect::GlideTravelPerVelocity() const { return -1.0f / std::log(m_DecelerationRate); }

// Moves nothing itself: it sets the speed whose whole glide ends at the wanted position, and
// StepMotion then carries it out. That needs m_Inertia, because StepMotion clears the speed
// without it.
void CustomScrollRect::SnapToPosition(int axis, float preferredLandingPosition) {
    const engine::RectTransform* c = m_Content.Get();
    if (!c || (axis != 0 && axis != 1)) return;
    // The logarithm is usable only for a rate strictly between 0 and 1. Written as a negated test,
    // it also turns away NaN.
    if (!(m_DecelerationRate > 0.0f && m_DecelerationRate < 1.0f)) return;
    // A speed v that decays as v * rate^t travels -v / ln(rate) in total, so b is the distance
    // covered per unit of speed. A rate of 0.5 gives b = 1.44, and a speed of 100 then travels
    // about 144 units.
    const float b = GlideTravelPerVelocity();
    At(m_Velocity, axis) = (preferredLandingPosition - At(c->anchoredPosition(), axis)) / b;
}

// Predicts where the present glide would end, picks a slot there and rewrites the speed to end
// exactly on it. Slots are the multiples of the spacing in anchored position, and an axis whose
// spacing is not positive is left alone.
void CustomScrollRect::DoSnapToClosest() {
    const engine::RectTransform* c = m_Content.Get();
    if (!c || !(m_DecelerationRate > 0.0f && m_DecelerationRate < 1.0f)) return;
    const float b = GlideTravelPerVelocity();
    const engine::Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float s = At(m_SnapToClosest, axis);
        if (!(s > 0.0f)) continue;
        const float here = At(position, axis);
        // Travel below a tenth of a slot is left as it is and rounds to the nearest slot, so a
        // still finger does not change slots.
        float travel = b * At(m_Velocity, axis);
        // A weak flick still reaches the neighbouring slot.
        if (s * 0.1f < std::abs(travel) && std::abs(travel) < s * 0.8f) travel = std::copysign(s * 0.8f, travel);
        // With spacing 100, position 120, speed 40 and b = 0.5, the travel of 20 is raised to 80.
        // The landing of 200 is slot 2, and the new speed is (200 - 120) / 0.5 = 160. Without the
        // raise, 140 would round back to slot 1.
        const float n = MathUtils::Round((here + travel) / s);
        At(m_Velocity, axis) = (s * n - here) / b;
    }
}

// ---- Pointer input

template <class Handler>
void CustomScrollRect::ForwardToParent(engine::PointerEventData& data,
                                       void (*functor)(Handler&, engine::BaseEventData&)) {
    // The search starts at the parent, so this view does not receive its own forwarded event
    // again.
    const engine::Transform* parent = Component::transform()->parent();
    if (parent) engine::ExecuteEvents::ExecuteHierarchy<Handler>(parent->gameObject(), data, functor);
}

void CustomScrollRect::OnInitializePotentialDrag(engine::PointerEventData& data) {
    if (!IsPrimary(data) || !IsActive()) return;
    // A touch stops the glide; the press is watched until its pointer is released.
    m_Velocity = engine::Vector2();
    // The id leaves this list when this view takes the drag, or in ReleaseCheck once the pointer
    // is up.
    m_pottentialDragPointers.push_back(data.pointerId);
    // It is not yet known who will take the drag, so the parents are told of the press as well.
    ForwardToParent(data, engine::ExecuteEvents::initializePotentialDrag);
}

void CustomScrollRect::OnBeginDrag(engine::PointerEventData& data) {
    if (!IsPrimary(data) || !IsActive()) return;
    const engine::Vector2 d = data.delta;
    // A drag goes to the parent when it runs mainly along an axis this view does not scroll. In a
    // vertical-only view a delta of (8, 3) is passed on and (3, 8) is kept. Equal amounts meet
    // neither strict test and stay here.
    const bool route = (!m_Horizontal && std::abs(d.x) > std::abs(d.y)) || (!m_Vertical && std::abs(d.x) < std::abs(d.y));
    if (route) {
        // The pointer stays in the press list, so its release still snaps this view.
        m_routeToParent = true;
        ForwardToParent(data, engine::ExecuteEvents::beginDragHandler);
        return;
    }
    m_routeToParent = false;
    // From here OnEndDrag does the snapping, so the pointer is taken off the list that makes
    // ReleaseCheck snap.
    const auto it = std::find(m_pottentialDragPointers.begin(), m_pottentialDragPointers.end(), data.pointerId);
    if (it != m_pottentialDragPointers.end()) m_pottentialDragPointers.erase(it);
    UpdateBounds();
    m_PointerStartLocalCursor = engine::Vector2();
    // When the conversion fails the start stays (0, 0).
    (void)engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position,
                                                                           data.pressEventCamera(), m_PointerStartLocalCursor);
    m_PointerPrevLocalCursor = m_PointerStartLocalCursor;
    m_TotalDragDistance = engine::Vector2();
    // OnDrag places the content from this position and the starting cursor, not from the last
    // event, so rounding does not build up over a long drag.
    m_ContentStartPosition = m_Content->anchoredPosition();
    m_Dragging = true;
}

void CustomScrollRect::OnDrag(engine::PointerEventData& data) {
    // Tested before anything else, so a drag that was routed at its start stays with the parent
    // until it ends.
    if (m_routeToParent) {
        ForwardToParent(data, engine::ExecuteEvents::dragHandler);
        return;
    }
    if (!IsPrimary(data) || !IsActive()) return;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position,
                                                                          data.pressEventCamera(), local))
        return;
    UpdateBounds();
    // This adds up path length per axis, not displacement: 10 units right and 10 back count as 20,
    // though the content is back where it began.
    m_TotalDragDistance += engine::Vector2(std::abs(m_PointerPrevLocalCursor.x - local.x),
                                           std::abs(m_PointerPrevLocalCursor.y - local.y));
    m_PointerPrevLocalCursor = local;
    engine::Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
    // The offset is the correction that brings the content back within its limits. It is measured
    // from the present position because the bounds describe the content where it now stands.
    const engine::Vector2 offset = CalculateOffset(position - m_Content->anchoredPosition());
    position += offset;
    if (m_MovementType == MovementType::Elastic) {
        // The position is at the limit by now, and subtracting the damped offset lets it pass by a
        // reduced amount. In a view of 100, a pull of 50 past the limit has offset -50 and ends
        // about 21.6 past it.
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0.0f) At(position, axis) -= RubberDelta(At(offset, axis), At(m_ViewBounds.size(), axis));
    }
    SetContentAnchoredPosition(position);
}

void CustomScrollRect::OnEndDrag(engine::PointerEventData& data) {
    // Activity is not checked here, so the drag flags are cleared even if the view became inactive
    // during the drag.
    if (!IsPrimary(data)) return;
    // Must come before the flag is cleared, or the parent that received the start of the drag
    // would not hear of its end.
    if (m_routeToParent) ForwardToParent(data, engine::ExecuteEvents::endDragHandler);
    m_routeToParent = false;
    m_Dragging = false;
    DoSnapToClosest();
}

void CustomScrollRect::OnScroll(engine::PointerEventData& data) {
    if (!IsActive()) return;
    // A wheel event can arrive before the first layout pass, and the bounds are taken from
    // laid-out rects.
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // The wheel's y runs opposite to the direction in which the content is moved, hence the sign.
    engine::Vector2 delta(data.scrollDelta.x, -data.scrollDelta.y);
    // A single-axis view takes the other axis's wheel as its own.
    if (m_Vertical && !m_Horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    const engine::Vector2 here = m_Content->anchoredPosition();
    const bool snapping = std::abs(m_SnapToClosest.x) > 0.001f || std::abs(m_SnapToClosest.y) > 0.001f;
    const bool rateSnaps = m_DecelerationRate > 0.0f && m_DecelerationRate < 1.0f;
    // Slot stepping works through the glide, so it needs inertia and a usable rate. Otherwise the
    // content is moved directly.
    if (!snapping || !m_Inertia || !rateSnaps) {
        engine::Vector2 position = here + delta * m_ScrollSensitivity;
        // Only a clamped view is corrected at once; an elastic one may pass its limit here and is
        // drawn back by StepMotion.
        if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - here);
        SetContentAnchoredPosition(position);
    } else {
        // Each notch moves the glide's landing slot one slot on; the sensitivity plays no part.
        const float b = GlideTravelPerVelocity();
        for (int axis = 0; axis < 2; ++axis) {
            const float s = At(m_SnapToClosest, axis);
            if (!(s > 0.0f)) continue;
            const float c = At(here, axis);
            // Counting from the slot the glide is heading for, not from the present position, lets
            // quick notches add up. At rest at 0 with spacing 100 and b = 0.5, one positive notch
            // sets a speed of 200, landing on 100. A second before the content has moved sets 400,
            // landing on 200.
            const float n = MathUtils::Round((c + b * At(m_Velocity, axis)) / s);
            const float step = At(delta, axis) < 0.0f ? -1.0f : 1.0f;
            At(m_Velocity, axis) = (s * (n + step) - c) / b;
        }
    }
    UpdateBounds();
}

void CustomScrollRect::SetContentAnchoredPosition(engine::Vector2 position) {
    engine::RectTransform* c = m_Content.Get();
    if (!c) return;
    const engine::Vector2 now = c->anchoredPosition();
    // An axis that does not scroll keeps its present value, whatever the caller asked for.
    if (!m_Horizontal) position.x = now.x;
    if (!m_Vertical) position.y = now.y;
    // The limit is a squared length, so moves shorter than 0.00001 units are dropped and the
    // bounds are not recalculated for them.
    if ((position - now).sqrMagnitude() >= kSqrEpsilon) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float CustomScrollRect::RubberDelta(float overStretching, float viewSize) {
    // A view without size would divide by zero. Otherwise the result grows ever more slowly and
    // stays below viewSize: for a view of 100, a stretch of 50 gives 21.6 and one of 1000 gives
    // 84.6.
    if (viewSize == 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// ---- Per-frame motion

void CustomScrollRect::ReleaseCheck() {
    // Without this return the snap below would run on every frame with no pointer pressed, instead
    // of once when the last one is released.
    if (m_pottentialDragPointers.empty()) return;
    for (size_t i = 0; i < m_pottentialDragPointers.size();) {
        // After an erase the next id moves into place i, so i advances only when an entry is kept.
        if (!TouchUtils::IsPointerDown(m_pottentialDragPointers[i]))
            m_pottentialDragPointers.erase(m_pottentialDragPointers.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // A tap leaves the view resting on the nearest slot.
    if (m_pottentialDragPointers.empty()) DoSnapToClosest();
}

// Each axis either springs back, glides or stops. The content is used without a test because
// LateUpdate has already checked it.
void CustomScrollRect::StepMotion(engine::Vector2 offset, float dt) {
    engine::RectTransform* c = m_Content.Get();
    const engine::Vector2 anchored = c->anchoredPosition();
    engine::Vector2 position = anchored;
    for (int axis = 0; axis < 2; ++axis) {
        float& v = At(m_Velocity, axis);
        // Out of bounds the spring takes over from the glide. Both use the same speed, so a glide
        // that runs past the limit carries its momentum into the spring.
        if (m_MovementType == MovementType::Elastic && std::abs(At(offset, axis)) > 0.001f) {
            const float from = At(anchored, axis);
            At(position, axis) = SmoothDampStep(from, from + At(offset, axis), v, m_Elasticity, dt);
            if (std::abs(v) < 1.0f) v = 0.0f;
        } else if (m_Inertia) {
            // The decay integrated exactly over the frame, so snapped glides land on their slot.
            float decayed = v;
            At(position, axis) += MathUtils::GetPositionOffsetForTime(dt, m_DecelerationRate, 0.0f, v, decayed);
            // Exponential decay does not reach zero by itself, so a speed below 1 unit a second is
            // cut off to give the glide an end.
            v = std::abs(decayed) < 1.0f ? 0.0f : decayed;
        } else {
            v = 0.0f;
        }
    }
    // Applied to the combined move of both axes, so a clamped view does not show a frame beyond
    // its limit.
    if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - anchored);
    SetContentAnchoredPosition(position);
}

void CustomScrollRect::LateUpdate() {
    engine::RectTransform* c = m_Content.Get();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Unscaled time keeps the view scrolling while game time is paused.
    const float dt = Time::unscaledDeltaTime();
    engine::Vector2 offset = CalculateOffset(engine::Vector2());

    // Runs before the motion test, so the speed set by a snap on release already moves the content
    // in this frame.
    ReleaseCheck();

    // While a drag is on, OnDrag alone places the content; a view at rest and within its limits
    // skips the step.
    if (!m_Dragging && (offset.sqrMagnitude() >= kSqrEpsilon || m_Velocity.sqrMagnitude() >= kSqrEpsilon))
        StepMotion(offset, dt);

    if (m_Dragging && m_Inertia && dt > 0.0f) {
        const engine::Vector2 newVelocity = (c->anchoredPosition() - m_PrevPosition) / dt;
        // The speed follows the finger smoothly so that release starts a glide. With dt 0.02 the
        // blend is 0.2: 10 units moved is a speed of 500, and from rest the stored speed becomes
        // 100. Frames of 0.1 s or longer take the new speed whole.
        m_Velocity += (newVelocity - m_Velocity) * engine::Mathf::Clamp01(10.0f * dt);
    }

    const auto differs = [](const Bounds& a, const Bounds& b) { return a.min != b.min || a.max != b.max; };
    // Listeners are told only when the view, the content bounds or the position differ from the
    // remembered ones. UpdatePrevData comes last, since the drag speed and this test both need the
    // earlier values.
    if (differs(m_ViewBounds, m_PrevViewBounds) || differs(m_ContentBounds, m_PrevContentBounds) ||
        (c->anchoredPosition() - m_PrevPosition).sqrMagnitude() >= kSqrEpsilon) {
        UpdateScrollbars(offset);
        m_OnValueChanged.Raise(normalizedPosition());
        UpdatePrevData();
    }
    UpdateScrollbarVisibility();
}

// ---- Enable and disable

void CustomScrollRect::OnEnable() {
    UIBehaviour::OnEnable();
    AddScrollbarListeners();
    engine::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this);
    SetDirty();
    // A list shown again settles on a slot.
    if (m_Content) DoSnapToClosest();
}

// The layout flag is cleared so that the next use after enabling lays out afresh, and the speed so
// that an old glide does not resume.
void CustomScrollRect::OnDisable() {
    engine::CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    RemoveScrollbarListeners();
    m_HasRebuiltLayout = false;
    m_Tracker.Clear();
    m_Velocity = engine::Vector2();
    if (engine::RectTransform* rt = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
    UIBehaviour::OnDisable();
}

void CustomScrollRect::AddScrollbarListeners() {
    // Dropping the old subscriptions first means a repeated call cannot leave a scrollbar
    // reporting twice.
    RemoveScrollbarListeners();
    if (engine::Scrollbar* bar = m_HorizontalScrollbar.Get())
        m_HorizontalListener = bar->onValueChanged.SubscribeScoped([this](float v) { SetHorizontalNormalizedPosition(v); });
    if (engine::Scrollbar* bar = m_VerticalScrollbar.Get())
        m_VerticalListener = bar->onValueChanged.SubscribeScoped([this](float v) { SetVerticalNormalizedPosition(v); });
}

void CustomScrollRect::RemoveScrollbarListeners() {
    m_HorizontalListener.Reset();
    m_VerticalListener.Reset();
}

void CustomScrollRect::SetHorizontalScrollbar(engine::Scrollbar* value) {
    // The old bar's subscription ends before the handle changes. The new one is subscribed only
    // while this view is enabled; otherwise OnEnable does it later.
    m_HorizontalListener.Reset();
    m_HorizontalScrollbar = value;
    if (value && isActiveAndEnabled())
        m_HorizontalListener = value->onValueChanged.SubscribeScoped([this](float v) { SetHorizontalNormalizedPosition(v); });
    SetDirtyCaching();
}

void CustomScrollRect::SetVerticalScrollbar(engine::Scrollbar* value) {
    m_VerticalListener.Reset();
    m_VerticalScrollbar = value;
    if (value && isActiveAndEnabled())
        m_VerticalListener = value->onValueChanged.SubscribeScoped([this](float v) { SetVerticalNormalizedPosition(v); });
    SetDirtyCaching();
}

void CustomScrollRect::SetViewport(engine::RectTransform* value) {
    m_Viewport = value;
    // Cleared so that the rect held for the previous viewport is not used for the new one.
    m_ViewRect = nullptr;
    SetDirtyCaching();
}

void CustomScrollRect::SetHorizontalScrollbarVisibility(ScrollbarVisibility value) {
    m_HorizontalScrollbarVisibility = value;
    SetDirtyCaching();
}

void CustomScrollRect::SetVerticalScrollbarVisibility(ScrollbarVisibility value) {
    m_VerticalScrollbarVisibility = value;
    SetDirtyCaching();
}

void CustomScrollRect::SetHorizontalScrollbarSpacing(float value) {
    m_HorizontalScrollbarSpacing = value;
    SetDirty();
}

void CustomScrollRect::SetVerticalScrollbarSpacing(float value) {
    m_VerticalScrollbarSpacing = value;
    SetDirty();
}

// Asks only for a layout rebuild of this rect, which is enough for a spacing change.
void CustomScrollRect::SetDirty() {
    if (!IsActive()) return;
    engine::LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Also registers this view itself with the canvas update, which the setters for scrollbars,
// viewport and visibility rely on.
void CustomScrollRect::SetDirtyCaching() {
    if (!IsActive()) return;
    engine::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this);
    engine::LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void CustomScrollRect::EnsureLayoutHasRebuilt() {
    // Forces at most the first layout after enabling, and not during a rebuild, where forcing
    // another would re-enter it.
    if (!m_HasRebuiltLayout && !engine::CanvasUpdateRegistry::IsRebuildingLayout()) engine::Canvas::ForceUpdateCanvases();
}

} // namespace vurn
