// Tests of sliders: the handle core's colour per mode and the drag callbacks.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/tests/widgets/WidgetTestSupport.h"
#include "ui/widgets/QZSlider.h"

namespace vurn {
namespace {

using engine::Color;

// Drives a QZSlider through selection and drag events and checks its core image, its callbacks and
// the event system's selection. MakeSlider builds the hierarchy the widget works on: a Slider, a
// handle image as its target graphic, and a core image below the handle. The colour test mixes
// immediate checks with checks after Step(), because selecting shows at once while deselecting
// shows a frame later. The drag test sends events straight to the slider's object and clears the
// selection in between, to see which event sets it again.
class QZSliderTest : public testing::WidgetTest {
protected:
    // A slider whose handle (its target graphic) has a core image as first child.
    QZSlider* MakeSlider(QZSlider::SliderMode mode) {
        engine::GameObject* object = MakeRect("Slider", canvas)->gameObject();
        auto* slider = object->AddComponent<engine::Slider>();
        engine::RectTransform* handle = MakeRect("Handle", object->transform());
        slider->SetTargetGraphic(handle->gameObject()->AddComponent<engine::Image>());
        core = MakeRect("Core", handle)->gameObject()->AddComponent<engine::Image>();
        auto* widget = object->AddComponent<QZSlider>();
        widget->palette = &palette;
        widget->sliderMode = mode;
        return widget;
    }
    // Points to the core of the slider made last. Each MakeSlider call overwrites it, so a test
    // with two sliders must save the first pointer before making the second.
    engine::Image* core = nullptr;
};

TEST_F(QZSliderTest, ANormalSlidersCoreIsTransparentUntilSelectedAndPickersAlwaysShowIt) {
    QZSlider* normal = MakeSlider(QZSlider::SliderMode::Normal);
    engine::Image* normalCore = core;
    QZSlider* hue = MakeSlider(QZSlider::SliderMode::HuePicker);
    Step();
    EXPECT_EQ(normal->handleCore.Get(), normalCore);
    EXPECT_EQ(normalCore->color(), Color::clear);
    // The hue picker has not been selected yet, and its core already has the dark colour that the
    // normal slider's core gets when selected.
    EXPECT_EQ(core->color(), kDark);

    Select(normal);
    // There is no Step() between the selection and this check, so the colour has to be written
    // while the selection event is handled.
    EXPECT_EQ(normalCore->color(), kDark);
    // The deselection is told before the selection moves: the next frame shows it.
    Select(hue);
    Step();
    EXPECT_EQ(normalCore->color(), Color::clear);
    EXPECT_EQ(core->color(), kDark);
}

TEST_F(QZSliderTest, DragsSelectTheSliderAndAnEndAwayFromItClearsTheSelection) {
    QZSlider* slider = MakeSlider(QZSlider::SliderMode::Normal);
    int begins = 0, ends = 0;
    engine::Vector2 moved;
    slider->onBeginDrag.Subscribe([&begins] { ++begins; });
    slider->onEndDrag.Subscribe([&ends] { ++ends; });
    slider->onDrag.Subscribe([&moved](engine::Vector2 delta) { moved = delta; });
    Step();

    // The events are sent by hand because the fixture's Send makes its own blank pointer data,
    // which could not carry the delta and the hovered list that this test needs.
    engine::PointerEventData data(eventSystem);
    data.delta = {3.0f, -1.0f};
    engine::ExecuteEvents::Execute<engine::IBeginDragHandler>(slider->gameObject(), data,
                                                              engine::ExecuteEvents::beginDragHandler);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), slider->gameObject());
    // Without this the slider would still be selected from the begin event, and the check after
    // the drag would not show that a drag selects by itself.
    Select(nullptr);
    engine::ExecuteEvents::Execute<engine::IDragHandler>(slider->gameObject(), data, engine::ExecuteEvents::dragHandler);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), slider->gameObject());
    EXPECT_EQ(moved, (engine::Vector2{3.0f, -1.0f}));

    // Still hovered: the selection stays; moved off: it goes.
    data.hovered.emplace_back(slider->gameObject());
    // The end handler decides by the hovered list: with the slider's object in it the selection
    // stays, and with the list empty the selection is cleared.
    engine::ExecuteEvents::Execute<engine::IEndDragHandler>(slider->gameObject(), data,
                                                            engine::ExecuteEvents::endDragHandler);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), slider->gameObject());
    data.hovered.clear();
    engine::ExecuteEvents::Execute<engine::IEndDragHandler>(slider->gameObject(), data,
                                                            engine::ExecuteEvents::endDragHandler);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(begins, 1);
    // Two end events were sent for one begin, and each raises the callback, whether or not the
    // slider is still hovered.
    EXPECT_EQ(ends, 2);
}

} // namespace
} // namespace vurn
