// Tests of scrollbars: steps, the handle's place and size, dragging.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {

// Checks how a scrollbar turns its value and size into the anchors of its handle, and how moves
// and drags turn back into a value. The handle lies in a sliding area that fills a 20 x 200 track,
// and the bar runs from bottom to top. Setters update the anchors at once, while a drag works on
// laid-out rects and so needs a Step first. Raised values are collected in a list.
class ScrollbarTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        system = Make("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeRect("Canvas")->gameObject()->AddComponent<Canvas>();
        // A 20 x 200 track in the middle of the screen: y 260..460.
        RectTransform* rect = MakeRect("Scrollbar", canvas->transform());
        rect->SetSizeDelta(Vector2(20.0f, 200.0f));
        bar = rect->gameObject()->AddComponent<Scrollbar>();
        RectTransform* area = MakeRect("Sliding Area", rect);
        area->SetAnchorMin(Vector2(0.0f, 0.0f));
        area->SetAnchorMax(Vector2(1.0f, 1.0f));
        // With no size delta here or on the handle, the anchors alone decide the rects, so handle
        // anchors are fractions of the track.
        area->SetSizeDelta(Vector2());
        handle = MakeRect("Handle", area);
        handle->SetAnchorMin(Vector2(0.0f, 0.0f));
        handle->SetAnchorMax(Vector2(1.0f, 1.0f));
        handle->SetSizeDelta(Vector2());
        bar->SetDirection(Scrollbar::Direction::BottomToTop);
        bar->SetHandleRect(handle);
        // Subscribed after the direction and the handle are set, so setting those up leaves
        // nothing in the list.
        bar->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
        Step();
    }
    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
    Scrollbar* bar = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(ScrollbarTest, TheHandleSitsInTheFreeLength) {
    bar->SetSize(0.25f);
    bar->SetValue(0.5f);
    // The free length is 1 - 0.25 = 0.75, and the lower edge lies at 0.5 * 0.75 = 0.375. The upper
    // edge is one size higher.
    EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.375f);
    EXPECT_FLOAT_EQ(handle->anchorMax().y, 0.625f);
    bar->SetValue(1.0f);
    EXPECT_FLOAT_EQ(handle->anchorMax().y, 1.0f);
    bar->SetDirection(Scrollbar::Direction::TopToBottom);
    // The value is still 1; reversing the direction puts that end at the bottom.
    EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(handle->anchorMax().y, 0.25f);
    bar->SetValue(3.0f);
    bar->SetSize(-1.0f);
    // Value and size are both clamped to 0..1.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_FLOAT_EQ(bar->size(), 0.0f);
}

TEST_F(ScrollbarTest, StepsQuantiseTheValue) {
    bar->SetNumberOfSteps(5);
    // Drops whatever setting the steps may have raised, as the list is compared whole below.
    values.clear();
    bar->SetValue(0.3f);
    // Five steps lie 0.25 apart. 0.3 * 4 = 1.2 rounds to step 1, and 0.2 * 4 = 0.8 rounds to the
    // same step.
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // Inside the same step: no change, no event.
    bar->SetValue(0.2f);
    EXPECT_EQ(values, std::vector<float>{0.25f});
    AxisEventData move(system);
    move.moveDir = MoveDirection::Up;
    ExecuteEvents::Execute<IMoveHandler>(bar->gameObject(), move, ExecuteEvents::moveHandler);
    // A move along the bar's axis goes one step, from 0.25 to 0.5.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(ScrollbarTest, DraggingTheHandleMovesItWithThePointer) {
    bar->SetSize(0.5f);
    bar->SetValue(0.0f);
    Step();
    // The handle covers y 260..360; taken at 300, 10 px below its centre.
    PointerEventData p(system);
    p.position = Vector2(640.0f, 300.0f);
    ExecuteEvents::Execute<IBeginDragHandler>(bar->gameObject(), p, ExecuteEvents::beginDragHandler);
    p.position.y = 350.0f;
    ExecuteEvents::Execute<IDragHandler>(bar->gameObject(), p, ExecuteEvents::dragHandler);
    // The grip stays 10 px below the centre, so the handle's lower edge moves from 260 to 310. The
    // free length is 200 - 100 = 100 px, which gives 50 / 100.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    p.position.y = 1000.0f;
    ExecuteEvents::Execute<IDragHandler>(bar->gameObject(), p, ExecuteEvents::dragHandler);
    // A pointer far beyond the track stops at the end value.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

} // namespace
} // namespace engine
