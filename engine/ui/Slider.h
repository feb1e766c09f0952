#pragma once
// A value between a minimum and a maximum, shown by a fill and a handle
// placed along one axis of their parents, set by dragging or the arrow keys.
#include "engine/math/Vector2.h"
#include "engine/scene/Event.h"
#include "engine/ui/AxisSelectable.h"

namespace engine {

class Camera;

class Slider : public AxisSelectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float minValue() const { return m_minValue; }
    void SetMinValue(float value);
    float maxValue() const { return m_maxValue; }
    void SetMaxValue(float value);
    // Values are rounded to whole numbers.
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool value);
    // Clamped to the range (and rounded); onValueChanged is raised when it changes.
    float value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    Event<float> onValueChanged;

    void SetDirection(Direction value);
    // Stretched from the start to the value.
    RectTransform* fillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* value);
    // Placed at the value.
    RectTransform* handleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    static void DescribeFields(FieldList<Slider>& f);

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

private:
    // A tenth of the range, or 1 for whole numbers.
    float StepSize() const override { return m_wholeNumbers ? 1.0f : (m_maxValue - m_minValue) * 0.1f; }
    float ClampValue(float input) const;
    void StepValue(float delta) override { Set(value() + delta, true); }
    void Set(float input, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, Camera* camera);
    bool MayDrag(const PointerEventData& eventData) const;

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Handle<RectTransform> m_fillRect;
    Handle<RectTransform> m_handleRect;
    // Where in the handle the pointer took it, so the handle does not jump.
    Vector2 m_offset;
};

namespace detail {
inline const RegisterType<Slider, Selectable> sliderRegistration{"engine::Slider"};
} // namespace detail

} // namespace engine
