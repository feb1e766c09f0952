// Tests of the mouse, single-axis, rotating-stick, motion and MIDI wheel methods against scripted controllers.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "engine/ProcessInstance.h"
#include "judging/input/ControllerRotationWheelInputMethod.h"
#include "judging/input/ControllerSingleAxisWheelInput.h"
#include "judging/input/MIDIWheelInput.h"
#include "judging/input/MotionInput.h"
#include "judging/input/MouseWheelInput.h"
#include "judging/input/WheelControllerInput.h"
#include "input/InputMapping.h"
#include "judging/tests/SectionRulesTestSupport.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/Services.h"
#include "playerdata/save/MemoryProvider.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {
namespace {

using testing::MakeNote;
using testing::OneFrame;

using Cmd = InputMapping::VurnCommands;

// Commands held, pressed and turned as the test sets them; pressed commands last one frame.
class ScriptedPad final : public IGameController {
public:
    std::string GetTranslationKeyOrName() override { return "Scripted"; }
    bool IsPluggedIn() override { return true; }
    bool ProvidesGlyphInfo() override { return false; }
    int GetPlayerId() override { return 0; }
    ActionSets GetActionSet() override { return ActionSets::Gameplay; }
    void SetActionSet(ActionSets) override {}
    std::vector<IKey*> GetKeyHandles(ActionSets, VurnCommands) override { return {}; }
    MotionData GetMotion() override { return {{}, motion}; }
    void TriggerVibration(float, float, float) override {}
    bool GetKey(VurnCommands c) override { return held.count(c) > 0; }
    bool GetKeyDown(VurnCommands c) override { return down.count(c) > 0; }
    bool GetKeyUp(VurnCommands) override { return false; }
    float GetKeyValue(VurnCommands c) override { return values.count(c) ? values[c] : 0.0f; }
    engine::Vector2 GetJoystick(VurnCommands c) override { return sticks.count(c) ? sticks[c] : engine::Vector2(); }
    engine::Vector2 GetMouseDelta(VurnCommands) override { return mouse; }
    engine::Vector2 GetMouseAbsolute(VurnCommands) override { return {}; }
    GameControllerType GetControllerType() override { return type; }
    void UpdateController() override {}
    void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>&) override {}

    std::map<Cmd, bool> held, down;
    std::map<Cmd, float> values;
    std::map<Cmd, engine::Vector2> sticks;
    engine::Vector2 mouse;
    engine::Vector3 motion;
    GameControllerType type = GameControllerType::Controller;
};

// One controller of player 0, lent to the player services.
class FakeInputService final : public IPlayerInputService {
public:
    int Priority() const override { return 0; }
    std::string InputServiceName() override { return "Fake"; }
    void InitInputService() override {}
    void UpdateInput() override {}
    void GetAllGameControllers(std::vector<IPlayerGameController*>& controllers) override { controllers.push_back(&pad); }
    ScriptedPad pad;
};

// The cursor as the test sets it.
class ScriptedInput : public IWheelControllerInput {
public:
    bool IsMobilePlatform() override { return mobile; }
    bool IsCursorVisible() override { return visible; }
    bool IsCursorLocked() override { return locked; }
    bool mobile = false, visible = false, locked = true;
};

class ControllerWheelInputTest : public testing::SectionRulesTest {
protected:
    void SetUp() override {
        SectionRulesTest::SetUp();
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        PlayerServiceManager::Instance()->RegisterService(&service);
        engine::testing::SceneTest::Step();  // the services gather the controllers
        engine::ProcessInstance<IWheelControllerInput>::Install(input);
        // The settings' defaults of a fresh install.
        PlayerSettingsData* settings = PlayerSettingsData::Instance();
        PlayerValueHelper::SetValue(settings->SensitivityMultiplier, 100);
        PlayerValueHelper::SetValue(settings->SensitivityMultiplierMidi, 100);
        SetSetting(&PlayerSettingsData::MouseAlwaysMoves, 1);
        SetSetting(&PlayerSettingsData::UseMotionControls, 1);
        // A scratch section from 2 s (its start note) to the next note at 3 s.
        Play({MakeNote(2.0f, Note::ScratchSectionStartCode), MakeNote(3.0f, Note::NormalNoteCode)});
    }
    void TearDown() override {
        engine::ProcessInstance<IWheelControllerInput>::Clear();
        PlayerServiceManager::Instance()->DeregisterService(&service, false);
        SectionRulesTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }
    // One frame at the track time, with presses cleared after it.
    WheelInputState Frame(WheelInputMethod& method, float trackTime) {
        StepTo(trackTime);
        WheelInputState state = method.CalculateState(*playState, *wheel);
        pad.down.clear();
        return state;
    }
    static void SetSetting(PlayerValuePtr PlayerSettingsData::*member, int value) {
        PlayerValueHelper::SetValue(PlayerSettingsData::Instance()->*member, value);
    }

    FakeInputService service;
    ScriptedPad& pad = service.pad;
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
};

TEST_F(ControllerWheelInputTest, TheMouseReportsNothingOnPhonesOnlyPressesWithAFreeCursorAndTurnsWhenLocked) {
    MouseWheelInput mouse;
    const struct {
        bool mobile, visible, locked;
        bool tapped;
        float delta;
    } cases[] = {
        {true, false, true, false, 0.0f},   // a phone: nothing at all
        {false, true, false, true, 0.0f},   // a visible cursor only presses
        {false, false, false, true, 0.0f},  // an unlocked one too
        {false, false, true, true, -3.0f},  // hidden and locked: x times -1 at 100 %
    };
    for (const auto& c : cases) {
        input->mobile = c.mobile;
        input->visible = c.visible;
        input->locked = c.locked;
        pad.down = {{Cmd::TapWheelButton, true}};
        pad.held = {{Cmd::CursorGrabWheel, true}};
        pad.mouse = {3.0f, 0.0f};
        const WheelInputState state = Frame(mouse, 1.0f);
        EXPECT_EQ(state.tappedWheel, c.tapped) << c.mobile << c.visible << c.locked;
        EXPECT_FLOAT_EQ(state.cursorAngleDelta, c.delta);
        EXPECT_EQ(state.cursorIsHeld, c.delta != 0.0f);
    }
    // Released, it stays engaged for a quarter second after it last moved while the mouse always moves.
    pad.held.clear();
    pad.mouse = {};
    EXPECT_TRUE(Frame(mouse, 1.1f).cursorIsEngaged);
    for (int i = 0; i < 20; ++i) Frame(mouse, 1.1f);
    EXPECT_FALSE(Frame(mouse, 1.1f).cursorIsEngaged);
}

TEST_F(ControllerWheelInputTest, AQuickFlickStartsOneSpinPerReturnToRest) {
    ControllerSingleAxisWheelInput axis;
    auto flickTo = [&](float value, float time) {
        pad.values[Cmd::ControllerWheelDelta] = value;
        return Frame(axis, time);
    };
    flickTo(0.0f, 1.0f);
    WheelInputState state = flickTo(1.0f, 1.1f);
    EXPECT_EQ(state.spinStartedThisFrame, -1);
    EXPECT_TRUE(state.shouldFailRightSpins);
    EXPECT_FALSE(state.shouldFailLeftSpins);
    EXPECT_EQ(flickTo(1.0f, 1.12f).spinStartedThisFrame, 0);  // held at the end: no more
    flickTo(0.1f, 1.3f);
    EXPECT_EQ(flickTo(0.95f, 1.4f).spinStartedThisFrame, -1);  // back at rest: again
    // Too slow: 0.2 s from rest to the end of the axis.
    flickTo(0.0f, 2.0f);
    flickTo(0.5f, 2.1f);
    EXPECT_EQ(flickTo(1.0f, 2.2f).spinStartedThisFrame, 0);
    // The other way, through the menu stick (larger than the axis).
    pad.values[Cmd::JoystickMenu] = 0.0f;
    flickTo(0.0f, 4.0f);
    pad.values[Cmd::JoystickMenu] = -1.0f;
    state = flickTo(0.5f, 4.05f);
    EXPECT_EQ(state.spinStartedThisFrame, 1);
    EXPECT_TRUE(state.shouldFailLeftSpins);
    // The push turns the cursor and engages it.
    EXPECT_TRUE(state.cursorIsEngaged);
    EXPECT_NE(state.cursorAngleDelta, 0.0f);
}

TEST_F(ControllerWheelInputTest, TheDialDoesNotJumpOnAFreshPushAndEasesAQuickJump) {
    SetSetting(&PlayerSettingsData::UseRotatingJoystickControls, 1);
    ControllerRotationWheelInputMethod dial;
    auto push = [&](engine::Vector2 stick) {
        pad.sticks[Cmd::ControllerWheelDelta] = stick;
        return Frame(dial, 1.0f);  // before the scratch: dead zone 0.9
    };
    EXPECT_EQ(push({0, 1}).cursorAngleDelta, 0.0f);  // a fresh push starts where the stick points
    WheelInputState turned = push({-1, 0});          // a quarter turn counter-clockwise
    EXPECT_NEAR(turned.cursorAngleDelta, 90.0f / 6.0f, 1e-3f);
    EXPECT_TRUE(turned.cursorIsEngaged);
    EXPECT_TRUE(turned.cursorIsHeld);
    // Let go for under 0.1 s and push on the far side: the jump of 180 is eased.
    push({0, 0});
    push({0, 0});
    const float eased = push({1, 0}).cursorAngleDelta;
    EXPECT_GT(std::abs(eased), 1.0f);
    EXPECT_LT(std::abs(eased), 180.0f / 6.0f * 0.5f);
    // Let go for more than 0.1 s: the next push, anywhere, turns nothing.
    for (int i = 0; i < 10; ++i) push({0, 0});
    EXPECT_FALSE(push({0, 0}).cursorIsEngaged);
    EXPECT_EQ(push({0, -1}).cursorAngleDelta, 0.0f);
    // Off, the sticks are not read.
    SetSetting(&PlayerSettingsData::UseRotatingJoystickControls, 0);
    EXPECT_EQ(push({1, 0}).cursorAngleDelta, 0.0f);
}

TEST_F(ControllerWheelInputTest, MotionTurnsByTheSensorAndItsGrabHoldsTheWheel) {
    MotionInput motion;
    pad.held = {{Cmd::MotionGrabWheel, true}};
    pad.motion = {0, 2500.0f, 0};
    const WheelInputState state = Frame(motion, 1.0f);
    EXPECT_TRUE(state.cursorIsHeld && state.cursorIsEngaged && state.holdingWheel);
    EXPECT_NEAR(state.cursorAngleDelta, OneFrame * 57.29578f, 1e-3f);
    SetSetting(&PlayerSettingsData::UseMotionControls, 0);
    EXPECT_EQ(Frame(motion, 1.0f).cursorAngleDelta, 0.0f);
}

TEST_F(ControllerWheelInputTest, MidiTurnsSixTimesFromAScratchStartToBeforeItsEnd) {
    MIDIWheelInput midi;
    pad.type = GameControllerType::Midi;
    pad.values[Cmd::MidiWheelDelta] = 1.0f;
    const float end = Playable().ScratchSections().at(0).endsAtTime;
    ASSERT_GT(end, 2.0f);
    const std::pair<float, float> cases[] = {{1.9f, 1.0f}, {2.0f, 6.0f}, {(2.0f + end) / 2, 6.0f}, {end, 1.0f}};
    for (const auto& [time, delta] : cases) EXPECT_FLOAT_EQ(Frame(midi, time).cursorAngleDelta, delta) << time;
    // Other controller kinds are not MIDI wheels.
    pad.type = GameControllerType::Controller;
    EXPECT_EQ(Frame(midi, 1.0f).cursorAngleDelta, 0.0f);
}

TEST_F(ControllerWheelInputTest, AfterASpinStartsAPlainMidiWheelEngagesOnlyOnceGrabbedATurntableAlways) {
    MIDIWheelInput midi;
    midi.Create();
    midi.Enable();
    pad.values[Cmd::MidiWheelDelta] = 1.0f;
    for (GameControllerType type : {GameControllerType::Midi, GameControllerType::DJHero}) {
        pad.type = type;
        midi.StartedSpinning(*playState, *wheel, 0);
        for (int i = 0; i < 20; ++i) Frame(midi, 1.0f);  // past the engaged tail
        const WheelInputState moved = Frame(midi, 1.0f);
        EXPECT_EQ(moved.cursorIsEngaged, type == GameControllerType::DJHero) << static_cast<int>(type);
        EXPECT_FLOAT_EQ(moved.cursorAngleDelta, 1.0f);
        pad.down = {{Cmd::MidiGrabWheel, true}};
        EXPECT_TRUE(Frame(midi, 1.0f).tappedWheel);
        const WheelInputState regrabbed = Frame(midi, 1.0f);
        EXPECT_TRUE(regrabbed.cursorIsEngaged);
        EXPECT_FLOAT_EQ(regrabbed.desiredVisualLerpSpeed, 0.65f);
    }
}

} // namespace
} // namespace vurn
