// Tests of sliders: clamping, whole numbers, the fill and handle, dragging and stepping.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Drives one slider on a 200 pixel wide track and reads back its value, its normalised value and
// the anchors of its fill and handle. SetUp builds a fresh scene for each test, with the fill and
// handle inside stretched areas so that their anchors read as fractions of the track. Pointer and
// move events go straight to the slider's object through ExecuteEvents, so no hit testing takes
// part. Each change the slider announces is appended to `values`, which lets a test tell a silent
// change from an announced one.
class SliderTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        system = Make("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeRect("Canvas")->gameObject()->AddComponent<Canvas>();
        // A 200 x 20 track in the middle of the 1280 x 720 screen: x 540..740.
        RectTransform* rect = MakeRect("Slider", canvas->transform());
        rect->SetSizeDelta(Vector2(200.0f, 20.0f));
        slider = rect->gameObject()->AddComponent<Slider>();
        RectTransform* fillArea = MakeRect("Fill Area", rect);
        // The area has to match the track exactly, or an anchor of 0.25 on the fill would not lie
        // a quarter of the way along the track.
        Stretch(fillArea);
        fill = MakeRect("Fill", fillArea);
        RectTransform* handleArea = MakeRect("Handle Area", rect);
        Stretch(handleArea);
        handle = MakeRect("Handle", handleArea);
        handle->SetSizeDelta(Vector2(20.0f, 0.0f));
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
        Step();
    }
    // Anchors on the parent's opposite corners with no extra size make the rectangle equal to its
    // parent's.
    static void Stretch(RectTransform* r) {
        r->SetAnchorMin(Vector2(0.0f, 0.0f));
        r->SetAnchorMax(Vector2(1.0f, 1.0f));
        r->SetSizeDelta(Vector2());
    }
    // A y of 360 is the vertical middle of the screen and so of the track; only x matters to these
    // tests.
    PointerEventData Pointer(float x) {
        PointerEventData p(system);
        p.position = Vector2(x, 360.0f);
        return p;
    }

    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedAndShownByFillAndHandle) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, false, 0.25f, 0.25f}, {0.0f, 1.0f, false, 2.0f, 1.0f},  {0.0f, 1.0f, false, -1.0f, 0.0f},
        {0.0f, 10.0f, true, 3.4f, 3.0f},   {0.0f, 10.0f, true, 3.6f, 4.0f},  {0.0f, 10.0f, true, 12.0f, 10.0f},
        {-5.0f, 5.0f, false, -7.0f, -5.0f}, {2.0f, 4.0f, true, 2.5f, 3.0f},
    };
    // One slider serves all the cases, so the range and rounding are set before the value, which
    // is fitted to whatever limits hold at that moment. The last case, 2.5 in 2..4, shows that a
    // half rounds up to 3 and not to the even 2.
    for (const Case& c : cases) {
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
        // The expected position along the track: -7 in -5..5 is held at -5 and gives 0, while 3 in
        // 2..4 gives (3 - 2) / (4 - 2) = 0.5.
        const float n = (c.expected - c.min) / (c.max - c.min);
        EXPECT_FLOAT_EQ(slider->normalizedValue(), n);
        EXPECT_FLOAT_EQ(fill->anchorMax().x, n);
        EXPECT_FLOAT_EQ(handle->anchorMin().x, n);
    }
    // Narrowing the range pulls the value in, with its event.
    slider->SetWholeNumbers(false);
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(10.0f);
    slider->SetValue(8.0f);
    // Drops the events of the cases and of setting 8, so that what follows counts only the event
    // from narrowing the range.
    values.clear();
    slider->SetMaxValue(5.0f);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_EQ(values, std::vector<float>{5.0f});
    // The silent call moves the value from 5 to 1, and the next call then finds 1 already there,
    // so the count stays at the one event from before.
    slider->SetValueWithoutNotify(1.0f);
    slider->SetValue(1.0f);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(SliderTest, PressingAndDraggingTheTrackSetTheValue) {
    // The press is 50 pixels into a track that starts at 540: 50 / 200 = 0.25. The handle is still
    // at the left end, so this lands on the bare track.
    PointerEventData p = Pointer(590.0f);
    ExecuteEvents::Execute<IPointerDownHandler>(slider->gameObject(), p, ExecuteEvents::pointerDownHandler);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    p.position.x = 690.0f;
    ExecuteEvents::Execute<IDragHandler>(slider->gameObject(), p, ExecuteEvents::dragHandler);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // Past the right end: (900 - 540) / 200 = 1.8, held at the maximum.
    p.position.x = 900.0f;
    ExecuteEvents::Execute<IDragHandler>(slider->gameObject(), p, ExecuteEvents::dragHandler);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);

    // Reversed, the track runs from the right.
    slider->SetDirection(Slider::Direction::RightToLeft);
    // Measured from the right end, (740 - 590) / 200 = 0.75. The fill then reaches from 0.25 to
    // the right edge, so its lower anchor is the one that moves.
    p.position.x = 590.0f;
    ExecuteEvents::Execute<IDragHandler>(slider->gameObject(), p, ExecuteEvents::dragHandler);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill->anchorMin().x, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);

    // Not interactable: drags do nothing.
    slider->SetInteractable(false);
    // On the reversed track this position would mean 0, so an unchanged 0.75 shows that the drag
    // was ignored.
    p.position.x = 740.0f;
    ExecuteEvents::Execute<IDragHandler>(slider->gameObject(), p, ExecuteEvents::dragHandler);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
}

TEST_F(SliderTest, APressOnTheHandleKeepsItsOffset) {
    slider->SetValue(0.5f);
    Step();
    // The handle is centred at 640; taking it 5 px right of centre does not move it.
    PointerEventData p = Pointer(645.0f);
    ExecuteEvents::Execute<IPointerDownHandler>(slider->gameObject(), p, ExecuteEvents::pointerDownHandler);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The pointer has moved 20 pixels since the press, and 20 / 200 adds 0.1 to the value.
    p.position.x = 665.0f;
    ExecuteEvents::Execute<IDragHandler>(slider->gameObject(), p, ExecuteEvents::dragHandler);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
}

TEST_F(SliderTest, ArrowsAlongItsAxisStepTheValue) {
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(5.0f);
    AxisEventData move(system);
    move.moveDir = MoveDirection::Right;
    ExecuteEvents::Execute<IMoveHandler>(slider->gameObject(), move, ExecuteEvents::moveHandler);
    EXPECT_FLOAT_EQ(slider->value(), 6.0f);
    move.moveDir = MoveDirection::Left;
    ExecuteEvents::Execute<IMoveHandler>(slider->gameObject(), move, ExecuteEvents::moveHandler);
    // The second move to the left takes 5 to 4, after the first took 6 to 5.
    ExecuteEvents::Execute<IMoveHandler>(slider->gameObject(), move, ExecuteEvents::moveHandler);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    // With whole numbers off a move still adds 1 here, which is a tenth of the 0..10 range.
    slider->SetWholeNumbers(false);
    move.moveDir = MoveDirection::Right;
    ExecuteEvents::Execute<IMoveHandler>(slider->gameObject(), move, ExecuteEvents::moveHandler);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
}

} // namespace
} // namespace engine
