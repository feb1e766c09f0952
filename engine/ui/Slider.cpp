// Slider: the clamped value, the fill and handle placed from it, dragging and stepping.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Json.h"
#include "engine/math/Mathf.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::DescribeFields(FieldList<Slider>& f) {
    // Brings in the inherited settings. The fields below are bound to the members and not to the
    // setters, so a value filled in this way is first clamped in OnEnable.
    f.Base<Selectable>();
    f.Add("fillRect", &Slider::m_fillRect);
    f.Add("handleRect", &Slider::m_handleRect);
    f.Add("direction", &Slider::m_direction);
    f.Add("minValue", &Slider::m_minValue);
    f.Add("maxValue", &Slider::m_maxValue);
    f.Add("wholeNumbers", &Slider::m_wholeNumbers);
    f.Add("value", &Slider::m_value);
}

void Slider::SetMinValue(float value) {
    m_minValue = value;
    // Clamps the current value to the new range and raises onValueChanged if that moves it.
    Set(m_value, true);
    // Needed even when the value stays, because Set then returns early. A value of 5 in 0 to 10
    // sits at 0.5; with a maximum of 20 it is still 5 but sits at 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    m_wholeNumbers = value;
    Set(m_value, true);
    UpdateVisuals();
}

float Slider::value() const { return m_wholeNumbers ? std::round(m_value) : m_value; }

float Slider::ClampValue(float input) const {
    // The minimum may be greater than the maximum, but std::clamp requires ordered bounds.
    const float lo = std::min(m_minValue, m_maxValue);
    const float hi = std::max(m_minValue, m_maxValue);
    float v = std::clamp(input, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // An empty range has no position to work out, so it counts as the start.
    if (Mathf::Approximately(m_minValue, m_maxValue)) return 0.0f;
    return Mathf::InverseLerp(m_minValue, m_maxValue, value());
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(m_minValue, m_maxValue, value)); }

void Slider::Set(float input, bool notify) {
    const float next = ClampValue(input);
    // An unchanged value raises nothing, so a listener that sets the same value back does not
    // start a loop.
    if (m_value == next) return;
    m_value = next;
    UpdateVisuals();
    // Raised last, so listeners find the new value stored and the fill and handle already moved.
    if (notify) onValueChanged.Raise(next);
}

void Slider::SetDirection(Direction value) {
    m_direction = value;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* value) {
    m_fillRect = value;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* value) {
    m_handleRect = value;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a stored value into range without raising the event, since enabling is not a change
    // by the user.
    Set(m_value, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        // Only the anchors along the slider's axis are changed; the others are read and written
        // back. At 0.3 the fill runs from 0 to 0.3, or reversed from 0.7 to 1.
        Vector2 lo = fill->anchorMin();
        Vector2 hi = fill->anchorMax();
        (a == 0 ? lo.x : lo.y) = reverse() ? 1.0f - n : 0.0f;
        (a == 0 ? hi.x : hi.y) = reverse() ? 1.0f : n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vector2 lo = handle->anchorMin();
        Vector2 hi = handle->anchorMax();
        // Both anchors get the same position, so the handle is pinned to a point and not
        // stretched.
        const float at = reverse() ? 1.0f - n : n;
        (a == 0 ? lo.x : lo.y) = at;
        (a == 0 ? hi.x : hi.y) = at;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, Camera* camera) {
    // The handle's parent is the track; without a handle, the fill's parent.
    RectTransform* handle = m_handleRect.Get();
    RectTransform* fill = m_fillRect.Get();
    const RectTransform* track = dynamic_cast<const RectTransform*>(
        handle ? handle->parent() : fill ? fill->parent() : nullptr);
    if (!track) return;
    const Rect r = track->rect();
    const float length = axis() == 0 ? r.width : r.height;
    // A track without length would mean dividing by zero below.
    if (length <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position, camera, local)) return;
    // Taking off the rect's corner makes the start of the track 0 wherever its origin is. With a
    // corner at -100, a width of 200 and the pointer at 50, this gives 150 / 200 = 0.75, which is
    // 7.5 in a range of 0 to 10, or 2.5 reversed.
    local = local - Vector2(r.x, r.y) - m_offset;
    const float t = std::clamp((axis() == 0 ? local.x : local.y) / length, 0.0f, 1.0f);
    SetNormalizedValue(reverse() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Cleared on each accepted press, or the grip from an earlier one would shift a press on the
    // track.
    m_offset = Vector2();
    RectTransform* handle = m_handleRect.Get();
    // A press on the handle leaves the value alone and only notes the grip, which UpdateDrag
    // subtracts.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position,
                                                                     eventData.enterEventCamera())) {
        Vector2 inHandle;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position,
                                                                     eventData.pressEventCamera(), inHandle))
            m_offset = inHandle - handle->rect().center();
    } else {
        // A press on the track takes the value to the pointer at once.
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

// The module turns the threshold on at every press just before this call, so it has to be turned
// off every time. The drag then follows even small movements.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

} // namespace engine
