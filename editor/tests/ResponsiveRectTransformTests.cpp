// Tests of the hover and drag areas: reports in fractions of the area on
// screen, the threshold-free drag start, the keyboard block around a drag and
// areas of zero size.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/DragResponsiveRectTransform.h"
#include "editor/PointerResponsiveRectTransform.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/StandaloneInputModule.h"
#include "input/KeyboardInputService.h"

namespace vurn {
namespace {

using engine::Vector2;

// One OnPointerUpdate or OnMoveDrag report, both parts as fractions of the area's size on screen:
// 40 pixels across an area 200 pixels wide give a delta.x of 0.2.
struct AreaReport {
    Vector2 delta;
    Vector2 position;
};

// An 800 × 600 headless screen, an event system and an overlay canvas.
class ResponsiveAreaTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        screen = std::make_unique<engine::testing::ScriptedTouches>(800, 600);
        engine::GameObject* events = Make("EventSystem");
        system = events->AddComponent<engine::EventSystem>();
        events->AddComponent<engine::StandaloneInputModule>();
        engine::GameObject* canvasObject = MakeRect("Canvas")->gameObject();
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        canvas = canvasObject->transform();
        // One step with the whole hierarchy in place, before a test adds areas or scripts input.
        Frame();
    }
    void TearDown() override {
        // The scene is torn down while the scripted screen still exists, the reverse of the order
        // in SetUp.
        SceneTest::TearDown();
        screen.reset();
    }
    // Tests script an event at `now` and then call this to have it handled; time moves on by 1/60
    // s afterwards, so the next event gets a later stamp.
    void Frame() {
        screen->Frame();
        Step(1);
        now += 1.0 / 60.0;
    }
    // An image at `x`, `y` (pixels from the bottom left) of `size` before `scale`.
    engine::RectTransform* Area(const char* name, float x, float y, Vector2 size, float scale = 1.0f) {
        engine::RectTransform* rect = MakeRect(name, canvas);
        // Anchors and pivot in the bottom left corner make the anchored position that corner's
        // pixel: size 200 × 100 at (100, 100) covers x 100 .. 300 and y 100 .. 200.
        rect->SetAnchorMin(Vector2(0.0f, 0.0f));
        rect->SetAnchorMax(Vector2(0.0f, 0.0f));
        rect->SetPivot(Vector2(0.0f, 0.0f));
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(Vector2(x, y));
        // Scaling happens about the bottom left pivot, so the corner stays where it is: 200 units
        // at scale 0.5 cover 100 pixels.
        rect->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
        rect->gameObject()->AddComponent<engine::Image>();
        return rect;
    }

    std::unique_ptr<engine::testing::ScriptedTouches> screen;
    engine::EventSystem* system = nullptr;
    engine::Transform* canvas = nullptr;
    double now = 1.0;
};

TEST_F(ResponsiveAreaTest, AHoverAreaReportsMovementsOnlyBetweenEnterAndExit) {
    auto* hover = Area("Hover", 100, 100, Vector2(200, 100))->gameObject()->AddComponent<PointerResponsiveRectTransform>();
    std::vector<Vector2> entered;
    std::vector<AreaReport> updates;
    int exits = 0;
    // The subscriptions are declared after the containers they write to, so they are destroyed
    // first when the test body ends.
    auto a = hover->OnPointerEntered.SubscribeScoped([&](Vector2 at) { entered.push_back(at); });
    auto b = hover->OnPointerUpdate.SubscribeScoped([&](Vector2 d, Vector2 p) { updates.push_back({d, p}); });
    auto c = hover->OnPointerExited.SubscribeScoped([&] { ++exits; });

    screen->MouseMove(now, Vector2(150, 125));
    Frame();
    ASSERT_EQ(entered.size(), 1u);
    // (150 - 100) / 200 and (125 - 100) / 100 are both 0.25.
    EXPECT_FLOAT_EQ(entered[0].x, 0.25f);
    EXPECT_FLOAT_EQ(entered[0].y, 0.25f);
    // Resting inside: no updates.
    Frame();
    Frame();
    EXPECT_TRUE(updates.empty());
    // The first movement reports what moved since the last report.
    screen->MouseMove(now, Vector2(190, 135));
    Frame();
    // A second frame without movement: the count of one below also shows that a movement is not
    // reported twice.
    Frame();
    ASSERT_EQ(updates.size(), 1u);
    // The pointer went from (150, 125) to (190, 135): 40 / 200 and 10 / 100. The position is 90 /
    // 200 and 35 / 100.
    EXPECT_FLOAT_EQ(updates[0].delta.x, 0.2f);
    EXPECT_FLOAT_EQ(updates[0].delta.y, 0.1f);
    EXPECT_FLOAT_EQ(updates[0].position.x, 0.45f);
    EXPECT_FLOAT_EQ(updates[0].position.y, 0.35f);
    screen->MouseMove(now, Vector2(170, 135));
    Frame();
    ASSERT_EQ(updates.size(), 2u);
    // Measured from the last report, not from where the pointer entered: (170 - 190) / 200.
    EXPECT_FLOAT_EQ(updates[1].delta.x, -0.1f);
    EXPECT_FLOAT_EQ(updates[1].delta.y, 0.0f);

    // Out: the exit, then no more updates.
    screen->MouseMove(now, Vector2(500, 500));
    Frame();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(hover->pointerIsInRect());
    // Counted after the exit frame, so the check covers just the movement made wholly outside the
    // area.
    const std::size_t before = updates.size();
    screen->MouseMove(now, Vector2(520, 510));
    Frame();
    EXPECT_EQ(updates.size(), before);
}

class DragAreaTest : public ResponsiveAreaTest {
protected:
    // Starts and stops are counted over all areas together, while each area's movements go to
    // their own entry of `moves`, in the order the areas were made.
    DragResponsiveRectTransform* DragArea(const char* name, float x, float y, Vector2 size, float scale = 1.0f) {
        auto* drag = Area(name, x, y, size, scale)->gameObject()->AddComponent<DragResponsiveRectTransform>();
        subscriptions.push_back(drag->OnStartDrag.SubscribeScoped([this] {
            ++starts;
            // Sampled when the drag starts, because the count is back to its old value by the time
            // Drag() returns.
            blockDuringDrag = KeyboardInputService::SourcesPreventingKeyboardInput;
        }));
        subscriptions.push_back(drag->OnStopDrag.SubscribeScoped([this] { ++stops; }));
        moves.emplace_back();
        // The callback keeps an index, not a reference: adding another area may reallocate
        // `moves`.
        const std::size_t slot = moves.size() - 1;
        // Held apart per area, so two areas can be compared.
        moveSubscriptions.push_back(drag->OnMoveDrag.SubscribeScoped(
            [this, slot](Vector2 d, Vector2 p) { moves[slot].push_back({d, p}); }));
        return drag;
    }
    // Presses at `from`, moves through `path` a frame at a time, releases at the last point.
    void Drag(Vector2 from, const std::vector<Vector2>& path) {
        // Each event gets a frame of its own, so every point of the path can yield a separate
        // report. The release repeats the last point and adds no movement.
        screen->MouseDown(now, from);
        Frame();
        for (Vector2 to : path) {
            screen->MouseMove(now, to);
            Frame();
        }
        screen->MouseUp(now, path.empty() ? from : path.back());
        Frame();
    }

    int starts = 0;
    int stops = 0;
    // Stays -1 until a drag starts.
    int blockDuringDrag = -1;
    std::vector<std::vector<AreaReport>> moves;
    std::vector<engine::EventSubscription> subscriptions;
    // Separate from the start and stop subscriptions so that a test can drop it together with
    // `moves`, whose entries these callbacks index.
    std::vector<engine::EventSubscription> moveSubscriptions;
};

TEST_F(DragAreaTest, TheFirstMovementOfAPressBeginsTheDragAndTheKeyboardStaysBlockedThroughIt) {
    DragResponsiveRectTransform* drag = DragArea("Drag", 100, 100, Vector2(200, 100));
    // The count is shared by the whole program, so the test compares with its value beforehand
    // instead of with 0.
    const int blockBefore = KeyboardInputService::SourcesPreventingKeyboardInput;
    // One pixel, well within the engine's threshold.
    Drag(Vector2(150, 150), {Vector2(151, 150)});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(blockDuringDrag, blockBefore + 1);
    EXPECT_EQ(KeyboardInputService::SourcesPreventingKeyboardInput, blockBefore);
    ASSERT_FALSE(moves[0].empty());
    EXPECT_FLOAT_EQ(moves[0].back().delta.x, 1.0f / 200.0f);
    EXPECT_EQ(drag->dragCount(), 0);
}

TEST_F(DragAreaTest, DraggingOutHoldsThePositionAtTheEdgeButNotTheDelta) {
    DragArea("Drag", 100, 100, Vector2(200, 100));
    // The second point lies right of and below the area, the third left of and above it.
    Drag(Vector2(150, 150), {Vector2(160, 150), Vector2(460, 20), Vector2(20, 580)});
    ASSERT_EQ(moves[0].size(), 3u);
    // The position is held within 0 .. 1, here at the bottom right corner, while the delta keeps
    // the full 300 and -130 pixels and so may exceed 1.
    EXPECT_FLOAT_EQ(moves[0][1].position.x, 1.0f);
    EXPECT_FLOAT_EQ(moves[0][1].position.y, 0.0f);
    EXPECT_FLOAT_EQ(moves[0][1].delta.x, 300.0f / 200.0f);
    EXPECT_FLOAT_EQ(moves[0][1].delta.y, -130.0f / 100.0f);
    EXPECT_FLOAT_EQ(moves[0][2].position.x, 0.0f);
    EXPECT_FLOAT_EQ(moves[0][2].position.y, 1.0f);
    EXPECT_FLOAT_EQ(moves[0][2].delta.x, -440.0f / 200.0f);
}

TEST_F(DragAreaTest, AnAreaShownAtHalfSizeReportsTwiceTheRelativeDelta) {
    DragArea("Full", 0, 0, Vector2(200, 200));
    DragArea("Half", 400, 0, Vector2(200, 200), 0.5f);
    // Both drags move 20 pixels right and 10 up. That is 0.1 and 0.05 of the full area's 200
    // pixels, but 0.2 and 0.1 of the 100 pixels the half-size one covers.
    Drag(Vector2(50, 50), {Vector2(70, 60)});
    Drag(Vector2(450, 50), {Vector2(470, 60)});
    ASSERT_EQ(moves[0].size(), 1u);
    ASSERT_EQ(moves[1].size(), 1u);
    EXPECT_FLOAT_EQ(moves[1][0].delta.x, 2.0f * moves[0][0].delta.x);
    EXPECT_FLOAT_EQ(moves[1][0].delta.y, 2.0f * moves[0][0].delta.y);
    EXPECT_FLOAT_EQ(moves[1][0].position.x, 0.7f);
}

TEST_F(DragAreaTest, AnAreaGoneMidDragLiftsItsKeyboardBlock) {
    DragResponsiveRectTransform* drag = DragArea("Drag", 100, 100, Vector2(200, 100));
    const int blockBefore = KeyboardInputService::SourcesPreventingKeyboardInput;
    screen->MouseDown(now, Vector2(150, 150));
    Frame();
    screen->MouseMove(now, Vector2(155, 150));
    Frame();
    ASSERT_EQ(drag->dragCount(), 1);
    EXPECT_EQ(KeyboardInputService::SourcesPreventingKeyboardInput, blockBefore + 1);
    // Deactivating the object stands in for the release: it reports the stop and takes the block
    // back at once, without waiting for a frame.
    drag->gameObject()->SetActive(false);
    EXPECT_EQ(KeyboardInputService::SourcesPreventingKeyboardInput, blockBefore);
    EXPECT_EQ(stops, 1);
    // The late release must not lift the block a second time, which would leave the count below
    // `blockBefore`.
    screen->MouseUp(now, Vector2(155, 150));
    Frame();
    EXPECT_EQ(KeyboardInputService::SourcesPreventingKeyboardInput, blockBefore);
}

TEST_F(DragAreaTest, AreasOfZeroSizeReportZeroOnThatAxis) {
    struct Case {
        Vector2 size;
        Vector2 delta;
        Vector2 position;
    };
    // With a delta of 10 and a point 50 pixels inside, a side of 100 gives 0.1 and 0.5 and a side
    // of 200 gives 0.05 and 0.25. A side of 0 gives 0 instead of a division by zero.
    for (const Case& c : {Case{Vector2(0, 0), Vector2(0, 0), Vector2(0, 0)},
                          Case{Vector2(0, 100), Vector2(0, 0.1f), Vector2(0, 0.5f)},
                          Case{Vector2(200, 0), Vector2(0.05f, 0), Vector2(0.25f, 0)}}) {
        SCOPED_TRACE(::testing::Message() << c.size.x << " x " << c.size.y);
        // Callbacks of the previous case hold indices into `moves`, so both lists are emptied
        // before the next area takes entry 0.
        moves.clear();
        moveSubscriptions.clear();
        DragResponsiveRectTransform* drag = DragArea("Empty", 100, 100, c.size);
        engine::PointerEventData event(system);
        event.position = Vector2(150, 150);
        event.delta = Vector2(10, 10);
        // Called directly, since a pointer cannot be relied on to hit an area without any extent.
        drag->OnDrag(event);
        ASSERT_EQ(moves.back().size(), 1u);
        EXPECT_FLOAT_EQ(moves.back()[0].delta.x, c.delta.x);
        EXPECT_FLOAT_EQ(moves.back()[0].delta.y, c.delta.y);
        EXPECT_FLOAT_EQ(moves.back()[0].position.x, c.position.x);
        EXPECT_FLOAT_EQ(moves.back()[0].position.y, c.position.y);
    }
    // The shared maths, for the hover area too.
    const engine::Rect empty(10, 10, 0, 0);
    EXPECT_EQ(responsive_rect::RelativePosition(empty, Vector2(50, 50)), Vector2(0, 0));
    EXPECT_EQ(responsive_rect::RelativeDelta(empty, Vector2(5, 5)), Vector2(0, 0));
}

}  // namespace
}  // namespace vurn
