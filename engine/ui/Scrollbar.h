#pragma once
// A handle of a given size sliding along a track: value 0..1 is where it sits
// in the track's free length. Scroll rects drive and follow it.
#include "engine/math/Vector2.h"
#include "engine/scene/Event.h"
#include "engine/ui/AxisSelectable.h"

namespace engine {

class Camera;

class Scrollbar : public AxisSelectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    // 0..1; with steps, on the nearest step.
    float value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    Event<float> onValueChanged;
    // The handle's share of the track, 0..1.
    float size() const { return m_size; }
    void SetSize(float value);
    // Positions the value can take; 0 or 1 means any.
    int numberOfSteps() const { return m_numberOfSteps; }
    void SetNumberOfSteps(int value);
    void SetDirection(Direction value);
    RectTransform* handleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* value);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    static void DescribeFields(FieldList<Scrollbar>& f);

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

private:
    // One step, or a tenth.
    float StepSize() const override { return m_numberOfSteps > 1 ? 1.0f / static_cast<float>(m_numberOfSteps - 1) : 0.1f; }
    float Stepped(float input) const;
    void StepValue(float delta) override { Set(value() + delta, true); }
    void Set(float input, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;

    Handle<RectTransform> m_handleRect;
    float m_value = 0.0f;
    float m_size = 0.2f;
    int m_numberOfSteps = 0;
    Vector2 m_offset;
};

namespace detail {
inline const RegisterType<Scrollbar, Selectable> scrollbarRegistration{"engine::Scrollbar"};
} // namespace detail

} // namespace engine
