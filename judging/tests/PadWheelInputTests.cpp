// The wheel's controller methods over the real keyboard and game pad services,
// with keys and a pad scripted through the engine's display.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "engine/testing/ScriptedTouches.h"
#include "input/GamePadInputService.h"
#include "input/InputMapping.h"
#include "input/KeyboardInputService.h"
#include "input/UserInputMapping.h"
#include "judging/input/ControllerRotationWheelInputMethod.h"
#include "judging/input/ControllerSingleAxisWheelInput.h"
#include "judging/tests/SectionRulesTestSupport.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/save/MemoryProvider.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {
namespace {

using testing::MakeNote;
// The added, axis and button events all carry this id, which ties them to the same pad.
constexpr std::int64_t kPad = 3;

class PadWheelInputTest : public testing::SectionRulesTest {
protected:
    void SetUp() override {
        SectionRulesTest::SetUp();
        InputMapping::Reset();
        KeyboardUserInputMapping::ResetInstance();
        // Filled in before CreateInstance, so the manager is created with this provider type;
        // TearDown empties the list again.
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        display = std::make_unique<engine::testing::ScriptedTouches>(1280, 720);
        // The gameplay keys of the built-in keyboard mapping (this fixture's streaming folder has no resources).
        using C = InputMapping::VurnCommands;
        for (auto [command, code] : {std::pair{C::ControllerWheelDelta_Left, engine::KeyCode::LeftArrow},
                                     std::pair{C::ControllerWheelDelta_Right, engine::KeyCode::RightArrow},
                                     std::pair{C::ControllerTapWheel, engine::KeyCode::Space},
                                     std::pair{C::TapDrumButton, engine::KeyCode::J}}) {
            auto control = std::make_shared<KeyboardSerializableControl>();
            control->actionSet = InputMapping::ActionSets::Gameplay;
            control->command = command;
            control->keyCode = code;
            builtIn.serializableControls.push_back(control);
        }
        // The mapping takes a pointer, so builtIn has to outlive its use; as a fixture member it
        // lasts through the whole test body.
        KeyboardUserInputMapping::Instance().inbuiltMappingAssets = {&builtIn};
        keyboard.InitInputService();
        PlayerServiceManager::Instance()->RegisterService(&keyboard);
        PlayerServiceManager::Instance()->RegisterService(&pads);
        PlayerSettingsData* settings = PlayerSettingsData::Instance();
        PlayerValueHelper::SetValue(settings->SensitivityMultiplier, 100);
        // Rotating sticks and auto-aim are off by default here, so the turn a test measures comes
        // from the scripted input alone. The rotating stick test switches its setting on itself.
        PlayerValueHelper::SetValue(settings->UseRotatingJoystickControls, 0);
        PlayerValueHelper::SetValue(settings->ControllerAutoAim, 0);
        // The tests run between 1 s and about 2.4 s of track time, so a note at 30 s is far from
        // any frame they judge.
        Play({MakeNote(30.0f, Note::NormalNoteCode)});
        engine::DisplayEvent added;
        added.kind = engine::DisplayEventKind::ControllerAdded;
        added.device = kPad;
        std::snprintf(added.text.data(), added.text.size(), "Scripted Pad");
        // Queued, not delivered: the pad arrives with the first display->Frame(). Being first in
        // the queue, it comes before any stick or button event a test adds.
        display->Queue(added);
    }
    void TearDown() override {
        // The manager was given the addresses of fixture members, so both services are taken out
        // before the display and the base fixture go.
        PlayerServiceManager::Instance()->DeregisterService(&pads, false);
        PlayerServiceManager::Instance()->DeregisterService(&keyboard, false);
        display.reset();
        SectionRulesTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
        InputMapping::Reset();
    }
    // One frame: what was queued arrives, the services read it, then the method at the track time.
    WheelInputState Frame(WheelInputMethod& method, float trackTime) {
        // The order matters: events have to arrive before the services read them in Step, and the
        // method must run last to see this frame's input.
        display->Frame();
        Step();
        // As the conductor does while a track plays.
        InputMapping::SetActionSet(InputMapping::ActionSets::Gameplay);
        StepTo(trackTime);
        return method.CalculateState(*playState, *wheel);
    }
    // One event lasts until the next one for that axis, so tests queue a value once and read it
    // over many frames.
    void Stick(engine::ControllerAxis axis, float value) {
        engine::DisplayEvent e;
        e.kind = engine::DisplayEventKind::ControllerAxisMotion;
        e.device = kPad;
        e.axis = axis;
        e.axisValue = value;
        display->Queue(e);
    }
    void Button(engine::ControllerButton button, bool down) {
        engine::DisplayEvent e;
        e.kind = down ? engine::DisplayEventKind::ControllerButtonDown : engine::DisplayEventKind::ControllerButtonUp;
        e.device = kPad;
        e.button = button;
        display->Queue(e);
    }
    // The cursor's turn over frames at 1 s and on.
    float Turned(WheelInputMethod& method, int frames) {
        float sum = 0.0f;
        for (int i = 0; i < frames; ++i) sum += Frame(method, 1.0f + static_cast<float>(i) * testing::OneFrame).cursorAngleDelta;
        return sum;
    }

    KeyboardMappingAsset builtIn;
    KeyboardInputService keyboard;
    GamePadInputService pads;
    std::unique_ptr<engine::testing::ScriptedTouches> display;
};

TEST_F(PadWheelInputTest, TheStickAtFullRightPushesAsTheRightKeyDoes) {
    // Each source gets its own method object, so no movement built up by the key carries over into
    // the stick's result.
    ControllerSingleAxisWheelInput byKey, byStick;
    display->Key(engine::KeyCode::RightArrow, true);
    const float key = Turned(byKey, 20);
    display->Key(engine::KeyCode::RightArrow, false);
    // Delivers the key release; without this frame the release would arrive together with the
    // stick's first event.
    Frame(byKey, 2.0f);
    Stick(engine::ControllerAxis::LeftX, 1.0f);
    const float stick = Turned(byStick, 20);
    // Rules out a match of 0 with 0, which would pass if neither input did anything.
    EXPECT_NE(key, 0.0f);
    EXPECT_FLOAT_EQ(stick, key);
    // Left turns the other way.
    Stick(engine::ControllerAxis::LeftX, 0.0f);
    ControllerSingleAxisWheelInput byLeft;
    display->Key(engine::KeyCode::LeftArrow, true);
    EXPECT_FLOAT_EQ(Turned(byLeft, 20), -key);
}

TEST_F(PadWheelInputTest, AFlickStartsOneSpinHoldingStartsNoMoreAndATaps) {
    ControllerSingleAxisWheelInput axis;
    Frame(axis, 1.0f);
    // The stop at half way puts the stick in motion: rest at 1 s and full at 1.1 s is fast enough
    // for a spin. The slower push below takes from 2 s to 2.2 s and must start none.
    Stick(engine::ControllerAxis::LeftX, 0.5f);
    Frame(axis, 1.05f);
    Stick(engine::ControllerAxis::LeftX, 1.0f);
    WheelInputState flicked = Frame(axis, 1.1f);  // 0.1 s from rest
    EXPECT_EQ(flicked.spinStartedThisFrame, -1);
    for (float t = 1.12f; t < 1.5f; t += 0.02f) EXPECT_EQ(Frame(axis, t).spinStartedThisFrame, 0) << t;
    // Too slow from rest: no spin.
    Stick(engine::ControllerAxis::LeftX, 0.0f);
    Frame(axis, 2.0f);
    Stick(engine::ControllerAxis::LeftX, 0.5f);
    Frame(axis, 2.1f);
    Stick(engine::ControllerAxis::LeftX, 1.0f);
    EXPECT_EQ(Frame(axis, 2.2f).spinStartedThisFrame, 0);
    Button(engine::ControllerButton::A, true);
    WheelInputState tapped = Frame(axis, 2.3f);
    EXPECT_TRUE(tapped.tappedWheel);
    EXPECT_TRUE(tapped.holdingWheel);
    // The button is still down here: the tap is reported for the frame of the press alone, unlike
    // holding the wheel.
    EXPECT_FALSE(Frame(axis, 2.32f).tappedWheel);
    Button(engine::ControllerButton::X, true);
    EXPECT_TRUE(Frame(axis, 2.34f).tappedDrum);
}

TEST_F(PadWheelInputTest, WithRotatingSticksTheStickTurnedRoundTurnsTheDialAndNotTheAxis) {
    PlayerValueHelper::SetValue(PlayerSettingsData::Instance()->UseRotatingJoystickControls, 1);
    ControllerRotationWheelInputMethod dial;
    ControllerSingleAxisWheelInput axis;
    // Up, then a quarter turn round to the left, in steps.
    float turned = 0.0f, pushedAxis = 0.0f;
    const int steps = 12;
    // Thirteen samples make 12 steps of 7.5 degrees. The stick goes from (0, -1), up, to (-1, 0),
    // left, and stays at full deflection all the way.
    for (int i = 0; i <= steps; ++i) {
        const float a = 1.5707964f * static_cast<float>(i) / steps;
        Stick(engine::ControllerAxis::LeftX, -std::sin(a));
        Stick(engine::ControllerAxis::LeftY, -std::cos(a));  // the pad's y is down
        const float t = 1.0f + static_cast<float>(i) * testing::OneFrame;
        turned += Frame(dial, t).cursorAngleDelta;
        // Calls CalculateState directly, since Frame would move on to another frame; both methods
        // must read the same stick position.
        pushedAxis += axis.CalculateState(*playState, *wheel).cursorAngleDelta;
    }
    EXPECT_NEAR(turned, 90.0f / 6.0f, 0.5f);  // counter-clockwise, a sixth of the stick's turn
    // The stick ends fully to the left, which would push the axis method if rotating sticks were
    // off, so an exact 0 shows that it stands aside.
    EXPECT_EQ(pushedAxis, 0.0f);
}

TEST_F(PadWheelInputTest, KeysAreIgnoredInTheFramesInputIsDisabled) {
    ControllerSingleAxisWheelInput axis;
    display->Key(engine::KeyCode::Space, true);
    // The steps of Frame are written out here because the input has to be disabled after the
    // services have read the key and before the method asks for it.
    display->Frame();
    // As a track's load does: the rest of this frame and the next.
    Step();
    InputMapping::SetActionSet(InputMapping::ActionSets::Gameplay);
    // The argument 1 adds one more frame to the current one: 1 s and 1.02 s see no key, and 1.04 s
    // sees Space, which has been down all along.
    InputMapping::DisableInputThisFrame(1);
    StepTo(1.0f);
    EXPECT_FALSE(axis.CalculateState(*playState, *wheel).holdingWheel);
    EXPECT_FALSE(Frame(axis, 1.02f).holdingWheel);
    EXPECT_TRUE(Frame(axis, 1.04f).holdingWheel);
}

} // namespace
} // namespace vurn
