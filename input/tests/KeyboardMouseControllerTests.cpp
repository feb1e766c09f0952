// The keyboard and mouse controllers: allowed codes, the keyboard block, the
// mouse's movement window and the raw input the binding wizard reads.
#include "engine/input/Input.h"
#include "input/KeyboardGameController.h"
#include "input/KeyboardInputService.h"
#include "input/MouseGameController.h"
#include "input/SerializableControls.h"
#include "input/tests/FakeUserMappingStore.h"
#include "input/tests/InputTestSupport.h"

namespace vurn::testing {
namespace {

// Drives the keyboard and mouse controllers from a scripted display and reads back bindings, key
// values, raw input and the last used controller. A test queues events, then Frame() delivers
// them, advances the clock and updates the controller, and after that the answers are read. Both
// device types write to the one store, so its list of calls keeps the order across devices. The
// block counter, the mouse accumulator and the store overrides outlive a test, so SetUp() resets
// them, and TearDown() takes out the overrides before the store member dies.
class DeviceControllerTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        UserMappingStores::Override(GameControllerType::Keyboard, &store);
        UserMappingStores::Override(GameControllerType::Mouse, &store);
        KeyboardInputService::SourcesPreventingKeyboardInput = 0;
        MouseGameController::MouseMovementAccumulator::mouseAccumulator().clear();
    }
    void TearDown() override {
        UserMappingStores::Override(GameControllerType::Keyboard, nullptr);
        UserMappingStores::Override(GameControllerType::Mouse, nullptr);
        KeyboardInputService::SourcesPreventingKeyboardInput = 0;
        InputTest::TearDown();
    }
    void MouseAt(engine::Vector2 position) {
        engine::DisplayEvent e;
        e.kind = engine::DisplayEventKind::MouseMove;
        e.position = position;
        display.Queue(e);
    }
    // One frame: the display's events, the engine's clock, the controller's update.
    void Frame(BaseGameController& controller) {
        display.Frame();
        Step();
        controller.UpdateController();
    }

    FakeUserMappingStore store;
    engine::testing::ScriptedTouches display;
};

// A KeyboardKey whose code is no keyboard code stays out of the controller's lists, yet during an
// edit the store records the call and WasModified is set. A key of another type, or null, reaches
// neither the lists nor the store.
TEST_F(DeviceControllerTest, KeyboardTakesOnlyKeyboardKeysAndRecordsEditsOfOtherCodes) {
    KeyboardGameController keyboard;
    keyboard.BeginModifyingMapping();
    keyboard.AddMapping(Set::None, Cmd::Submit, std::make_shared<KeyboardKey>(engine::KeyCode::Mouse0, false));
    keyboard.AddMapping(Set::None, Cmd::Submit, std::make_shared<KeyboardKey>(engine::KeyCode::Joystick2Button3, false));
    EXPECT_TRUE(keyboard.Keys().empty());
    EXPECT_TRUE(keyboard.GetKeyHandles(Set::None, Cmd::Submit).empty());
    EXPECT_EQ(store.calls.size(), 2u);  // the store still records them
    EXPECT_TRUE(keyboard.WasModified);

    store.calls.clear();
    keyboard.AddMapping(Set::None, Cmd::Submit, std::make_shared<MouseKey>());
    keyboard.AddMapping(Set::None, Cmd::Submit, nullptr);
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(keyboard.GetKeyHandles(Set::None, Cmd::Submit).empty());
    keyboard.EndModifyingMapping();
    EXPECT_EQ(store.saves, 1);

    // Outside an edit (loading from an asset) nothing reaches the store.
    store.calls.clear();
    keyboard.AddMapping(Set::None, Cmd::Submit, std::make_shared<KeyboardKey>(engine::KeyCode::Return, false));
    EXPECT_EQ(keyboard.Keys().size(), 1u);
    EXPECT_TRUE(store.calls.empty());
    EXPECT_FALSE(KeyboardGameController::IsAllowed(engine::KeyCode::Mouse6));
    EXPECT_TRUE(KeyboardGameController::IsAllowed(engine::KeyCode::F12));
}

TEST_F(DeviceControllerTest, ARemovedBindingReachesTheStoreForEachDevice) {
    KeyboardGameController keyboard;
    MouseGameController mouse;
    keyboard.BeginModifyingMapping();
    keyboard.AddMapping(Set::None, Cmd::Submit, std::make_shared<KeyboardKey>(engine::KeyCode::G, false));
    mouse.BeginModifyingMapping();
    mouse.AddMapping(Set::None, Cmd::CursorWheelDelta, std::make_shared<MouseKey>(0, MouseKeyType::MouseWheel, MouseWheelAxis::Y, 1.0f));
    // The addresses are taken while the lists still own the keys. After the removal they are only
    // compared with what the store recorded, so the checks do not need the keys to be alive.
    IKey* key = keyboard.GetKeyHandles(Set::None, Cmd::Submit).front();
    IKey* wheel = mouse.GetKeyHandles(Set::None, Cmd::CursorWheelDelta).front();
    store.calls.clear();
    // The lists hold the only reference: the store is still told, with the key it had.
    keyboard.RemoveMapping(Set::None, Cmd::Submit, key);
    mouse.RemoveMapping(Set::None, Cmd::CursorWheelDelta, wheel);
    ASSERT_EQ(store.calls.size(), 2u);
    EXPECT_EQ(store.calls[0].what, "remove");
    EXPECT_EQ(store.calls[0].key, key);
    EXPECT_EQ(store.calls[1].key, wheel);
    EXPECT_TRUE(keyboard.GetKeyHandles(Set::None, Cmd::Submit).empty());
    EXPECT_TRUE(mouse.GetKeyHandles(Set::None, Cmd::CursorWheelDelta).empty());
}

// The block is a counter that takes effect in UpdateController(), so raising it leaves the answers
// for the current frame as they are. Space goes down once and stays held; only the counter
// silences the binding and brings it back.
TEST_F(DeviceControllerTest, TheKeyboardBlockSilencesBoundKeysFromTheNextUpdate) {
    KeyboardGameController keyboard;
    // Negated, so the held key reads -1.0, which the block then turns into 0.
    auto space = std::make_shared<KeyboardKey>(engine::KeyCode::Space, true);
    keyboard.AddMapping(Set::None, Cmd::Submit, space);
    keyboard.SetActionSet(Set::Gameplay);
    display.Key(engine::KeyCode::Space, true);
    Frame(keyboard);
    EXPECT_TRUE(keyboard.GetKey(Cmd::Submit));
    EXPECT_EQ(keyboard.GetKeyValue(Cmd::Submit), -1.0f);
    ++KeyboardInputService::SourcesPreventingKeyboardInput;
    EXPECT_TRUE(keyboard.GetKey(Cmd::Submit));  // until the keyboard's next update
    Frame(keyboard);
    EXPECT_FALSE(keyboard.GetKey(Cmd::Submit));
    EXPECT_EQ(keyboard.GetKeyValue(Cmd::Submit), 0.0f);
    // Back at zero, the key reads as pressed after the next update without a new key event, since
    // it was held all along.
    --KeyboardInputService::SourcesPreventingKeyboardInput;
    Frame(keyboard);
    EXPECT_TRUE(keyboard.GetKey(Cmd::Submit));
}

// Held codes are found without any mapping on the controller. The list does not follow the order
// of the presses: A went down first, yet Space is listed first.
TEST_F(DeviceControllerTest, KeyboardRawInputListsEveryHeldAllowedCode) {
    KeyboardGameController keyboard;
    display.Key(engine::KeyCode::A, true);
    display.Key(engine::KeyCode::Space, true);
    Frame(keyboard);
    std::vector<std::unique_ptr<AbstractSerializableControl>> used;
    keyboard.GetAllInputThatWasUsed(used);
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(dynamic_cast<KeyboardSerializableControl&>(*used[0]).keyCode, engine::KeyCode::Space);
    EXPECT_EQ(dynamic_cast<KeyboardSerializableControl&>(*used[1]).keyCode, engine::KeyCode::A);
    EXPECT_EQ(used[1]->command, static_cast<Cmd>(0));
    EXPECT_EQ(used[1]->Name(), "A");
}

// Two controls are the same when they mean the same input, so fields that make no difference to it
// are skipped. The cursor ignores its button number, and 1 matches 4, while two buttons with
// different numbers do not match.
TEST_F(DeviceControllerTest, SerialisableControlsCompareAsTheirDeviceDoes) {
    MouseSerializableControl cursorA, cursorB, button1, button2;
    cursorA.mouseKeyType = cursorB.mouseKeyType = MouseKeyType::CursorPosition;
    cursorA.buttonId = 1;
    cursorB.buttonId = 4;
    button2.buttonId = 2;
    EXPECT_TRUE(cursorA.IsTheSameMapping(&cursorB));
    EXPECT_FALSE(button1.IsTheSameMapping(&button2));
    EXPECT_FALSE(button1.IsTheSameMapping(&cursorA));
    EXPECT_EQ(cursorA.Name(), "Mouse Cursor");
    KeyboardSerializableControl ret;
    ret.keyCode = engine::KeyCode::Return;
    KeyboardKey negatedReturn(engine::KeyCode::Return, true);
    EXPECT_TRUE(ret.IsTheSameAsKey(&negatedReturn));  // negation not compared
    EXPECT_FALSE(ret.IsTheSameMapping(&cursorA));
    MidiSerializableControl knob;
    knob.isKnob = true;
    // Channel 16 lies past the real channels 0 to 15 and means all of them, hence "All" in both
    // names.
    knob.midiChannel = 16;
    knob.noteNumber = 7;
    EXPECT_EQ(knob.Name(), "Midi Knob Channel:All Note:7");
    EXPECT_EQ(knob.ShortName(), "All Note:7");
    auto key = std::dynamic_pointer_cast<MidiKey>(knob.Deserialise());
    key->isSigned = true;  // the sign is not compared
    EXPECT_TRUE(knob.IsTheSameAsKey(key.get()));
    DJHeroSerializableControl turntable;
    turntable.axis = "analog 0";
    turntable.sensitivity = 1.0f;
    // Sensitivity is compared with a tolerance: a difference of 0.0005 still matches, one of 0.01
    // does not.
    DJHeroKey close(engine::KeyCode::None, "analog 0", 1.0005f, false);
    DJHeroKey far(engine::KeyCode::None, "analog 0", 1.01f, false);
    EXPECT_TRUE(turntable.IsTheSameAsKey(&close));
    EXPECT_FALSE(turntable.IsTheSameAsKey(&far));
}

// Movement adds up over the frames to 1, 2 and then 3, and only the 3 is above the threshold.
// Three frames at 60 a second last 0.05 s, so the first sample still counts on the third.
TEST_F(DeviceControllerTest, SteadyMouseMovementMakesTheMouseLastOnTheThirdFrame) {
    MouseGameController mouse;
    // 10 pixels a frame are 1 unit of "Mouse X".
    for (int frame = 1; frame <= 3; ++frame) {
        MouseAt({10.0f * static_cast<float>(frame), 0.0f});
        Frame(mouse);
        EXPECT_EQ(InputMapping::LastControllerInput() == &mouse, frame == 3) << frame;
    }
}

TEST_F(DeviceControllerTest, OneDiagonalStepIsNotAboveTheThreshold) {
    MouseGameController mouse;
    MouseAt({10.0f, 10.0f});
    Frame(mouse);
    // The axes are added, 10/10 + 10/10 = 2, where the straight-line distance would be about 1.41.
    // The sum has to exceed the threshold, and 2 does not.
    EXPECT_FLOAT_EQ(MouseGameController::MouseMovementAccumulator::GetAccumulatedMovement(), 2.0f);
    EXPECT_EQ(InputMapping::LastControllerInput(), nullptr);
}

TEST_F(DeviceControllerTest, ALeftClickMakesTheMouseLastOnItsFrame) {
    MouseGameController mouse;
    // The idle frame shows that an update alone does not claim the last input; the click then
    // does, without any movement.
    Frame(mouse);
    EXPECT_EQ(InputMapping::LastControllerInput(), nullptr);
    engine::DisplayEvent click;
    click.kind = engine::DisplayEventKind::MouseDown;
    click.mouseButton = 1;
    display.Queue(click);
    Frame(mouse);
    EXPECT_EQ(InputMapping::LastControllerInput(), &mouse);
}

TEST_F(DeviceControllerTest, OldMovementSamplesNoLongerCount) {
    using Accumulator = MouseGameController::MouseMovementAccumulator;
    Step();
    Accumulator::AddMovement(1.5f);
    Accumulator::AddMovement(0.0f);  // no sample
    EXPECT_EQ(Accumulator::mouseAccumulator().size(), 1u);
    // The window runs on engine time. At 60 frames a second 7 steps are about 0.117 s, so the 1.5
    // has expired and the sum is 1.0, not 2.5.
    Step(7);  // more than 0.1 s
    Accumulator::AddMovement(1.0f);
    EXPECT_FLOAT_EQ(Accumulator::GetAccumulatedMovement(), 1.0f);
    EXPECT_FALSE(Accumulator::MovementExceedsThreshold());
}

TEST_F(DeviceControllerTest, AVerticalWheelReportsOneControlOnEachChange) {
    MouseGameController mouse;
    // Runs one frame for each call. A step of 0 queues no event, so the controller has to take a
    // missing event as a wheel at rest.
    auto wheel = [&](float y) {
        if (y != 0.0f) {
            engine::DisplayEvent e;
            e.kind = engine::DisplayEventKind::MouseWheel;
            e.scroll = {0.0f, y};
            display.Queue(e);
        }
        Frame(mouse);
        std::vector<std::unique_ptr<AbstractSerializableControl>> used;
        mouse.GetAllInputThatWasUsed(used);
        return used;
    };
    // What counts is a change of the wheel's delta between frames: 0 to 1 reports, 1 to 1 does
    // not, 1 to 0 reports again, 0 to 0 does not.
    const float steps[] = {1.0f, 1.0f, 0.0f, 0.0f};
    const bool reported[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        auto used = wheel(steps[i]);
        ASSERT_EQ(used.size(), reported[i] ? 1u : 0u) << i;
        if (!reported[i]) continue;
        auto& control = dynamic_cast<MouseSerializableControl&>(*used[0]);
        EXPECT_EQ(control.mouseKeyType, MouseKeyType::MouseWheel);
        EXPECT_EQ(control.mouseWheelAxis, MouseWheelAxis::Y);
        EXPECT_EQ(control.sensitivity, 1.0f);
    }
}

TEST_F(DeviceControllerTest, MouseWheelKeysFollowTheWheelOnlyInTheirSets) {
    MouseGameController mouse;
    auto wheelKey = std::make_shared<MouseKey>(0, MouseKeyType::MouseWheel, MouseWheelAxis::Y, 2.0f);
    auto menuKey = std::make_shared<MouseKey>(0, MouseKeyType::MouseWheel, MouseWheelAxis::Y, 1.0f);
    mouse.AddMapping(Set::None, Cmd::CursorWheelDelta, wheelKey);
    mouse.AddMapping(Set::Menu, Cmd::CursorWheelDelta, menuKey);
    mouse.SetActionSet(Set::Gameplay);
    engine::DisplayEvent e;
    e.kind = engine::DisplayEventKind::MouseWheel;
    e.scroll = {0.0f, 1.0f};
    display.Queue(e);
    Frame(mouse);
    EXPECT_EQ(mouse.GetKeyValue(Cmd::CursorWheelDelta), 2.0f);
    EXPECT_TRUE(mouse.GetKeyDown(Cmd::CursorWheelDelta));
    EXPECT_EQ(menuKey->currentMouseWheelDelta, engine::Vector2());  // not in the current set: untouched
    // Any key reaches the base bindings; only mouse keys are written through.
    mouse.BeginModifyingMapping();
    mouse.AddMapping(Set::None, Cmd::Pause, std::make_shared<KeyboardKey>(engine::KeyCode::P, false));
    EXPECT_EQ(mouse.GetKeyHandles(Set::None, Cmd::Pause).size(), 1u);
    EXPECT_TRUE(store.calls.empty());
    // The test holds wheelKey too, so the address passed in stays valid throughout the removal.
    mouse.RemoveMapping(Set::None, Cmd::CursorWheelDelta, wheelKey.get());
    ASSERT_EQ(store.calls.size(), 1u);
    EXPECT_EQ(store.calls[0].what, "remove");
    mouse.EndModifyingMapping();
    EXPECT_EQ(store.saves, 1);
    // The reset saves by itself, with no edit open, and leaves both edit flags off.
    mouse.ResetMappingsToDefaults();
    EXPECT_EQ(store.saves, 2);
    EXPECT_FALSE(mouse.IsModifyingMapping || mouse.WasModified);
}

} // namespace
} // namespace vurn::testing
