// Tests of input: simulated mouse touches, finger ids, taps and cancelled touches,
// mouse buttons and wheel, typed and composed text, touch kinds and deltas.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "engine/display/Display.h"
#include "engine/display/HeadlessDisplayBackend.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// The button number is the device's, not the one Input uses: 1 is the main button, which becomes
// Input's 0, 3 becomes 1, and 2 stays 2.
DisplayEvent Mouse(DisplayEventKind kind, double time, float x, float y, int button = 1) {
    DisplayEvent e;
    e.kind = kind;
    e.time = time;
    e.position = Vector2(x, y);
    e.mouseButton = button;
    return e;
}

// device tells the fingers apart in the events. Input gives each one a fingerId of its own, which
// need not be the same number.
DisplayEvent Finger(DisplayEventKind kind, std::int64_t device, double time, float x, float y) {
    DisplayEvent e = Mouse(kind, time, x, y, 0);
    e.device = device;
    return e;
}

// repeat marks the further key-down events that come while a key is held.
DisplayEvent Key(DisplayEventKind kind, KeyCode key, bool repeat = false) {
    DisplayEvent e;
    e.kind = kind;
    e.key = key;
    e.repeat = repeat;
    return e;
}

DisplayEvent Text(DisplayEventKind kind, const char* text) {
    DisplayEvent e;
    e.kind = kind;
    // Cuts text that does not fit and still ends it with a zero. The "%s" keeps a percent sign in
    // the text from being read as a format.
    std::snprintf(e.text.data(), e.text.size(), "%s", text);
    return e;
}

// Input's static functions answer from the display that is open, so each test opens a fresh one
// and feeds it events through the fake backend.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<HeadlessDisplayBackend>();
        // The pointer is taken before the backend is moved into the display, which owns it from
        // then on. It is valid only as long as display lives.
        fake = backend.get();
        display = std::make_unique<Display>(std::move(backend));
        ASSERT_TRUE(display->Open(WindowSettings{}).Ok());
    }
    // One frame with these events.
    void Frame(std::initializer_list<DisplayEvent> events) {
        // Events are only queued here; Pump then handles them all as one frame. An empty list
        // still makes a frame, which is how the tests let phases and one-frame states run on.
        for (const DisplayEvent& e : events) fake->Queue(e);
        display->Pump();
    }
    // Checks the count at each use. The result refers to Input's own list, so a value needed in a
    // later frame is copied first, as the id is in the first test.
    const Touch& OnlyTouch() {
        EXPECT_EQ(Input::touchCount(), 1);
        return Input::touches()[0];
    }

    HeadlessDisplayBackend* fake = nullptr;
    std::unique_ptr<Display> display;
};

TEST_F(InputTest, MouseDragIsOneSimulatedTouchWithItsHistory) {
    Frame({Mouse(DisplayEventKind::MouseDown, 1.0, 10, 20)});
    const int id = OnlyTouch().fingerId;
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Began);
    EXPECT_TRUE(OnlyTouch().simulated);
    EXPECT_TRUE(OnlyTouch().history.empty());

    // Two moves in one frame make one touch at the last position. The position in between is found
    // only in the history.
    Frame({Mouse(DisplayEventKind::MouseMove, 1.01, 15, 20), Mouse(DisplayEventKind::MouseMove, 1.02, 30, 25)});
    const Touch& moved = OnlyTouch();
    EXPECT_EQ(moved.fingerId, id);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_DOUBLE_EQ(moved.startTime, 1.0);
    EXPECT_EQ(moved.startPosition, Vector2(10, 20));
    EXPECT_DOUBLE_EQ(moved.time, 1.02);
    EXPECT_EQ(moved.position, Vector2(30, 25));
    ASSERT_EQ(moved.history.size(), 2u);  // newest first, the current record left out
    EXPECT_DOUBLE_EQ(moved.history[0].time, 1.01);
    EXPECT_EQ(moved.history[0].position, Vector2(15, 20));
    EXPECT_DOUBLE_EQ(moved.history[1].time, 1.0);
    EXPECT_EQ(moved.history[1].position, Vector2(10, 20));

    // A frame without events turns Moved into Stationary and adds nothing to the history.
    Frame({});
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Stationary);
    EXPECT_EQ(OnlyTouch().history.size(), 2u);

    Frame({Mouse(DisplayEventKind::MouseUp, 1.1, 40, 25)});
    EXPECT_EQ(OnlyTouch().fingerId, id);
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);
    // The end takes its position from the release event, even without a move to that place before
    // it.
    EXPECT_EQ(OnlyTouch().position, Vector2(40, 25));
    EXPECT_DOUBLE_EQ(OnlyTouch().startTime, 1.0);

    // An ended touch is reported for one frame and is gone in the next.
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EachFingerKeepsItsOwnIdAndFreedIdsAreReused) {
    Frame({Mouse(DisplayEventKind::MouseDown, 1.0, 10, 10)});
    Frame({Finger(DisplayEventKind::TouchDown, 77, 1.1, 50, 50), Mouse(DisplayEventKind::MouseMove, 1.1, 12, 10)});
    ASSERT_EQ(Input::touchCount(), 2);
    // Copies, because the touches are compared with later frames after the list has changed.
    const Touch mouse = Input::touches()[0];
    const Touch finger = Input::touches()[1];
    EXPECT_NE(mouse.fingerId, finger.fingerId);
    EXPECT_EQ(mouse.phase, TouchPhase::Moved);
    EXPECT_EQ(finger.phase, TouchPhase::Began);
    EXPECT_FALSE(finger.simulated);

    Frame({Finger(DisplayEventKind::TouchMove, 77, 1.2, 60, 50)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches()[1].fingerId, finger.fingerId);
    EXPECT_EQ(Input::touches()[1].position, Vector2(60, 50));
    EXPECT_EQ(Input::touches()[0].position, Vector2(12, 10));  // another finger's move is not this one's

    Frame({Mouse(DisplayEventKind::MouseUp, 1.3, 12, 10)});
    // The mouse touch ended in the frame before, so its id is free again. The new finger takes
    // that id but stands last in the list, behind the older finger.
    Frame({Finger(DisplayEventKind::TouchDown, 78, 1.4, 5, 5)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches()[0].fingerId, finger.fingerId);
    EXPECT_EQ(Input::touches()[1].fingerId, mouse.fingerId);  // the lowest free id
}

TEST_F(InputTest, TapWithinOneFrameBeginsThenEndsNextFrame) {
    // Both events arrive in one frame, but a touch has one phase per frame. Began is reported
    // first, already at the release position (3, 1), and Ended is held back for the next frame, so
    // neither is lost.
    Frame({Finger(DisplayEventKind::TouchDown, 5, 2.0, 1, 1), Finger(DisplayEventKind::TouchUp, 5, 2.005, 3, 1)});
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Began);
    EXPECT_EQ(OnlyTouch().position, Vector2(3, 1));
    Frame({});
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CanceledTouchAndStrayEventsOfUnknownFingers) {
    // A move or release without a press before it makes no touch, and neither does a press of
    // mouse button 3, as only the main button simulates one.
    Frame({Finger(DisplayEventKind::TouchMove, 9, 1.0, 1, 1), Finger(DisplayEventKind::TouchUp, 9, 1.0, 1, 1),
           Mouse(DisplayEventKind::MouseMove, 1.0, 4, 4), Mouse(DisplayEventKind::MouseDown, 1.0, 4, 4, 3)});
    EXPECT_EQ(Input::touchCount(), 0);
    Frame({Finger(DisplayEventKind::TouchDown, 9, 1.0, 1, 1)});
    // A cancelled touch lasts one more frame, just like an ended one, but with a phase that tells
    // them apart.
    Frame({Finger(DisplayEventKind::TouchCancel, 9, 1.1, 1, 1)});
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Canceled);
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseSimulationCanBeTurnedOff) {
    Frame({Mouse(DisplayEventKind::MouseDown, 1.0, 10, 10)});
    // Turned off in the middle of a drag: the touch is reported as Canceled in the next frame and
    // does not simply vanish, so code that follows it can let go.
    display->input().SetSimulateTouchesFromMouse(false);
    Frame({Mouse(DisplayEventKind::MouseMove, 1.1, 20, 10)});
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Canceled);
    Frame({Mouse(DisplayEventKind::MouseDown, 1.2, 10, 10)});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, HistoryKeepsTheNewestRecords) {
    Frame({Finger(DisplayEventKind::TouchDown, 1, 0.0, 0, 0)});
    // Queued in a loop and pumped once, since Frame takes only a list written out in place.
    for (int i = 1; i <= 300; ++i) fake->Queue(Finger(DisplayEventKind::TouchMove, 1, i * 0.001, float(i), 0));
    display->Pump();
    ASSERT_EQ(OnlyTouch().history.size(), InputState::kMaxHistory);
    // The newest record, at 300, is the touch itself, so the history begins with the one before
    // it, 299.
    EXPECT_EQ(OnlyTouch().history.front().position, Vector2(299, 0));
    // The start stays that of the press, however many moves follow it.
    EXPECT_DOUBLE_EQ(OnlyTouch().startTime, 0.0);
}

TEST_F(InputTest, EscapeRaisesTheBackKeyOncePerPress) {
    Frame({Key(DisplayEventKind::KeyDown, KeyCode::Escape)});
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // Repeats keep the key held but are not new presses, so the back key is not raised again.
    Frame({Key(DisplayEventKind::KeyDown, KeyCode::Escape, true), Key(DisplayEventKind::KeyDown, KeyCode::Escape, true)});
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame({Key(DisplayEventKind::KeyUp, KeyCode::Escape)});
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Two presses in one frame are still one back press in that frame.
    Frame({Key(DisplayEventKind::KeyDown, KeyCode::Escape), Key(DisplayEventKind::KeyUp, KeyCode::Escape),
           Key(DisplayEventKind::KeyDown, KeyCode::Escape)});
    EXPECT_TRUE(Input::backKeyDown());
    Frame({});
    EXPECT_FALSE(Input::backKeyDown());
    // The None key, and a value at the limit of the key range, simply answer false.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(kKeyCodeLimit)));
}

TEST_F(InputTest, ControllersReportButtonsOncePerPressAndClampedAxes) {
    DisplayEvent added;
    added.kind = DisplayEventKind::ControllerAdded;
    added.device = 3;
    // Copied from the added event, so the device number stays the same and the button and axis
    // events reach the same controller.
    DisplayEvent press = added;
    press.kind = DisplayEventKind::ControllerButtonDown;
    press.button = ControllerButton::Start;
    DisplayEvent axis = added;
    axis.kind = DisplayEventKind::ControllerAxisMotion;
    axis.axis = ControllerAxis::LeftY;
    axis.axisValue = -1.5f;
    // The controller is announced twice but listed once, and the axis value of -1.5 is brought
    // back to -1.
    Frame({added, added, press, axis});
    ASSERT_EQ(Input::controllers().size(), 1u);
    const auto start = static_cast<std::size_t>(ControllerButton::Start);
    EXPECT_TRUE(Input::controllers()[0].pressed[start]);
    EXPECT_FLOAT_EQ(Input::controllers()[0].axes[static_cast<std::size_t>(ControllerAxis::LeftY)], -1.0f);
    // A second press without a release between is not a new press: pressed is false in this frame
    // while held stays true.
    Frame({press});
    EXPECT_FALSE(Input::controllers()[0].pressed[start]);
    EXPECT_TRUE(Input::controllers()[0].held[start]);
    DisplayEvent removed = added;
    removed.kind = DisplayEventKind::ControllerRemoved;
    Frame({removed});
    EXPECT_TRUE(Input::controllers().empty());
}

TEST(DisplayTest, FactsResizeCloseAndOneWindowAtATime) {
    // This test does not use the fixture, so no display is open yet.
    EXPECT_EQ(Display::Current(), nullptr);
    EXPECT_EQ(Input::touchCount(), 0);  // headless: no input at all
    EXPECT_FALSE(Input::backKeyDown());

    auto backend = std::make_unique<HeadlessDisplayBackend>();
    HeadlessDisplayBackend* fake = backend.get();
    Display display(std::move(backend));
    // Fullscreen cannot be set before a window is open.
    EXPECT_FALSE(display.SetFullscreen(true).Ok());
    // A width of 0 is refused. The failed call leaves the display closed but usable, as the next
    // line opens it.
    EXPECT_EQ(display.Open(WindowSettings{"t", 0, 10, false, true}).error, ErrorCode::InvalidArgument);
    ASSERT_TRUE(display.Open(WindowSettings{"t", 800, 600, false, true}).Ok());
    EXPECT_EQ(Display::Current(), &display);
    EXPECT_EQ(display.facts().width, 800);
    EXPECT_EQ(display.facts().safeArea.height, 600.0f);
    EXPECT_TRUE(display.facts().vsync);

    Display second(std::make_unique<HeadlessDisplayBackend>());
    // Only one display can be open at a time, and the refusal leaves the first one working.
    EXPECT_EQ(second.Open(WindowSettings{}).error, ErrorCode::AlreadyExists);

    ASSERT_TRUE(display.ToggleFullscreen().Ok());
    EXPECT_TRUE(display.facts().fullscreen);

    // Starts from the present facts, so only the width and the modes change.
    DisplayFacts bigger = fake->facts();
    bigger.width = 1024;
    bigger.modes = {{1920, 1080, 60}, {640, 480, 60}};
    // The display does not look at the new facts by itself: the Resized event makes it read them
    // again on the next Pump.
    fake->SetFacts(bigger);
    DisplayEvent resized;
    resized.kind = DisplayEventKind::Resized;
    fake->Queue(resized);
    display.Pump();
    EXPECT_EQ(display.facts().width, 1024);
    ASSERT_EQ(Screen::resolutions().size(), 2u);
    // The modes were given with the larger one first, so the list is sorted with the smaller one
    // in front.
    EXPECT_EQ(Screen::resolutions().front().width, 640);

    EXPECT_FALSE(display.closeRequested());
    // An event with nothing set is a request to close. It only raises a flag: the display stays
    // open until Close is called.
    fake->Queue(DisplayEvent{});  // the window's close button
    display.Pump();
    EXPECT_TRUE(display.closeRequested());
    display.Present();
    EXPECT_EQ(fake->presentedFrames(), 1);

    display.Close();
    EXPECT_EQ(Display::Current(), nullptr);
    // The list of resolutions goes with the window and is not kept from the last one.
    EXPECT_TRUE(Screen::resolutions().empty());
}

TEST_F(InputTest, MouseButtonsGoDownAndUpForOneFrame) {
    Frame({Mouse(DisplayEventKind::MouseDown, 1.0, 10, 10, 3)});
    EXPECT_TRUE(Input::GetMouseButtonDown(1) && Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonUp(1) || Input::GetMouseButtonDown(0));
    // An empty frame ends the one-frame Down state, while the button itself stays held until its
    // release.
    Frame({});
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    Frame({Mouse(DisplayEventKind::MouseUp, 1.1, 10, 10, 3)});
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // A click within one frame is both.
    Frame({Mouse(DisplayEventKind::MouseDown, 1.2, 10, 10, 2), Mouse(DisplayEventKind::MouseUp, 1.2, 10, 10, 2)});
    EXPECT_TRUE(Input::GetMouseButtonDown(2) && Input::GetMouseButtonUp(2));
    // The release came last, so the button is not held although it went down in this frame.
    EXPECT_FALSE(Input::GetMouseButton(2));
    // Button numbers outside the range, negative ones included, answer false.
    EXPECT_FALSE(Input::GetMouseButtonDown(5) || Input::GetMouseButtonDown(-1));
    EXPECT_TRUE(Input::mousePresent());
}

TEST_F(InputTest, TheWheelAddsUpWithinAFrame) {
    DisplayEvent wheel;
    wheel.kind = DisplayEventKind::MouseWheel;
    wheel.scroll = Vector2(0, 1);
    DisplayEvent more = wheel;
    more.scroll = Vector2(0.5f, 2);
    Frame({wheel, more});
    // The steps of one frame are summed on each axis: (0, 1) + (0.5, 2) = (0.5, 3). The next frame
    // starts again from zero.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.5f, 3));
    Frame({});
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2());
}

TEST_F(InputTest, TypedTextLastsAFrameAndCompositionUntilCommitted) {
    // Two text events in one frame are joined in order. The second is one character of two UTF-8
    // bytes, which must arrive unbroken.
    Frame({Text(DisplayEventKind::TextInput, "ab"), Text(DisplayEventKind::TextInput, "\xc3\xa9")});
    EXPECT_EQ(Input::inputString(), "ab\xc3\xa9");
    Frame({Text(DisplayEventKind::TextEditing, "ka")});
    // Text still being composed does not count as typed, so it appears only in the composition
    // string.
    EXPECT_EQ(Input::inputString(), "");
    // Unlike typed text, a composition outlasts an empty frame.
    Frame({});
    EXPECT_EQ(Input::compositionString(), "ka");
    Frame({Text(DisplayEventKind::TextInput, "X")});
    EXPECT_EQ(Input::inputString(), "X");
    // Committed text ends the composition, so the same input is not shown twice.
    EXPECT_EQ(Input::compositionString(), "");

    EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::Auto);
    Input::SetImeCompositionMode(IMECompositionMode::Off);
    Input::SetCompositionCursorPos(Vector2(5, 6));
    EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::Off);
    EXPECT_EQ(Input::compositionCursorPos(), Vector2(5, 6));
}

TEST_F(InputTest, TouchesKeepTheirKindAndTheirMoveSinceTheLastFrame) {
    // Touch counts as supported only once a real finger event has arrived, as the check after the
    // first frame shows.
    EXPECT_FALSE(Input::touchSupported());
    DisplayEvent pad = Finger(DisplayEventKind::TouchDown, 4, 1.0, 10, 10);
    pad.touchType = TouchType::Indirect;
    // The first finger carries its own kind, while the second keeps the default, Direct.
    Frame({pad, Finger(DisplayEventKind::TouchDown, 5, 1.0, 50, 50)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches()[0].type, TouchType::Indirect);
    EXPECT_EQ(Input::touches()[1].type, TouchType::Direct);
    // A touch that has just begun has not moved yet, so its delta is zero.
    EXPECT_EQ(Input::touches()[1].deltaPosition, Vector2());
    EXPECT_TRUE(Input::touchSupported());
    Frame({Finger(DisplayEventKind::TouchMove, 5, 1.01, 53, 50), Finger(DisplayEventKind::TouchMove, 5, 1.02, 60, 45)});
    // The delta spans the whole frame, not just the last event: from (50, 50) through (53, 50) to
    // (60, 45) is (10, -5).
    EXPECT_EQ(Input::touches()[1].deltaPosition, Vector2(10, -5));
    EXPECT_EQ(Input::touches()[0].deltaPosition, Vector2());
    Frame({});
    // Without a new move the delta returns to zero, so a resting finger does not seem to keep
    // moving.
    EXPECT_EQ(Input::touches()[1].deltaPosition, Vector2());
}

} // namespace
} // namespace engine
