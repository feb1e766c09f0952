// Tests of scroll rects: normalised positions, drags, the spring back, inertia and scrollbars.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// Scrolls a tall content rect inside a small view and checks where it ends up. The fixture builds
// the scene, records each raised position in a list and runs one frame. Tests then move the
// content by setter, by pointer events sent through ExecuteEvents, by velocity or by a scrollbar,
// and read its anchored y. That y is 0 with the content's top in view and 800, which is 1000 -
// 200, with its bottom in view. Setters and drags move the content at once, while change events,
// the spring, inertia and the update of the scrollbar need Step.
class ScrollRectTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        system = Make("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeRect("Canvas")->gameObject()->AddComponent<Canvas>();
        // A 200 x 200 view centred on the screen (y 260..460) onto 200 x 1000 of
        // content anchored at its top.
        RectTransform* view = MakeRect("Scroll View", canvas->transform());
        view->SetSizeDelta(Vector2(200.0f, 200.0f));
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = MakeRect("Content", view);
        content->SetAnchorMin(Vector2(0.0f, 1.0f));
        content->SetAnchorMax(Vector2(1.0f, 1.0f));
        content->SetPivot(Vector2(0.5f, 1.0f));
        // The anchors span the view's width, so a width delta of 0 means 200 px. With anchor and
        // pivot both at the top, y counts how far the content has been pushed up.
        content->SetSizeDelta(Vector2(0.0f, 1000.0f));
        scroll->SetContent(content);
        scroll->horizontal = false;
        // Subscribed before the first Step, so the list may already hold entries when a test
        // starts; clear it before counting.
        scroll->onValueChanged.Subscribe([this](Vector2 p) { positions.push_back(p); });
        Step();
    }
    void Drag(float fromY, float toY) {
        // The four events go out in the order the event system sends them. The move is a single
        // jump, so the content is offered the whole of toY - fromY in one drag event.
        PointerEventData p(system);
        p.position = Vector2(640.0f, fromY);
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(scroll->gameObject(), p,
                                                                ExecuteEvents::initializePotentialDrag);
        ExecuteEvents::Execute<IBeginDragHandler>(scroll->gameObject(), p, ExecuteEvents::beginDragHandler);
        p.position.y = toY;
        ExecuteEvents::Execute<IDragHandler>(scroll->gameObject(), p, ExecuteEvents::dragHandler);
        ExecuteEvents::Execute<IEndDragHandler>(scroll->gameObject(), p, ExecuteEvents::endDragHandler);
    }
    float y() const { return content->anchoredPosition().y; }

    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> positions;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(y(), 800.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    // 800 * (1 - 0.25): position 1 is the top, so a smaller value pushes the content further up.
    EXPECT_FLOAT_EQ(y(), 600.0f);
    positions.clear();
    Step();
    // The event comes from the frame, not from the setter, and carries the position reached by
    // then.
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_NEAR(positions[0].y, 0.25f, 1e-5f);
    // Nothing moved: nothing raised.
    Step();
    EXPECT_EQ(positions.size(), 1u);
}

TEST_F(ScrollRectTest, ElasticContentReleasedPastItsEndSpringsBackInItsElasticity) {
    // Without inertia the release adds no speed of its own, so the spring alone moves the content.
    scroll->inertia = false;
    // Dragged down past its top end, rubber banded: it moves less than the pointer.
    Drag(300.0f, 200.0f);
    // The pointer moves 100 px down; the content follows by more than 10 but less than 50.
    EXPECT_LT(y(), -10.0f);
    EXPECT_GT(y(), -50.0f);
    // Put 100 px past the end and let go.
    content->SetAnchoredPosition(Vector2(0.0f, -100.0f));
    const int framesPerElasticity = 6;  // 0.1 s at 60 frames a second
    Step(framesPerElasticity);
    // A critically damped spring: most of the way back after its time, never past.
    EXPECT_LT(y(), 0.0f);
    EXPECT_GT(y(), -50.0f);
    Step(4 * framesPerElasticity);
    EXPECT_NEAR(y(), 0.0f, 1.0f);
    EXPECT_LE(y(), 0.0f);
    Step(30);
    EXPECT_NEAR(y(), 0.0f, 0.05f);
    // Exactly zero: the spring has to come to rest rather than creep on with an ever smaller
    // speed.
    EXPECT_EQ(scroll->velocity(), Vector2());
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(300.0f, 200.0f);
    // The drag asks for y = -100 and is held at 0. The next one asks for +1800 and is held at 800.
    EXPECT_FLOAT_EQ(y(), 0.0f);
    Drag(200.0f, 2000.0f);
    EXPECT_FLOAT_EQ(y(), 800.0f);
    PointerEventData wheel(system);
    // A negative wheel delta scrolls towards the bottom, where the content already is, so y stays
    // at 800. The positive one then takes it 50 px back, one pixel per unit.
    wheel.scrollDelta = Vector2(0.0f, -50.0f);
    ExecuteEvents::Execute<IScrollHandler>(scroll->gameObject(), wheel, ExecuteEvents::scrollHandler);
    EXPECT_FLOAT_EQ(y(), 800.0f);
    wheel.scrollDelta = Vector2(0.0f, 50.0f);
    ExecuteEvents::Execute<IScrollHandler>(scroll->gameObject(), wheel, ExecuteEvents::scrollHandler);
    EXPECT_FLOAT_EQ(y(), 750.0f);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndSlowsDown) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    Step();
    // Positive y pushes the content up, towards its bottom end. It starts at y = 400, so it has
    // 400 px to glide and does not meet the end within the second.
    scroll->SetVelocity(Vector2(0.0f, 300.0f));
    const float start = y();
    Step(60);
    // After a second it has covered some distance and slowed to the deceleration rate.
    EXPECT_GT(y(), start + 50.0f);
    // The deceleration rate is the share of speed left after one second: 300 * 0.135 = 40.5.
    EXPECT_NEAR(scroll->velocity().y, 300.0f * 0.135f, 3.0f);
    scroll->StopMovement();
    const float stopped = y();
    Step(10);
    EXPECT_FLOAT_EQ(y(), stopped);
}

TEST_F(ScrollRectTest, AScrollbarFollowsAndDrivesIt) {
    RectTransform* barRect = MakeRect("Scrollbar", canvas->transform());
    Scrollbar* bar = barRect->gameObject()->AddComponent<Scrollbar>();
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    scroll->SetVerticalScrollbar(bar);
    Step();
    // The bar's size is the visible share of the content, 200 / 1000.
    EXPECT_FLOAT_EQ(bar->size(), 0.2f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    bar->SetValue(0.0f);
    // Bar to content takes effect at once; content to bar, checked below, is read after a frame.
    EXPECT_FLOAT_EQ(y(), 800.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    Step();
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

} // namespace
} // namespace engine
