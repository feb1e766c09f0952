// Bindings per action set, edits, and the keys' and the axis checker's readings.
#include "input/AxisPressChecker.h"
#include "input/BaseGameController.h"
#include "input/Keys.h"
#include "input/tests/InputTestSupport.h"

namespace vurn::testing {
namespace {

// A base controller that counts its saves.
class CountingController final : public BaseGameControllerWithKey<KeyboardKey> {
public:
    std::string GetTranslationKeyOrName() override { return "Counting"; }
    GameControllerType GetControllerType() override { return GameControllerType::Keyboard; }
    // Takes the place of a real store, so a test can tell how often an edit reached the point of
    // saving.
    void SaveMapping() override { ++saves; }
    void ResetMappingsToDefaults() override {}
    // Ignores its arguments and only marks the edit as changed, which is why the tests may pass a
    // null key.
    void ModifyMapping(ActionSets, VurnCommands, IKey*) override { MarkAsModified(); }
    bool IsPluggedIn() override { return true; }
    void UpdateController() override {}
    void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>&) override {}
    int saves = 0;
};

// A key held at a fixed value.
class FixedKey final : public IKey {
public:
    // Held for good with no press or release edge, so a controller's readings depend only on which
    // bindings it consults.
    explicit FixedKey(float v) : v(v) {}
    bool IsPressed() override { return true; }
    bool IsPressedThisFrame() override { return false; }
    bool IsReleasedThisFrame() override { return false; }
    // Carries the value in x alone, so a summed joystick can be compared with the summed key
    // value.
    engine::Vector2 GetJoystick() override { return {v, 0}; }
    engine::Vector2 GetMouseDelta() override { return {}; }
    engine::Vector2 GetMouseAbsolute() override { return {v, v}; }
    float Value() override { return v; }
    std::string GetName() override { return "Fixed"; }
    float v;
};

TEST_F(InputTest, BindingsInNoneAnswerInEverySetAndASetsOwnOnlyInIt) {
    CountingController controller;
    controller.AddMapping(Set::None, Cmd::Submit, std::make_shared<FixedKey>(1.0f));
    controller.AddMapping(Set::Gameplay, Cmd::Submit, std::make_shared<FixedKey>(2.0f));
    // Gameplay adds None's key to its own, 1 + 2 = 3. Menu has no binding of its own and None does
    // not see Gameplay's, so both read 1.
    struct Case {
        Set current;
        float value;
    } const cases[] = {{Set::Gameplay, 3.0f}, {Set::Menu, 1.0f}, {Set::None, 1.0f}};
    for (const Case& c : cases) {
        controller.SetActionSet(c.current);
        EXPECT_EQ(controller.GetKeyValue(Cmd::Submit), c.value) << static_cast<int>(c.current);
        EXPECT_EQ(controller.GetJoystick(Cmd::Submit).x, c.value);
    }
    // The loop ended on None, so Gameplay has to be set again. The absolute mouse position is
    // picked and not summed, hence 2 and not 3.
    controller.SetActionSet(Set::Gameplay);
    // The last key of both lists, the current set's after None's.
    EXPECT_EQ(controller.GetMouseAbsolute(Cmd::Submit), engine::Vector2(2, 2));
    // A command without bindings answers false and needs no entry made beforehand.
    EXPECT_FALSE(controller.GetKey(Cmd::Cancel));
    EXPECT_EQ(controller.GetKeyHandles(Set::Menu, Cmd::Submit).size(), 1u);  // falls back to None's
}

// Bindings form a list that keeps duplicates, so each addition needs a removal of its own.
TEST_F(InputTest, AKeyAddedTwiceCountsTwiceAndOneRemovalRemovesOne) {
    CountingController controller;
    auto key = std::make_shared<FixedKey>(1.0f);
    controller.AddMapping(Set::None, Cmd::Submit, key);
    controller.AddMapping(Set::None, Cmd::Submit, key);
    EXPECT_EQ(controller.GetKeyValue(Cmd::Submit), 2.0f);
    // Takes one of the two equal entries, so the sum falls from 2 to 1 and not to 0.
    controller.RemoveMapping(Set::None, Cmd::Submit, key.get());
    EXPECT_EQ(controller.GetKeyValue(Cmd::Submit), 1.0f);
    // A keyboard key is also listed once per binding.
    auto keyboardKey = std::make_shared<KeyboardKey>(engine::KeyCode::Space, false);
    controller.AddMapping(Set::None, Cmd::Cancel, keyboardKey);
    controller.AddMapping(Set::None, Cmd::Cancel, keyboardKey);
    // One FixedKey is still bound to Submit here, yet the count is 2: Keys() lists keys of the
    // controller's own key class.
    EXPECT_EQ(controller.Keys().size(), 2u);
    controller.RemoveMapping(Set::None, Cmd::Cancel, keyboardKey.get());
    EXPECT_EQ(controller.Keys().size(), 1u);
    // Clears the bindings of other key classes too, so the FixedKey left on Submit no longer adds
    // its 1.
    controller.RemoveAllMappings();
    EXPECT_TRUE(controller.Keys().empty());
    EXPECT_EQ(controller.GetKeyValue(Cmd::Submit), 0.0f);
}

// Saving hangs on two conditions, an open edit and a change marked within it; the three parts
// below leave out the change, then the opening, then neither.
TEST_F(InputTest, AnEditSavesOnceAndOnlyWhenSomethingChanged) {
    CountingController controller;
    controller.BeginModifyingMapping();
    controller.EndModifyingMapping();
    EXPECT_EQ(controller.saves, 0);
    controller.MarkAsModified();  // outside an edit: nothing to save
    controller.EndModifyingMapping();
    EXPECT_EQ(controller.saves, 0);
    controller.BeginModifyingMapping();
    // Two changes inside one edit are gathered into the single save made when it ends.
    controller.ModifyMapping(Set::None, Cmd::Submit, nullptr);
    controller.ModifyMapping(Set::None, Cmd::Submit, nullptr);
    controller.EndModifyingMapping();
    EXPECT_EQ(controller.saves, 1);
    EXPECT_FALSE(controller.IsModifyingMapping);
}

TEST_F(InputTest, MouseWheelKeyPressesAndReleasesWithTheWheel) {
    // The last argument scales the wheel: a Y delta of 1 times 2 reads as 2.
    MouseKey key(0, MouseKeyType::MouseWheel, MouseWheelAxis::Y, 2.0f);
    // The deltas are set by hand, so the edges come from these two fields and no display frame has
    // to run.
    key.previousMouseWheelDelta = {0, 0};
    key.currentMouseWheelDelta = {0, 1};
    EXPECT_EQ(key.Value(), 2.0f);
    EXPECT_TRUE(key.IsPressed());
    EXPECT_TRUE(key.IsPressedThisFrame());
    EXPECT_FALSE(key.IsReleasedThisFrame());
    // The scaled value is given on both axes although the key follows Y alone.
    EXPECT_EQ(key.GetMouseDelta(), engine::Vector2(2, 2));
    // Plays the next frame by hand: the old reading moves to previous and the wheel stops, which
    // makes the release edge.
    key.previousMouseWheelDelta = key.currentMouseWheelDelta;
    key.currentMouseWheelDelta = {0, 0};
    EXPECT_FALSE(key.IsPressed());
    EXPECT_TRUE(key.IsReleasedThisFrame());
    EXPECT_EQ(key.GetName(), "Mouse Wheel Axis Y");
    EXPECT_EQ(MouseKey(3, MouseKeyType::Button, MouseWheelAxis::X, 1).GetName(), "Mouse Button 3");
    // A type outside the enumeration still gets a name, with its number in it.
    EXPECT_EQ(MouseKey::NameFor(static_cast<MouseKeyType>(7), 0, MouseWheelAxis::X), "Unknown Mouse Key type 7");
}

TEST_F(InputTest, KeyboardKeysReadTheDisplayAndAPreventedKeyReadsNothing) {
    engine::testing::ScriptedTouches display;
    // The second argument turns the value's sign and leaves the pressed state alone, so a held key
    // reads -1.
    KeyboardKey negated(engine::KeyCode::A, true);
    display.Key(engine::KeyCode::A, true);
    // A queued key event is seen by the keys once the frame has run.
    display.Frame();
    EXPECT_TRUE(negated.IsPressed());
    EXPECT_TRUE(negated.IsPressedThisFrame());
    EXPECT_EQ(negated.Value(), -1.0f);
    // The display still holds A down; the flag alone makes the key read as released with value 0.
    negated.preventKeyboardInput = true;
    EXPECT_FALSE(negated.IsPressed());
    EXPECT_EQ(negated.Value(), 0.0f);
    // The space at the end is part of the name, so trimming it would fail here.
    EXPECT_EQ(KeyboardKey(engine::KeyCode::LeftArrow, false).GetName(), "Left Arrow ");
    // Equality goes by key code: the two keys differ in their negation and still match.
    EXPECT_TRUE(negated.Equals(std::make_unique<KeyboardKey>(engine::KeyCode::A, false).get()));
    // Both Control keys count for the shortcut modifier.
    EXPECT_FALSE(InputMapping::IsCtrlOrCmdBeingHeld());
    // Only the right key goes down, so the result does not lean on the left one.
    display.Key(engine::KeyCode::RightControl, true);
    display.Frame();
    EXPECT_TRUE(InputMapping::IsCtrlOrCmdBeingHeld());
}

TEST_F(InputTest, AxisPressCheckerEdgesBetweenConsecutiveFrames) {
    engine::testing::ScriptedTouches display;
    // Sends one stick reading and moves on one frame, so each call gives the checker a new frame
    // to compare with the one before.
    auto axis = [&](float value) {
        engine::DisplayEvent e;
        e.kind = engine::DisplayEventKind::ControllerAxisMotion;
        e.device = 1;
        e.axis = engine::ControllerAxis::LeftX;
        e.axisValue = value;
        display.Queue(e);
        display.Frame();
        Step();
    };
    engine::DisplayEvent added;
    added.kind = engine::DisplayEventKind::ControllerAdded;
    added.device = 1;
    // Has no frame of its own: it arrives with the first reading, queued ahead of it, so the
    // device is known when its axis moves.
    display.Queue(added);
    AxisPressChecker checker;
    checker.axis = "joystick 1 analog 0";
    axis(0.2f);
    EXPECT_FALSE(checker.IsPressed());
    // The press point lies between 0.4 and 0.6, as 0.2 and 0.4 read as released. Going from 0.2 to
    // 0.6 crosses it and gives the press edge.
    axis(0.6f);
    EXPECT_TRUE(checker.IsPressedThisFrame());
    EXPECT_TRUE(checker.IsPressed());
    // The raw reading is scaled by -0.7, so 0.6 gives -0.42; the pressed state must not be judged
    // by this value's sign.
    EXPECT_NEAR(checker.Value(), 0.6f * -0.7f, 1e-6);
    // The same reading again: still held, but with no change between the frames there is no edge.
    axis(0.6f);
    EXPECT_FALSE(checker.IsPressedThisFrame());
    axis(0.4f);
    EXPECT_TRUE(checker.IsReleasedThisFrame());
    EXPECT_FALSE(checker.IsPressed());
    // Asking the checker is what refreshes its state, so the stamp is that of the frame just
    // queried.
    EXPECT_EQ(checker.state().lastUpdatedOnFrame, Frame());
}

} // namespace
} // namespace vurn::testing
