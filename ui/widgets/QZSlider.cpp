// QZSlider: the handle core's colour and the drag and press callbacks.
#include "ui/widgets/QZSlider.h"

#include <algorithm>

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/menus/MenuTextSeams.h"

namespace vurn {

// The component is looked up on first use and kept in a handle; an empty handle leads to a new
// lookup on the next call. Null when the object has no slider.
engine::Slider* QZSlider::slider() {
    if (!_slider) _slider = GetComponent<engine::Slider>();
    return _slider.Get();
}

void QZSlider::Awake() {
    QZSelectable::Awake();
    const engine::Slider* s = slider();
    const engine::Graphic* target = s ? s->targetGraphic() : nullptr;
    // The core is taken to be the first child of the slider's target graphic, so the order of
    // children in the handle matters. Without such a child handleCore stays empty and
    // UpdateHandleColor does nothing.
    if (target && target->transform()->childCount() > 0)
        handleCore = target->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void QZSlider::UpdateHandleColor() {
    engine::Image* core = handleCore.Get();
    if (!core) return;
    engine::Color c = GetPaletteColor(coreColoring);
    // In the normal mode an unselected core is made transparent rather than deactivated; the
    // picker modes keep its palette colour at all times.
    if (sliderMode == SliderMode::Normal && !IsSelected()) c = engine::Color::clear;
    if (core->color() != c) core->SetColor(c);
}

void QZSlider::OnEnable() {
    QZSelectable::OnEnable();
    UpdateHandleColor();
}

void QZSlider::Update() {
    QZSelectable::Update();
    UpdateHandleColor();
}

// BaseSelect recolours the label and raises onSelect, so listeners run before the core takes its
// selected colour.
void QZSlider::OnSelect(engine::BaseEventData&) {
    BaseSelect();
    UpdateHandleColor();
}

void QZSlider::OnDeselect(engine::BaseEventData&) {
    UpdateTextLabel();
    UpdateHandleColor();
}

void QZSlider::SelectThis() { (void)IMenuTextServices::Current().SetSelectedSceneObject(gameObject(), nullptr); }

void QZSlider::OnBeginDrag(engine::PointerEventData&) {
    SelectThis();
    onBeginDrag.Raise();
}

// Selecting again at each drag step brings the selection back when the pointer has left the slider
// and OnPointerExit has cleared it.
void QZSlider::OnDrag(engine::PointerEventData& eventData) {
    SelectThis();
    onDrag.Raise(eventData.delta);
}

void QZSlider::OnEndDrag(engine::PointerEventData& eventData) {
    // The drag kept the slider selected even with the pointer elsewhere, so the selection is
    // dropped here unless this object is among those under the pointer. That happens before
    // onEndDrag is raised.
    const auto& hovered = eventData.hovered;
    if (std::find_if(hovered.begin(), hovered.end(), [this](const engine::Handle<engine::GameObject>& h) {
            return h.Get() == gameObject();
        }) == hovered.end())
        (void)IMenuTextServices::Current().SetSelectedSceneObject(nullptr, nullptr);
    onEndDrag.Raise();
}

void QZSlider::OnPointerDown(engine::PointerEventData&) { onPointerDown.Raise(); }

void QZSlider::OnPointerUp(engine::PointerEventData&) { onPointerUp.Raise(); }

void QZSlider::DescribeFields(engine::FieldList<QZSlider>& f) {
    f.Base<QZSelectable>();
    f.Add("coreColoring", &QZSlider::coreColoring);
    f.Add("sliderMode", &QZSlider::sliderMode);
}

} // namespace vurn
