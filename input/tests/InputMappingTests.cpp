// The facade: disabling, the debug panel, virtual presses, the controller walk and its bookkeeping.
#include <cmath>
#include <limits>

#include "engine/ProcessInstance.h"
#include "input/InputMappingSeams.h"
#include "input/tests/InputTestSupport.h"

namespace vurn::testing {
namespace {

TEST_F(InputTest, DisablingCases) {
    struct Case {
        const char* name;
        std::vector<int> calls;  // DisableInputThisFrame arguments on frame F, in order
        bool onF, onF1, onF2;
    };
    // An argument of n on frame F keeps input off through F + n: with 1, F and F + 1 are off and F
    // + 2 is on. The furthest end wins, so 3 and then 0 is still off on F + 2.
    const Case cases[] = {
        {"zero disables the rest of F only", {0}, false, true, true},
        {"one disables F and F+1", {1}, false, false, true},
        {"a negative argument acts as zero", {-1}, false, true, true},
        {"a later zero does not shorten an earlier three", {3, 0}, false, false, false},
    };
    for (const Case& c : cases) {
        // Gives each case a fresh frame, and the reset below drops what the case before it
        // disabled.
        Step();
        InputMapping::Reset();
        EXPECT_TRUE(InputMapping::IsEnabled()) << c.name;
        for (int frames : c.calls) InputMapping::DisableInputThisFrame(frames);
        EXPECT_EQ(InputMapping::IsEnabled(), c.onF) << c.name;
        Step();
        EXPECT_EQ(InputMapping::IsEnabled(), c.onF1) << c.name;
        Step();
        EXPECT_EQ(InputMapping::IsEnabled(), c.onF2) << c.name;
    }
}

TEST_F(InputTest, ScopesCountAndAScopeMadeWithFalseDoesNothing) {
    {
        InputMapping::DisableInputScope none(false);
        EXPECT_TRUE(InputMapping::IsEnabled());
    }
    EXPECT_EQ(InputMapping::disableCounter, 0);
    // Held by pointer so that it can be disposed early and destroyed afterwards.
    auto outer = std::make_unique<InputMapping::DisableInputScope>(true);
    {
        // Scopes are counted: two are open here, and closing the inner one leaves one, so input
        // stays off.
        InputMapping::DisableInputScope inner(true);
        EXPECT_FALSE(InputMapping::IsEnabled());
    }
    EXPECT_FALSE(InputMapping::IsEnabled());
    // Takes the counter from 1 to 0; the destructor that follows must not take it to -1, or a
    // later scope would fail to disable input.
    outer->Dispose();
    outer.reset();  // disposing twice counts once
    EXPECT_TRUE(InputMapping::IsEnabled());
    EXPECT_EQ(InputMapping::disableCounter, 0);
}

class VisiblePanel final : public IInputDebugPanel {
public:
    bool IsPanelVisible() override { return visible; }
    bool visible = true;
};

TEST_F(InputTest, VisibleDebugPanelSilencesQueriesAndHoldsVirtualPresses) {
    Register();
    ScriptedController keyboard;
    // The controller would answer every query below, so the false and zero results are due to the
    // panel.
    keyboard.held = keyboard.down = true;
    keyboard.value = 1.0f;
    service1.controllers = {&keyboard};
    auto panel = std::make_shared<VisiblePanel>();
    engine::ProcessInstance<IInputDebugPanel>::Install(panel);
    Step();
    InputMapping::AddVirtualPress(Cmd::Cancel);
    // The panel does not count as disabled input: this stays true while the queries go silent.
    EXPECT_TRUE(InputMapping::IsEnabled());
    EXPECT_FALSE(InputMapping::GetKey(Cmd::Submit));
    EXPECT_FALSE(InputMapping::GetKeyDown(Cmd::Submit));
    EXPECT_EQ(InputMapping::GetKeyValue(Cmd::Submit), 0.0f);
    EXPECT_FALSE(InputMapping::GetKey(Cmd::Cancel));
    // 0 marks a press that has not been read; the query for Cancel just above did not use it up.
    EXPECT_EQ(InputMapping::GetCurrentVirtualPress()->pressedOnFrame, 0);
    EXPECT_EQ(InputMapping::LastControllerInput(), nullptr);
    // Frames alone do not age an unread press; it is still waiting once the panel closes.
    Step(3);
    panel->visible = false;
    EXPECT_TRUE(InputMapping::GetKey(Cmd::Cancel));
    // Stamped by the first query that sees it, not when it was added.
    EXPECT_EQ(InputMapping::GetCurrentVirtualPress()->pressedOnFrame, Frame());
    // The panel is installed for the whole process, so leaving it would silence the queries of
    // later tests.
    engine::ProcessInstance<IInputDebugPanel>::Remove(panel.get());
}

TEST_F(InputTest, VirtualPressesReadOneFrameAndExpireTwoUpdatesLater) {
    Step();
    const int f = Frame();
    InputMapping::AddVirtualPress(Cmd::Submit);
    InputMapping::AddVirtualPress(Cmd::Cancel);
    // Only the press at the head of the queue answers. This query stamps Submit with frame f;
    // Cancel waits behind it.
    EXPECT_TRUE(InputMapping::GetKeyDown(Cmd::Submit));
    EXPECT_TRUE(InputMapping::GetKey(Cmd::Submit));  // the same stamp
    EXPECT_FALSE(InputMapping::GetKeyDown(Cmd::Cancel));
    InputMapping::Update(false);
    Step();
    // On f + 1 the stamp is a frame old, so Submit reads false, and it still keeps Cancel from
    // answering.
    EXPECT_FALSE(InputMapping::GetKeyDown(Cmd::Submit));
    EXPECT_FALSE(InputMapping::GetKeyDown(Cmd::Cancel));
    // An update on f + 1 leaves the press in place; the one on f + 2 removes it and brings Cancel
    // to the head.
    InputMapping::Update(false);
    ASSERT_NE(InputMapping::GetCurrentVirtualPress(), nullptr);
    EXPECT_EQ(InputMapping::GetCurrentVirtualPress()->command, Cmd::Submit);
    Step();
    EXPECT_EQ(Frame(), f + 2);
    InputMapping::Update(false);
    ASSERT_NE(InputMapping::GetCurrentVirtualPress(), nullptr);
    EXPECT_EQ(InputMapping::GetCurrentVirtualPress()->command, Cmd::Cancel);
    EXPECT_TRUE(InputMapping::GetKeyDown(Cmd::Cancel));
    // Cancel's stamp dates from its own first read, so waiting behind Submit has not cost it its
    // frame.
    EXPECT_GE(InputMapping::GetCurrentVirtualPress()->pressedOnFrame, f + 2);
}

TEST_F(InputTest, KeyDownOfAControllerTypeIgnoresOthersButNotVirtualPresses) {
    Register();
    ScriptedController keyboard(GameControllerType::Keyboard);
    keyboard.down = true;
    service1.controllers = {&keyboard};
    Step();
    EXPECT_FALSE(InputMapping::GetKeyDown(Cmd::Submit, GameControllerType::Mouse));
    EXPECT_TRUE(InputMapping::GetKeyDown(Cmd::Submit, GameControllerType::Keyboard));
    InputMapping::AddVirtualPress(Cmd::Submit);
    keyboard.down = false;
    // A virtual press belongs to no controller type, so the Mouse filter lets it through with no
    // mouse present.
    EXPECT_TRUE(InputMapping::GetKeyDown(Cmd::Submit, GameControllerType::Mouse));
}

TEST_F(InputTest, WalkOverScriptedControllers) {
    Register(true);
    ScriptedController a, b;
    service1.controllers = {&a};
    service2.controllers = {&b};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        engine::Vector2 mouseA, mouseB, stickA, stickB;
        float valueA, valueB;
        // What a query returns and who ends up as last controller (null: none).
        bool mouseQuery, stickQuery;
        engine::Vector2 expectedVector;
        float expectedValue;
        ScriptedController* expectedLast;
        ScriptedController* notBookkept;
    };
    // The returned value and the bookkeeping are separate: a stick of 0.7 is returned but leaves
    // no last controller, while 0.8 sets one. Values of 0.5 and -0.5 sum to 0, yet both
    // controllers count as used.
    const Case cases[] = {
        {"mouse deltas: the first, bookkept alone", {3, 0}, {0, 3}, {}, {}, 0, 0, true, false, {3, 0}, 0, &a, &b},
        {"joysticks sum, the first bookkept", {}, {}, {0.8f, 0}, {0.1f, 0}, 0, 0, false, true, {0.9f, 0}, 0, &a, &b},
        {"a small stick alone is not bookkept", {}, {}, {0.7f, 0}, {}, 0, 0, false, true, {0.7f, 0}, 0, nullptr, &a},
        {"values cancel, both bookkept", {}, {}, {}, {}, 0.5f, -0.5f, false, false, {}, 0.0f, &b, nullptr},
        {"not-a-number is skipped", {}, {}, {}, {}, nan, 0.25f, false, false, {}, 0.25f, &b, &a},
        {"of several qualifying the last is last", {}, {}, {}, {}, 1.0f, 1.0f, false, false, {}, 2.0f, &b, nullptr},
    };
    for (const Case& c : cases) {
        // Clears the last controller, so a case that expects none does not see the one before it.
        InputMapping::Reset();
        a.mouseDelta = c.mouseA, b.mouseDelta = c.mouseB, a.joystick = c.stickA, b.joystick = c.stickB;
        a.value = c.valueA, b.value = c.valueB;
        if (c.mouseQuery) {
            const engine::Vector2 v = InputMapping::GetMouseDelta(Cmd::Submit);
            EXPECT_EQ(v, c.expectedVector) << c.name;
        } else if (c.stickQuery) {
            const engine::Vector2 v = InputMapping::GetJoystick(Cmd::Submit);
            // Compared with a tolerance because 0.8f + 0.1f need not equal 0.9f exactly.
            EXPECT_NEAR(v.x, c.expectedVector.x, 1e-6) << c.name;
        } else {
            EXPECT_FLOAT_EQ(InputMapping::GetKeyValue(Cmd::Submit), c.expectedValue) << c.name;
        }
        EXPECT_EQ(InputMapping::LastControllerInput(), c.expectedLast) << c.name;
        if (c.notBookkept) {
            EXPECT_NE(InputMapping::GetLastControllerForCommand(Cmd::Submit), c.notBookkept) << c.name;
        }
    }
    // Both bookkept when the values cancel: each was set in turn.
    InputMapping::Reset();
    a.value = 0.5f, b.value = -0.5f;
    a.joystick = b.joystick = a.mouseDelta = b.mouseDelta = {};
    // Empties the command's entry first, so the controller found below can only come from the
    // query that follows.
    InputMapping::SetLastInputSourceForCommand(Cmd::Submit, nullptr);
    (void)InputMapping::GetKeyValue(Cmd::Submit);
    // Controllers are walked in service order, so b overwrites the entry a has just set.
    EXPECT_EQ(InputMapping::GetLastControllerForCommand(Cmd::Submit), &b);
}

TEST_F(InputTest, LastControllerAtStartAndItsOneUpdateLag) {
    Step(5);
    EXPECT_EQ(InputMapping::LastControllerType(), GameControllerType::Null);
    // Before any input the last one counts as made at time -100, so a long idle time is reported
    // from the start.
    EXPECT_FLOAT_EQ(InputMapping::UnscaledTimeSinceLastMadeInput(), engine::Time::unscaledTime() + 100.0f);
    Register();
    ScriptedController mouse(GameControllerType::Mouse);
    mouse.down = true;
    service1.controllers = {&mouse};
    // The query itself records the controller; no update is needed for the last type to change.
    EXPECT_TRUE(InputMapping::GetKeyDown(Cmd::Submit));
    EXPECT_EQ(InputMapping::LastControllerType(), GameControllerType::Mouse);
    // The previous type is taken over in Update, so it trails by one until that runs.
    EXPECT_EQ(InputMapping::PreviousLastControllerType(), GameControllerType::Null);
    InputMapping::Update(false);
    EXPECT_EQ(InputMapping::PreviousLastControllerType(), GameControllerType::Mouse);
    // No frame has passed since the query, so the input was made at the current time.
    EXPECT_FLOAT_EQ(InputMapping::UnscaledTimeSinceLastMadeInput(), 0.0f);
}

TEST_F(InputTest, DownTouchByIdSkipsEndedFingers) {
    engine::Touch ended;
    ended.fingerId = 5;
    ended.phase = engine::TouchPhase::Ended;
    // Copies the ended touch to share its finger id, so only the phase tells the two apart.
    engine::Touch moved = ended;
    moved.phase = engine::TouchPhase::Moved;
    moved.position = {3, 4};
    const engine::Touch onlyEnded[] = {ended};
    // With no live finger of that id the answer is a touch whose id is NonTouch, so callers test
    // the id.
    EXPECT_EQ(InputMapping::GetDownTouchById(onlyEnded, 5).fingerId, InputMapping::NonTouch);
    // The ended one comes first, so the search has to pass over it and not stop at the first
    // matching id.
    const engine::Touch both[] = {ended, moved};
    EXPECT_EQ(InputMapping::GetDownTouchById(both, 5).position, engine::Vector2(3, 4));
    // Without a list it searches the current touches, and there are none here.
    EXPECT_EQ(InputMapping::GetDownTouchById(5).fingerId, InputMapping::NonTouch);
}

class FailingTablet final : public WacomMultiTouch::NativeLayer {
public:
    // Throws where the interface would return a failed Status, so the update has to cope with an
    // exception as well.
    engine::Status WMTU_Initialise() override { throw std::runtime_error("no tablet driver"); }
};

TEST_F(InputTest, AFailingPenTabletIsSwitchedOffAndTheUpdateGoesOn) {
    WacomMultiTouch::SetNativeLayer(std::make_unique<FailingTablet>());
    Step();
    InputMapping::AddVirtualPress(Cmd::Submit);
    // Reading the press stamps it with this frame, which starts its two updates of life.
    EXPECT_TRUE(InputMapping::GetKeyDown(Cmd::Submit));
    // True asks for the pen tablet, which runs into the throwing initialisation.
    InputMapping::Update(true);
    EXPECT_TRUE(InputMapping::disableWacom);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "pen tablet"), 1);
    // The rest ran: the previous last controller was taken, and the press expires two updates on.
    Step(2);
    InputMapping::Update(true);
    EXPECT_EQ(InputMapping::GetCurrentVirtualPress(), nullptr);
    // Still one warning after a second update that asks for the tablet: once disableWacom is set
    // it is not started again.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "pen tablet"), 1);
}

TEST_F(InputTest, PenTabletTouchesStayEmptyOnThisPlatform) {
    Step();
    InputMapping::Update(true);
    EXPECT_TRUE(WacomMultiTouch::IsEnabled());
    EXPECT_FALSE(InputMapping::disableWacom);
    EXPECT_TRUE(WacomMultiTouch::touches().empty());
    // The argument is applied on each update, so passing false turns an enabled bridge off.
    InputMapping::Update(false);
    EXPECT_FALSE(WacomMultiTouch::IsEnabled());
}

TEST_F(InputTest, WithoutServicesOnlyVirtualPressesAnswer) {
    Step();
    // Without any service registered the walk finds no controller, and the queries answer false or
    // 0 and do not fail.
    EXPECT_FALSE(InputMapping::GetKey(Cmd::Submit));
    EXPECT_EQ(InputMapping::GetKeyValue(Cmd::Submit), 0.0f);
    InputMapping::AddVirtualPress(Cmd::Submit);
    EXPECT_TRUE(InputMapping::GetKey(Cmd::Submit));
    // A virtual press answers the held and down queries and never counts as a release.
    EXPECT_FALSE(InputMapping::GetKeyUp(Cmd::Submit));
}

TEST_F(InputTest, ActionSetReachesEveryControllerAndDisabledInputHidesControllers) {
    Register();
    ScriptedController a;
    service1.controllers = {&a};
    InputMapping::SetActionSet(Set::Gameplay);
    EXPECT_EQ(a.actionSet, Set::Gameplay);
    // Registered after the first SetActionSet has already gone round, so a controller list kept
    // from then would miss b.
    PlayerServiceManager::Instance()->RegisterService(&service2);  // registry change: refetched
    ScriptedController b;
    service2.controllers = {&b};
    InputMapping::SetActionSet(Set::Menu);
    EXPECT_EQ(b.actionSet, Set::Menu);
    InputMapping::DisableInputThisFrame(0);
    InputMapping::SetActionSet(Set::None);
    // While input is disabled the change to None does not reach the controller, which keeps the
    // set it was last given.
    EXPECT_EQ(a.actionSet, Set::Menu);
}

} // namespace
} // namespace vurn::testing
