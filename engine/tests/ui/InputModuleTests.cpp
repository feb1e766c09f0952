// Tests of the standalone input module: taps and clicks, click counts, drags,
// scrolling, hovering, navigation with repeats, submit and cancel, and a
// replaced input source.
#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/testing/LogCapture.h"
#include "engine/tests/ui/EventTestSupport.h"

namespace engine::uitest {
namespace {

using Events = std::vector<std::string>;

// Queues touches, mouse, wheel, key and controller events, runs frames, and compares the log that
// the handlers write with the sequence expected. Handler makes an image at a place on the screen
// and puts one kind of handler on it; its parent decides where an event goes when the object hit
// does not handle it. Events are queued first and take effect in the next Frame, so the number of
// frames between them is part of each test. Tests that go through several stages clear the log
// between them, since it keeps on growing.
class InputModuleTest : public EventTest {
protected:
    // An image with a handler of type H on it.
    template <class H>
    H* Handler(const std::string& name, Rect screenRect, Transform* parent = nullptr) {
        Image* image = MakeImage(name, parent ? parent : canvas->transform(), screenRect);
        return image->gameObject()->AddComponent<H>();
    }
};

TEST_F(InputModuleTest, ATapGivesDownUpAndOneClick) {
    // Both handlers sit on one object, so the order of hovering and pressing can be read from a
    // single log.
    Handler<Clicks>("Button", Rect(100, 100, 100, 100))->gameObject()->AddComponent<Hover>();
    Frame();
    input->Down(1, now, Vector2(150, 150));
    Frame();
    // The finger queued as 1 is asked for as pointer 0.
    EXPECT_TRUE(system->IsPointerOverGameObject(0));
    input->Up(1, now, Vector2(150, 150));
    Frame();
    Frame();
    // A lifted finger hovers over nothing, so the exit follows the click by itself and the pointer
    // is no longer over the object.
    EXPECT_EQ(Log(), (Events{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
    EXPECT_FALSE(system->IsPointerOverGameObject(0));

    // Lifted somewhere else: no click.
    Log().clear();
    input->Down(1, now, Vector2(150, 150));
    Frame();
    input->Move(1, now, Vector2(400, 400));
    Frame();
    input->Up(1, now, Vector2(400, 400));
    Frame();
    // The exit comes with the move, before the lift. The release still goes to the object that was
    // pressed, but the finger is over something else, so there is no click.
    EXPECT_EQ(Log(), (Events{"Button:enter", "Button:down", "Button:exit", "Button:up"}));
}

TEST_F(InputModuleTest, PressesOfTheSameObjectWithinTheWindowCountUp) {
    Clicks* clicks = Handler<Clicks>("Button", Rect(100, 100, 100, 100));
    const Vector2 at(150, 150);
    input->MouseMove(now, at);
    Frame();
    struct Case {
        double gap;
        std::vector<int> counts;
    };
    // The gap runs from press to press: 0.05 held and the rest released. At 0.25 the second press
    // counts as 2, at 0.35 the count starts again at 1.
    for (const Case& c : {Case{0.25, {1, 2}}, Case{0.35, {1, 1}}}) {
        clicks->clickCounts.clear();
        input->MouseDown(now, at);
        Frame(0.05);
        input->MouseUp(now, at);
        Frame(c.gap - 0.05);
        input->MouseDown(now, at);
        Frame(0.05);
        input->MouseUp(now, at);
        // A long pause, so that the first press of the next case is not counted on from this one.
        Frame(1.0);
        EXPECT_EQ(clicks->clickCounts, c.counts) << c.gap;
    }
    // Over the image the mouse is over an interface object.
    EXPECT_TRUE(system->IsPointerOverGameObject());
    input->MouseMove(now, Vector2(500, 500));
    Frame();
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

TEST_F(InputModuleTest, ADragBeginsOncePastTheThreshold) {
    struct Case {
        float moved;
        bool useThreshold;
        bool begins;
    };
    // The distances below are chosen around 10, so another default would make them meaningless.
    ASSERT_EQ(system->pixelDragThreshold, 10);
    Drags* drags = Handler<Drags>("Item", Rect(100, 100, 100, 100));
    Frame();
    // 5 pixels stay under the threshold and 11 pass it; with the threshold turned off a single
    // pixel is enough.
    for (const Case& c : {Case{5.0f, true, false}, Case{11.0f, true, true}, Case{1.0f, false, true}}) {
        Log().clear();
        drags->useDragThreshold = c.useThreshold;
        input->Down(1, now, Vector2(120, 150));
        Frame();
        input->Move(1, now, Vector2(120 + c.moved, 150));
        Frame();
        input->Up(1, now, Vector2(120 + c.moved, 150));
        Frame();
        // A press always announces a possible drag, but a drag that never began has no end either.
        const Events expected = c.begins ? Events{"Item:potential", "Item:begin", "Item:drag", "Item:end"}
                                         : Events{"Item:potential"};
        EXPECT_EQ(Log(), expected) << c.moved << " " << c.useThreshold;
    }
    // Left over from the last case, which moved one pixel to the right.
    EXPECT_EQ(drags->lastDelta, Vector2(1, 0));
}

TEST_F(InputModuleTest, ADragTakesThePointerAndEndsAfterTheDrop) {
    Drags* list = Handler<Drags>("List", Rect(0, 0, 300, 300));
    // Item handles clicks but not drags, so the press goes to it and the drag to its parent, List.
    Handler<Clicks>("Item", Rect(100, 100, 100, 100), list->transform());
    Handler<Drops>("Target", Rect(400, 100, 100, 100));
    Frame();
    input->Down(1, now, Vector2(150, 150));
    Frame();
    input->Move(1, now, Vector2(450, 150));
    Frame();
    input->Up(1, now, Vector2(450, 150));
    Frame();
    // When the drag begins, Item is released without a click, since the pointer now belongs to
    // List. The drop reaches the target before List hears the end, so a drag's end handler can
    // rely on the drop having happened.
    EXPECT_EQ(Log(), (Events{"Item:down", "List:potential", "List:begin", "Item:up", "List:drag", "Target:drop",
                             "List:end"}));
}

TEST_F(InputModuleTest, IndirectTouchesAreSkipped) {
    Handler<Clicks>("Button", Rect(100, 100, 100, 100));
    DisplayEvent e;
    e.kind = DisplayEventKind::TouchDown;
    e.device = 7;
    // Right on the button, where a direct touch would have logged a press.
    e.position = Vector2(150, 150);
    e.touchType = TouchType::Indirect;
    Queue(e);
    Frame();
    e.kind = DisplayEventKind::TouchUp;
    Queue(e);
    Frame();
    EXPECT_TRUE(Log().empty());
}

TEST_F(InputModuleTest, TheWheelScrollsTheHandlerAboveThePointer) {
    Scrolls* view = Handler<Scrolls>("View", Rect(0, 0, 300, 300));
    // Row is on top under the pointer but does not scroll, so the wheel has to go up to View.
    Handler<Clicks>("Row", Rect(100, 100, 100, 100), view->transform());
    Frame();
    input->MouseMove(now, Vector2(150, 150));
    Wheel(Vector2(0, 2));
    Frame();
    Wheel(Vector2(1, -0.5f));
    Frame();
    Frame();
    // (0, 2) and (1, -0.5) add up to this. The last frame had no wheel event, so an amount that
    // was delivered twice would show in the total.
    EXPECT_EQ(view->total, Vector2(1, 1.5f));
}

TEST_F(InputModuleTest, ThePointerEntersAndExitsUpToTheSharedParent) {
    Hover* panel = Handler<Hover>("Panel", Rect(0, 0, 400, 300));
    Handler<Hover>("A", Rect(0, 0, 100, 100), panel->transform());
    Handler<Hover>("B", Rect(200, 0, 100, 100), panel->transform());
    Frame();
    // In turn over the first child, the second child, the bare panel and nothing.
    for (Vector2 at : {Vector2(50, 50), Vector2(250, 50), Vector2(350, 50), Vector2(600, 50)}) {
        input->MouseMove(now, at);
        Frame();
    }
    // Going from one child to the other leaves the panel entered, as both are inside it. Moving
    // onto its bare part exits the child alone, and the panel hears its exit when the pointer
    // leaves it altogether.
    EXPECT_EQ(Log(), (Events{"A:enter", "Panel:enter", "A:exit", "B:enter", "B:exit", "Panel:exit"}));
}

// Selects a menu before each test, since navigation, submit and cancel are sent to the selected
// object or upwards from it.
class NavigationTest : public InputModuleTest {
protected:
    void SetUp() override {
        InputModuleTest::SetUp();
        menu = Handler<Navigation>("Menu", Rect(0, 0, 100, 100));
        system->SetSelectedGameObject(menu->gameObject());
        Frame();
    }
    // Announces the controller each time before moving its axis, so a test can call it without
    // connecting a pad first; the repeated announcement is for the same device.
    void Pad(ControllerAxis axis, float value) {
        DisplayEvent e;
        e.device = 3;
        e.kind = DisplayEventKind::ControllerAdded;
        Queue(e);
        e.kind = DisplayEventKind::ControllerAxisMotion;
        e.axis = axis;
        e.axisValue = value;
        Queue(e);
    }
    Navigation* menu = nullptr;
};

TEST_F(NavigationTest, AHeldDirectionMovesAtOnceThenAfterTheDelayThenAtTheRate) {
    // Frames of 7 ms, so no move falls on a frame boundary.
    constexpr double kFrame = 0.007;
    Key(KeyCode::RightArrow, true);
    // 150 frames of 7 ms make 1.05 seconds: one move at the start, one after half a second and
    // then about one every tenth, which is more than the five asked for below.
    for (int i = 0; i < 150; ++i) Frame(kFrame);
    ASSERT_GE(menu->moveTimes.size(), 5u);
    EXPECT_EQ(menu->moves[0], MoveDirection::Right);
    // A move can happen only in a frame, so it comes at the first one after the delay is over,
    // less than a frame late. The small margin is for rounding in the float times.
    EXPECT_GE(menu->moveTimes[1] - menu->moveTimes[0], 0.5f - 1e-4f);
    EXPECT_LT(menu->moveTimes[1] - menu->moveTimes[0], 0.5f + kFrame);
    for (std::size_t i = 2; i < menu->moveTimes.size(); ++i) {
        EXPECT_GE(menu->moveTimes[i] - menu->moveTimes[i - 1], 0.1f - 1e-4f) << i;
        EXPECT_LT(menu->moveTimes[i] - menu->moveTimes[i - 1], 0.1f + kFrame) << i;
    }
    // The selected object is updated in each frame, whether it moves or not; the frame in SetUp
    // makes it more than 150.
    EXPECT_GT(menu->updates, 150);

    // A new direction moves at once; nothing held, nothing moves.
    const std::size_t before = menu->moves.size();
    Key(KeyCode::RightArrow, false);
    Key(KeyCode::UpArrow, true);
    Frame(kFrame);
    ASSERT_EQ(menu->moves.size(), before + 1);
    EXPECT_EQ(menu->moves.back(), MoveDirection::Up);
    Key(KeyCode::UpArrow, false);
    // 0.7 seconds, longer than the first delay, so a direction that was still taken as held would
    // have moved again.
    for (int i = 0; i < 100; ++i) Frame(kFrame);
    EXPECT_EQ(menu->moves.size(), before + 1);
}

TEST_F(NavigationTest, APadStickMovesOnlyPastTheDeadZone) {
    Pad(ControllerAxis::LeftX, -0.5f);
    Frame();
    EXPECT_TRUE(menu->moves.empty());
    // The bound lies between the two: half way is ignored, 0.7 moves.
    Pad(ControllerAxis::LeftX, -0.7f);
    Frame();
    // The stick reports y down: pushed up it is negative.
    Pad(ControllerAxis::LeftX, 0.0f);
    // The x axis was centred first, so that the push up is not weighed against one to the left.
    Pad(ControllerAxis::LeftY, -1.0f);
    Frame();
    EXPECT_EQ(menu->moves, (std::vector<MoveDirection>{MoveDirection::Left, MoveDirection::Up}));
}

TEST_F(NavigationTest, SubmitReachesTheSelectionAndCancelTheNearestHandlerUp) {
    // The selection's own handlers hear them, not the one above.
    menu->transform()->parent()->gameObject()->AddComponent<Navigation>();
    Key(KeyCode::Return, true);
    Frame();
    // Released before the next key goes down, so each one counts as a fresh press.
    Key(KeyCode::Return, false);
    Key(KeyCode::Escape, true);
    Frame();
    Key(KeyCode::Escape, false);
    Key(KeyCode::Space, true);
    Frame();
    // Return and Space both submit and Escape cancels; the parent has the same handlers, yet
    // nothing is logged for it.
    EXPECT_EQ(Log(), (Events{"Menu:submit", "Menu:cancel", "Menu:submit"}));

    // A selection without a cancel handler: cancel reaches the nearest one above.
    Log().clear();
    // A bare child of the menu, with no handlers of its own.
    GameObject* item = Make("Item", menu->transform());
    system->SetSelectedGameObject(item);
    Key(KeyCode::Space, false);
    Key(KeyCode::Escape, true);
    Frame();
    Key(KeyCode::Escape, false);
    Frame();
    EXPECT_EQ(Log(), (Events{"Menu:cancel"}));
    system->SetSelectedGameObject(menu->gameObject());
    Key(KeyCode::Space, true);
    Frame();

    // Navigation off: nothing moves or submits, but the selection still updates.
    Log().clear();
    system->sendNavigationEvents = false;
    // Taken before the frame, so the check below can ask for exactly one more update.
    const int updates = menu->updates;
    Key(KeyCode::Space, false);
    Key(KeyCode::Return, true);
    Key(KeyCode::LeftArrow, true);
    Frame();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(menu->updates, updates + 1);
}

TEST_F(NavigationTest, TheInputSourceNamesItsAxesAndButtons) {
    const BaseInput* source = module->input();
    ASSERT_NE(source, nullptr);
    // Keys, the pad's d-pad and its stick; the furthest push wins.
    Key(KeyCode::LeftArrow, true);
    Key(KeyCode::UpArrow, true);
    Frame();
    // Left and down are negative, right and up positive.
    EXPECT_EQ(source->GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_EQ(source->GetAxisRaw("Vertical"), 1.0f);
    Key(KeyCode::LeftArrow, false);
    Key(KeyCode::UpArrow, false);
    Pad(ControllerAxis::LeftX, 0.4f);
    Pad(ControllerAxis::LeftY, 0.25f);
    Frame();
    // The axis is reported as it is, even below the push that makes a move.
    EXPECT_FLOAT_EQ(source->GetAxisRaw("Horizontal"), 0.4f);
    // The stick's y grows downwards and the axis upwards, so 0.25 turns into -0.25.
    EXPECT_FLOAT_EQ(source->GetAxisRaw("Vertical"), -0.25f);
    DisplayEvent dpad;
    dpad.device = 3;
    dpad.kind = DisplayEventKind::ControllerButtonDown;
    dpad.button = ControllerButton::DPadDown;
    Queue(dpad);
    dpad.button = ControllerButton::B;
    Queue(dpad);
    Frame();
    // The stick still gives -0.25, but the d-pad counts as a full push and wins.
    EXPECT_EQ(source->GetAxisRaw("Vertical"), -1.0f);
    EXPECT_TRUE(source->GetButtonDown("Cancel"));
    EXPECT_FALSE(source->GetButtonDown("Submit"));
    Key(KeyCode::KeypadEnter, true);
    Frame();
    EXPECT_TRUE(source->GetButtonDown("Submit"));
    // B was never released, but its press belongs to the frame before, so it no longer counts as
    // going down.
    EXPECT_FALSE(source->GetButtonDown("Cancel"));

    // A name it does not know is an error, said once.
    testing::LogCapture log;
    EXPECT_EQ(source->GetAxisRaw("Sideways"), 0.0f);
    // Asked twice on purpose: both answers are 0, but the log count below must stay at 1.
    EXPECT_EQ(source->GetAxisRaw("Sideways"), 0.0f);
    EXPECT_FALSE(source->GetButtonDown("Jump"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "\"Sideways\""), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "\"Jump\""), 1);

    // The finger the mouse makes is no touch for the interface.
    input->MouseDown(now, Vector2(10, 10));
    input->Down(2, now, Vector2(20, 20));
    Frame();
    // The mouse is held as well, yet the one touch counted is the finger, and it takes index 0.
    ASSERT_EQ(source->touchCount(), 1);
    EXPECT_EQ(source->GetTouch(0).position, Vector2(20, 20));
    // An index past the last touch gives an empty touch at the origin instead of reading out of
    // range.
    EXPECT_EQ(source->GetTouch(1).position, Vector2());
}

// Game code's own input source: a submit press and one finger, as scripted.
class ScriptedInput : public BaseInput {
public:
    bool submit = false;
    bool fingerDown = false;
    Touch finger;
    bool GetButtonDown(std::string_view name) const override { return submit && name == "Submit"; }
    int touchCount() const override { return fingerDown ? 1 : 0; }
    // The index is ignored, as there is at most one finger. The reference is to the member, so it
    // shows later changes to the script.
    const Touch& GetTouch(int) const override { return finger; }
};

TEST_F(NavigationTest, GameCodeCanReplaceTheInputSource) {
    Clicks* button = Handler<Clicks>("Button", Rect(200, 200, 100, 100));
    // Kept so the test can tell that the module goes back to the very same source at the end.
    BaseInput* own = module->input();
    ASSERT_NE(own, nullptr);
    auto* scripted = module->gameObject()->AddComponent<ScriptedInput>();
    // A derived source on the object is not taken for the module's own.
    EXPECT_EQ(module->input(), own);
    module->SetInputOverride(scripted);
    EXPECT_EQ(module->input(), scripted);

    scripted->submit = true;
    Frame();
    // Left on for a single frame, so the menu hears one submit.
    scripted->submit = false;
    scripted->fingerDown = true;
    scripted->finger.position = Vector2(250, 250);
    scripted->finger.phase = TouchPhase::Began;
    Frame();
    // One frame begins the touch and the next ends it at the same point, which is a full tap on
    // the button.
    scripted->finger.phase = TouchPhase::Ended;
    Frame();
    scripted->fingerDown = false;
    // The real keyboard is not read meanwhile.
    Key(KeyCode::Return, true);
    Frame();
    // One submit from the script and none from the real Return key, then the tap.
    EXPECT_EQ(Log(), (Events{"Menu:submit", "Button:down", "Button:up", "Button:click"}));
    EXPECT_EQ(button->clickCounts, (std::vector<int>{1}));

    // Null takes the override away, and the module uses its own source again.
    module->SetInputOverride(nullptr);
    EXPECT_EQ(module->input(), own);
}

} // namespace
} // namespace engine::uitest
