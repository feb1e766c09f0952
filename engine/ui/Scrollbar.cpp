// Scrollbar: the stepped value, the handle placed from value and size, dragging and stepping.
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Json.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Holds a value and shows it through the anchors of a handle inside its parent, the track. Drags,
// steps and callers all pass through Set, which clamps the value and redraws and notifies when the
// stepped result changes. UpdateVisuals maps the value to a place in the free length 1 - m_size
// and UpdateDrag maps a pointer back, so both must treat size and reversal alike.
void Scrollbar::DescribeFields(FieldList<Scrollbar>& f) {
    f.Base<Selectable>();
    f.Add("handleRect", &Scrollbar::m_handleRect);
    f.Add("direction", &Scrollbar::m_direction);
    f.Add("value", &Scrollbar::m_value);
    f.Add("size", &Scrollbar::m_size);
    f.Add("numberOfSteps", &Scrollbar::m_numberOfSteps);
}

// With 5 positions there are 4 intervals: 0.6 becomes 2.4, rounds to 2 and gives 0.5.
float Scrollbar::Stepped(float input) const {
    float v = std::clamp(input, 0.0f, 1.0f);
    if (m_numberOfSteps > 1) {
        const float steps = static_cast<float>(m_numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

float Scrollbar::value() const { return Stepped(m_value); }

void Scrollbar::Set(float input, bool notify) {
    const float before = value();
    // Kept unstepped so that slow drags still add up.
    m_value = std::clamp(input, 0.0f, 1.0f);
    // Compares stepped values: with 5 positions, going from 0.5 to 0.6 is stored, but both read as
    // 0.5, so nothing is redrawn or raised.
    if (value() == before) return;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value());
}

void Scrollbar::SetSize(float value) {
    const float next = std::clamp(value, 0.0f, 1.0f);
    if (next == m_size) return;
    m_size = next;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int value) {
    m_numberOfSteps = std::clamp(value, 0, 11);
    Set(m_value, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction value) {
    m_direction = value;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* value) {
    m_handleRect = value;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = m_handleRect.Get();
    if (!handle) return;
    // Value 0.5 and size 0.2 give a start of 0.4 and anchors 0.4 to 0.6. Reversed, value 0.25
    // starts at 0.2 and is mirrored to 0.6 to 0.8.
    const float start = value() * (1.0f - m_size);
    float lo = start;
    float hi = start + m_size;
    if (reverse()) {
        lo = 1.0f - start - m_size;
        hi = 1.0f - start;
    }
    // Both anchors are read first so that the other axis keeps its own.
    Vector2 amin = handle->anchorMin();
    Vector2 amax = handle->anchorMax();
    (axis() == 0 ? amin.x : amin.y) = lo;
    (axis() == 0 ? amax.x : amax.y) = hi;
    handle->SetAnchorMin(amin);
    handle->SetAnchorMax(amax);
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    // Stays zero when the press misses the handle, so the handle's centre then goes to the
    // pointer; otherwise the grabbed spot stays under it.
    m_offset = Vector2();
    RectTransform* handle = m_handleRect.Get();
    Vector2 inHandle;
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position, eventData.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position,
                                                                 eventData.pressEventCamera(), inHandle))
        m_offset = inHandle - handle->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* handle = m_handleRect.Get();
    // The handle's anchors are relative to its parent, so the parent serves as the track.
    const RectTransform* track = handle ? dynamic_cast<const RectTransform*>(handle->parent()) : nullptr;
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    const Rect r = track->rect();
    // The handle's lower corner where the pointer would put it.
    const Vector2 handleSize = handle->rect().size() - handle->sizeDelta();
    // Taking sizeDelta off leaves the size the anchors span. On a track of 200 with size 0.2 that
    // is 40; a pointer at 100 puts the corner at 80, and 80 of 160 free gives 0.5.
    const Vector2 corner = local - m_offset - Vector2(r.x, r.y) - handleSize * 0.5f;
    const float free = (axis() == 0 ? r.width : r.height) * (1.0f - m_size);
    // A handle filling the track has nowhere to go, and the division would be by zero.
    if (free <= 0.0f) return;
    const float t = (axis() == 0 ? corner.x : corner.y) / free;
    // A pointer beyond the track gives t outside 0..1; Set clamps it.
    SetValue(reverse() ? 1.0f - t : t);
}

// Lets the handle follow the pointer from the first movement.
void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

} // namespace engine
