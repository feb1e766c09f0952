// Tests of the game's scroll view: the exact glide, snapping, the wheel's slot
// steps, drag routing to the parent, press tracking and drag distance, edges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Scrollbar.h"
#include "ui/scroll/CustomScrollRect.h"

namespace vurn {
namespace {

using engine::Vector2;

// Records the drag events forwarded to the object above the view.
class ParentRecorder : public engine::MonoBehaviour,
                       public engine::IInitializePotentialDragHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    // Event names in order of arrival, so a test can compare the whole sequence and not just the
    // number of events.
    std::vector<std::string> seen;
    void OnInitializePotentialDrag(engine::PointerEventData&) override { seen.push_back("press"); }
    void OnBeginDrag(engine::PointerEventData&) override { seen.push_back("begin"); }
    void OnDrag(engine::PointerEventData&) override { seen.push_back("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { seen.push_back("end"); }
};

// Share of the velocity left after one second; after t seconds it is the rate raised to the power
// t.
constexpr float kRate = 0.135f;
// The sum of that decay over unlimited time is -1 / ln(0.135), about 0.4994. A glide starting at
// 1000 units per second therefore travels about 499 units, and dividing a wanted distance by kB
// gives the velocity that covers it.
const float kB = -1.0f / std::log(kRate);  // travel per unit of starting velocity
constexpr double kFrame = 1.0 / 60.0;

// The view shows 500 of 2000 units, which leaves 1500 hidden. The content's y is 0 at its top edge
// and 1500 at its bottom edge, and a larger y means scrolled further down. The view scrolls
// vertically unless a test turns the other axis on.
class CustomScrollRectTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        system = Make("EventSystem")->AddComponent<engine::EventSystem>();
        auto* canvas = MakeRect("Canvas")->gameObject()->AddComponent<engine::Canvas>();
        engine::RectTransform* parent = MakeRect("Outer", canvas->transform());
        parent->SetSizeDelta(Vector2(500, 500));
        recorder = parent->gameObject()->AddComponent<ParentRecorder>();
        // A 500 x 500 view centred on the 1280 x 720 screen onto 500 x 2000 of content anchored at its top.
        engine::RectTransform* view = MakeRect("Scroll View", parent);
        view->SetSizeDelta(Vector2(500, 500));
        scroll = view->gameObject()->AddComponent<CustomScrollRect>();
        content = MakeRect("Content", view);
        // Anchors stretched across the top make the zero width in the size delta mean "as wide as
        // the view", and the top pivot makes y = 0 the position where the two top edges meet.
        content->SetAnchorMin(Vector2(0, 1));
        content->SetAnchorMax(Vector2(1, 1));
        content->SetPivot(Vector2(0.5f, 1));
        content->SetSizeDelta(Vector2(0, 2000));
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        Step();
    }

    engine::PointerEventData Pointer(Vector2 position, Vector2 delta = Vector2()) {
        engine::PointerEventData p(system);
        p.pointerId = 0;
        p.position = position;
        p.delta = delta;
        return p;
    }
    // The helpers hand events straight to the view's object, with no hit test, so a test controls
    // exactly which events arrive and in what order.
    void Press(engine::PointerEventData& p) {
        engine::ExecuteEvents::Execute<engine::IInitializePotentialDragHandler>(
            scroll->gameObject(), p, engine::ExecuteEvents::initializePotentialDrag);
    }
    void Begin(engine::PointerEventData& p) {
        engine::ExecuteEvents::Execute<engine::IBeginDragHandler>(scroll->gameObject(), p,
                                                                  engine::ExecuteEvents::beginDragHandler);
    }
    void DragTo(engine::PointerEventData& p, Vector2 position) {
        // The delta has to be taken before the position is overwritten, or it would be zero.
        p.delta = position - p.position;
        p.position = position;
        engine::ExecuteEvents::Execute<engine::IDragHandler>(scroll->gameObject(), p, engine::ExecuteEvents::dragHandler);
    }
    void End(engine::PointerEventData& p) {
        engine::ExecuteEvents::Execute<engine::IEndDragHandler>(scroll->gameObject(), p,
                                                                engine::ExecuteEvents::endDragHandler);
    }
    void Wheel(Vector2 scrollDelta) {
        engine::PointerEventData p = Pointer(Vector2(640, 360));
        p.scrollDelta = scrollDelta;
        engine::ExecuteEvents::Execute<engine::IScrollHandler>(scroll->gameObject(), p, engine::ExecuteEvents::scrollHandler);
    }
    // Clears the velocity as well, so that a glide left by an earlier case does not move the
    // content off the place just set.
    void PlaceAt(float y) {
        content->SetAnchoredPosition(Vector2(0, y));
        scroll->SetVelocity(Vector2());
    }
    // Steps until the glide has stopped.
    void Settle() {
        // The exact comparison can end the loop because the view sets a slow glide's velocity to
        // zero. The limit of 600 frames (10 s) stops a view that keeps moving.
        for (int i = 0; i < 600 && scroll->velocity() != Vector2(); ++i) Step();
    }
    float y() const { return content->anchoredPosition().y; }

    engine::EventSystem* system = nullptr;
    ParentRecorder* recorder = nullptr;
    CustomScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(CustomScrollRectTest, TheGlideIsIntegratedExactlySoStepSizeDoesNotChangeIt) {
    const float k = std::log(kRate);
    const float dt = 0.1f;
    PlaceAt(100);
    scroll->SetVelocity(Vector2(0, 300));
    Step(1, dt);
    // With dt = 0.1 the factor is 0.8185, so the content moves 300 * 0.1815 / 2.0025 = 27.19 to
    // 127.19, and the velocity falls to 245.56.
    const float a = std::pow(kRate, dt);
    EXPECT_NEAR(y(), 100 + 300 * (1 - a) / -k, 1e-3f);
    EXPECT_NEAR(scroll->velocity().y, 300 * a, 1e-3f);

    const float afterOne = y();
    PlaceAt(100);
    scroll->SetVelocity(Vector2(0, 300));
    // The same tenth of a second in two halves has to end in the same place. Moving by velocity
    // times frame time would make the result depend on the frame rate.
    Step(2, dt / 2);
    EXPECT_NEAR(y(), afterOne, 1e-3f);

    // At rest after v * b, short only by the glide below 1 unit per second.
    PlaceAt(100);
    scroll->SetVelocity(Vector2(0, 1000));
    Settle();
    EXPECT_NEAR(kB, 0.4994f, 1e-4f);
    // A glide dropped at 1 unit per second still had up to kB, about 0.4994 units, to go, which is
    // why half a unit is allowed here and after the other settled glides.
    EXPECT_NEAR(y(), 100 + 1000 * kB, 0.5f);
}

TEST_F(CustomScrollRectTest, ReleasingAPressGlidesOntoTheNearestSlot) {
    scroll->SetSnapToClosest(Vector2(0, 100));
    PlaceAt(30);
    engine::PointerEventData p = Pointer(Vector2(640, 360));
    Press(p);
    // The press reaches the parent even though the view handles it as well.
    EXPECT_EQ(recorder->seen, std::vector<std::string>{"press"});
    // No finger is down in a headless run, so the next frame finds the press released.
    Step();
    // The velocity is read after one frame of decay, so dividing by that frame's factor recovers
    // the starting value. Going from 30 back to slot 0 takes -30 / kB = -60.07.
    const float v0 = scroll->velocity().y / std::pow(kRate, float(kFrame));
    EXPECT_NEAR(v0, -30 / kB, 0.01f);
    EXPECT_NEAR(v0, -60.07f, 0.01f);
    Settle();
    EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(CustomScrollRectTest, SnappingPicksTheLandingSlot) {
    scroll->SetSnapToClosest(Vector2(0, 100));
    struct Case {
        // The start, the distance the glide would cover without snapping, and the slot it should
        // be aimed at.
        float from, travel, landing;
    };
    const Case cases[] = {
        {0, 30, 100},    // a weak flick is raised to 80 and reaches the next slot
        {0, -30, -100},
        {0, 5, 0},       // too weak to count
        {0, 95, 100},
        {50, 0, 0},      // exactly half-way: the even slot
        {150, 0, 200},
        {230, 0, 200},
    };
    for (const Case& c : cases) {
        PlaceAt(c.from);
        // Dividing by kB turns the wanted travel into a starting velocity, and multiplying by kB
        // below turns the snapped velocity back into a distance. No frame runs in between, so a
        // row may aim at -100, beyond the top edge.
        scroll->SetVelocity(Vector2(0, c.travel / kB));
        scroll->DoSnapToClosest();
        EXPECT_NEAR(c.from + scroll->velocity().y * kB, c.landing, 1e-3f) << c.from << " + " << c.travel;
    }
    // Plays the first case through real frames as well, to show that the aimed velocity does bring
    // the content to the slot.
    PlaceAt(0);
    scroll->SetVelocity(Vector2(0, 30 / kB));
    scroll->DoSnapToClosest();
    Settle();
    EXPECT_NEAR(y(), 100, 0.5f);

    // SnapToPosition aims one axis's glide at any anchored position.
    PlaceAt(10);
    // Axis 1 is y. The target of 345 lies between slots, so the aim is not rounded to the spacing
    // of 100.
    scroll->SnapToPosition(1, 345);
    EXPECT_NEAR(10 + scroll->velocity().y * kB, 345, 1e-3f);
}

TEST_F(CustomScrollRectTest, AWheelNotchMovesTheLandingSlotByOneWhateverTheSensitivity) {
    scroll->SetSnapToClosest(Vector2(0, 100));
    // An odd sensitivity, so that any influence on the slot steps would show in the landing
    // positions.
    scroll->SetScrollSensitivity(37);
    struct Case {
        std::vector<Vector2> notches;
        float landing;
    };
    const Case cases[] = {
        {{Vector2(0, -1)}, 100},  // wheel down shows what lies below
        {{Vector2(0, 1)}, -100},
        {{Vector2(0, 0)}, 100},   // a zero delta steps on
        {{Vector2(0, -3), Vector2(0, -1)}, 200},
        {{Vector2(-2, 0)}, -100},  // a vertical view takes a larger sideways turn as its own
    };
    for (const Case& c : cases) {
        PlaceAt(0);
        // Notches build on the landing slot of the one before, not on the content's position,
        // which has not moved yet. Their size does not count: -3 followed by -1 moves two slots,
        // to 200.
        for (Vector2 n : c.notches) Wheel(n);
        EXPECT_NEAR(scroll->velocity().y * kB, c.landing, 1e-3f) << c.notches.size();
        // With snapping on, a notch changes the velocity and leaves the position to the coming
        // frames.
        EXPECT_FLOAT_EQ(y(), 0.0f);
    }

    // Without snapping the wheel moves the content by the sensitivity.
    scroll->SetSnapToClosest(Vector2());
    PlaceAt(0);
    Wheel(Vector2(0, -2));
    // Two units of wheel at a sensitivity of 37 move the content by 74 at once, without a glide.
    // The sign turns over, since wheel down increases y.
    EXPECT_FLOAT_EQ(y(), 74.0f);
}

TEST_F(CustomScrollRectTest, ADragMostlyAlongAnAxisTheViewCannotScrollGoesToTheParent) {
    struct Case {
        bool horizontal;
        Vector2 firstMove;
        // Whether the whole drag is expected to go to the parent instead of moving the content.
        bool routed;
    };
    const Case cases[] = {
        {false, Vector2(10, 3), true},
        {false, Vector2(3, 3), false},
        {true, Vector2(10, 3), false},  // a view scrolling both ways never routes
    };
    for (const Case& c : cases) {
        scroll->SetHorizontal(c.horizontal);
        // Far enough from both edges that a drag the view handles itself moves the content
        // visibly.
        PlaceAt(300);
        recorder->seen.clear();
        engine::PointerEventData p = Pointer(Vector2(640, 360) + c.firstMove, c.firstMove);
        Press(p);
        // The choice is made here, from the pointer's delta. On a vertical view (10, 3) is mostly
        // sideways and goes to the parent, while the tie (3, 3) stays with the view.
        Begin(p);
        // In the routed case this move goes 50 across and 63 down, mostly along the axis the view
        // can scroll. It still goes to the parent, because the choice holds until the drag ends.
        DragTo(p, Vector2(700, 300));
        DragTo(p, Vector2(760, 250));
        EXPECT_EQ(scroll->IsDragging(), !c.routed);
        End(p);
        // The press reaches the parent in every case; the other four events follow only when the
        // drag is routed.
        const std::vector<std::string> routed{"press", "begin", "drag", "drag", "end"};
        const std::vector<std::string> pressOnly{"press"};
        EXPECT_EQ(recorder->seen, c.routed ? routed : pressOnly) << c.firstMove.x << "," << c.firstMove.y;
        if (c.routed) EXPECT_FLOAT_EQ(y(), 300.0f);
        else EXPECT_NE(y(), 300.0f);
        EXPECT_FALSE(scroll->IsDragging());
    }
}

TEST_F(CustomScrollRectTest, TheDragDistanceAddsUpEveryMovementOnEachAxis) {
    scroll->SetHorizontal(true);
    PlaceAt(300);
    engine::PointerEventData p = Pointer(Vector2(640, 360), Vector2(1, 0));
    Press(p);
    Begin(p);
    EXPECT_TRUE(scroll->IsDragging());
    // Fifty to the right and fifty back add up to 100 travelled, although the content ends where
    // it began. The delta of 1 that the drag began with is not counted.
    DragTo(p, Vector2(690, 360));
    DragTo(p, Vector2(640, 360));
    EXPECT_FLOAT_EQ(scroll->TotalDragDistance().x, 100.0f);
    EXPECT_FLOAT_EQ(scroll->TotalDragDistance().y, 0.0f);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(y(), 300.0f);
    End(p);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(CustomScrollRectTest, DraggedPastItsEdgeAnElasticViewFollowsLessAndAClampedOneNotAtAll) {
    struct Case {
        CustomScrollRect::MovementType type;
        float expected;
    };
    // Comes to 49.55, so a pull of 100 on the 500 unit view moves the elastic content about half
    // as far as the pointer.
    const float overshoot = (1 - 1 / 1.11f) * 500;
    for (const Case& c : {Case{CustomScrollRect::MovementType::Elastic, -overshoot},
                          Case{CustomScrollRect::MovementType::Clamped, 0.0f},
                          Case{CustomScrollRect::MovementType::Unrestricted, -100.0f}}) {
        scroll->SetMovementType(c.type);
        // Each case starts at the top edge, where pulling down leaves the content's range at once.
        PlaceAt(0);
        engine::PointerEventData p = Pointer(Vector2(640, 360), Vector2(0, -1));
        Begin(p);
        // Pulled 100 down from the top edge.
        DragTo(p, Vector2(640, 260));
        EXPECT_NEAR(y(), c.expected, 1e-3f);
        End(p);
    }
    EXPECT_NEAR(overshoot, 49.55f, 0.01f);

    // Let go, the elastic view springs back to its edge (its last hundredths creep, as the
    // spring's speed below 1 is dropped each frame).
    scroll->SetMovementType(CustomScrollRect::MovementType::Elastic);
    content->SetAnchoredPosition(Vector2(0, -50));
    // A tenth of a second brings the content more than half way back, to above -25. The further 54
    // frames complete one second.
    Step(6);
    EXPECT_GT(y(), -50.0f * 0.5f);
    Step(54);
    EXPECT_NEAR(y(), 0.0f, 0.05f);
}

TEST_F(CustomScrollRectTest, SettingTheNormalisedPositionMovesOnlyForMoreThanAHundredthOfAUnit) {
    // The normalised position is 1 at the top and 0 at the bottom, so it runs against the
    // content's y.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVelocity(Vector2(0, 123));
    // 0.005 units of the 1500 hidden.
    scroll->SetVerticalNormalizedPosition(1.0f - 0.005f / 1500.0f);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    // A change too small to apply leaves the glide running as well; the real move below stops it.
    EXPECT_FLOAT_EQ(scroll->velocity().y, 123.0f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 1500 hidden units.
    EXPECT_NEAR(y(), 750.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(CustomScrollRectTest, ScrollbarsShowTheVisibleShareAndPositionAndDriveTheContent) {
    auto makeBar = [this](const char* name) {
        engine::RectTransform* rect = MakeRect(name, scroll->transform());
        return rect->gameObject()->AddComponent<engine::Scrollbar>();
    };
    engine::Scrollbar* vBar = makeBar("Vertical");
    engine::Scrollbar* hBar = makeBar("Horizontal");
    scroll->SetVerticalScrollbar(vBar);
    scroll->SetHorizontalScrollbar(hBar);
    // Permanent: shown exactly when its axis scrolls; auto-hide: when the content is larger than the view.
    scroll->SetHorizontalScrollbarVisibility(CustomScrollRect::ScrollbarVisibility::AutoHide);
    PlaceAt(750);
    Step();
    // The handle covers the visible share, 500 / 2000. The value is 1 - 750 / 1500 = 0.5.
    EXPECT_FLOAT_EQ(vBar->size(), 0.25f);
    EXPECT_NEAR(vBar->value(), 0.5f, 1e-4f);
    EXPECT_TRUE(vBar->gameObject()->activeSelf());
    // The content is exactly as wide as the view, so there is nothing to scroll sideways and the
    // auto-hiding bar disappears.
    EXPECT_FALSE(hBar->gameObject()->activeSelf());

    scroll->SetVerticalScrollbarVisibility(CustomScrollRect::ScrollbarVisibility::AutoHide);
    // 400 units fit into the 500 unit view, so the vertical bar now hides as well.
    content->SetSizeDelta(Vector2(0, 400));
    Step(2);
    EXPECT_FALSE(vBar->gameObject()->activeSelf());

    // The bar moves the content.
    content->SetSizeDelta(Vector2(0, 2000));
    PlaceAt(0);
    Step();
    // The bar was hidden by the short content. It is switched on by hand, so this check does not
    // depend on when auto-hide brings it back.
    vBar->gameObject()->SetActive(true);
    // Zero is the bottom, so y becomes 1500. The bar's change moves the content within the call,
    // before another frame.
    vBar->SetValue(0.0f);
    EXPECT_NEAR(y(), 1500.0f, 1e-3f);
}

TEST_F(CustomScrollRectTest, WithoutContentTheViewIgnoresInput) {
    scroll->SetContent(nullptr);
    engine::PointerEventData p = Pointer(Vector2(640, 360), Vector2(10, 0));
    Press(p);
    Begin(p);
    EXPECT_FALSE(scroll->IsDragging());
    // Without content even the press is not passed on to the parent.
    EXPECT_TRUE(recorder->seen.empty());
    // A frame must also run through with no content to move.
    Step();
}

} // namespace
} // namespace vurn
