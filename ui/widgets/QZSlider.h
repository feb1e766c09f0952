/*
 * Extends the selectable's colouring with a second coloured image and turns pointer input into
 * events that other code can listen to. Each frame, and at each change of selection, the inherited
 * label step runs first and the core's colour follows. Dragging also drives the selection: it is
 * taken at the start and at each step, and given up at the end if the pointer is no longer over
 * the slider. The slider component and the core image are found on the object at run time and may
 * be missing.
 */
#pragma once
// Beside a toolkit slider: a palette-coloured handle core (shown only while
// selected in the normal mode) and callbacks for drags and presses.

#include <cstdint>

#include "engine/EnumNames.h"
#include "engine/math/Vector2.h"
#include "ui/widgets/QZSelectable.h"

namespace engine {
class Image;
class Slider;
}

namespace vurn {

class QZSlider : public QZSelectable,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    // Only Normal is told apart when the core is coloured; the three picker modes act alike there.
    enum class SliderMode : std::int32_t { Normal = 0, HuePicker = 1, SaturationPicker = 2, ValuePicker = 3 };

    PaletteColoring coreColoring = PaletteColoring::WithColorIndex(0);
    SliderMode sliderMode = SliderMode::Normal;
    engine::Event<> onBeginDrag;
    engine::Event<> onEndDrag;
    engine::Event<> onPointerDown;
    engine::Event<> onPointerUp;
    // The pointer's movement this frame.
    engine::Event<engine::Vector2> onDrag;
    // Filled by Awake from the slider's target graphic; not among the described fields.
    engine::Handle<engine::Image> handleCore;

    engine::Slider* slider();
    void UpdateHandleColor();

    void OnSelect(engine::BaseEventData& eventData) override;
    void OnDeselect(engine::BaseEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void DescribeFields(engine::FieldList<QZSlider>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SelectThis();

    // Cache behind slider(); go through that method, since this is empty until its first call.
    engine::Handle<engine::Slider> _slider;
};

namespace detail {
inline const engine::RegisterType<QZSlider, QZSelectable> qzSliderRegistration{"vurn::QZSlider"};
} // namespace detail

} // namespace vurn

// A specialisation of an engine template can't be declared inside vurn, so it follows the closed
// namespace.
template <>
struct engine::EnumNames<vurn::QZSlider::SliderMode> {
    using E = vurn::QZSlider::SliderMode;
    static constexpr EnumEntry<E> table[] = {
        {E::Normal, "Normal"},
        {E::HuePicker, "HuePicker"},
        {E::SaturationPicker, "SaturationPicker"},
        {E::ValuePicker, "ValuePicker"},
    };
};
