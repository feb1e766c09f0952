// Tests of the interface input module: repeats and fresh presses, the MIDI
// wheel, submit and cancel, and when the module works at all.
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "framework/states/GameStates.h"
#include "ui/input/QZInput.h"
#include "ui/tests/input/InputTestSupport.h"

namespace vurn::testing {
namespace {

using Names = std::vector<std::string>;

// Scripted commands go through the input module, and the tests read the navigation events that
// arrive at the selected object's recorder. A step of the scene lets the module read the commands
// that are held, down or valued at that moment and turn them into move, submit or cancel events.
// Commands stay set until a test changes them, so a held direction repeats over several steps, and
// tests clear the recorder before the part they want to judge. Which menu is current and the game
// state decide whether events get through at all.
TEST_F(InputModuleTest, AHeldDirectionMovesAtOnceThenAfterTheDelayThenAtTheRate) {
    CurrentMenu();
    commands.held = {InputMapping::VurnCommands::Down};
    std::vector<float> moveTimes;
    for (int frame = 0; frame < 60; ++frame) {
        const size_t before = Events().size();
        Step();
        // Notes the time of a frame in which an event arrived, so the repeat timing can be read
        // from the differences. One second holds the first move, the one after the 0.5 s delay and
        // several more 0.1 s apart.
        if (Events().size() > before) moveTimes.push_back(engine::Time::unscaledTime());
    }
    ASSERT_GE(moveTimes.size(), 4u);
    // Moves happen on frame boundaries, so the gap may be off by a frame; the tolerance is one and
    // a half.
    EXPECT_NEAR(moveTimes[1] - moveTimes[0], 0.5f, 1.5f / 60.0f);
    EXPECT_NEAR(moveTimes[2] - moveTimes[1], 0.1f, 1.5f / 60.0f);
    EXPECT_NEAR(moveTimes[3] - moveTimes[2], 0.1f, 1.5f / 60.0f);
    EXPECT_EQ(Events().front(), "down");

    // Released and pressed again: at once.
    commands.held.clear();
    Step();
    Events().clear();
    commands.held = {InputMapping::VurnCommands::Down};
    Step();
    EXPECT_EQ(Events(), (Names{"down"}));
    // A held key puts the module into digital mode, as opposed to the MIDI mode of the wheel test.
    EXPECT_EQ(module->NavigationModeThisFrame(), QZInputModule::NavigationMode::Digital);
}

TEST_F(InputModuleTest, AKeyAddedInTheNextFrameIsNotFresh) {
    commands.held = {InputMapping::VurnCommands::Left};
    Step();
    EXPECT_TRUE(module->freshButtonDown());
    commands.held = {InputMapping::VurnCommands::Left, InputMapping::VurnCommands::Up};
    Step();
    // A press is fresh only if nothing was held in the frame before. Left is still down here, so
    // adding Up neither moves at once nor restarts the repeat delay.
    EXPECT_FALSE(module->freshButtonDown());
    EXPECT_EQ(Events(), (Names{"left"}));
    Step(29);  // just under the repeat delay
    EXPECT_EQ(Events().size(), 1u);
    Step(2);
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(InputModuleTest, AMidiWheelStepsEverySecondFrameAndATurnBackStepsBackAtOnce) {
    struct Case {
        float perFrame;
        Names firstSix;
    };
    // The fourfold speed gives the same three steps in six frames, so the pace is limited by the
    // two-frame spacing and not by how far the wheel has turned.
    for (const Case& c : {Case{10.0f, {"up", "up", "up"}}, Case{40.0f, {"up", "up", "up"}}}) {
        SCOPED_TRACE(c.perFrame);
        Events().clear();
        std::vector<int> stepFrames;
        commands.values[InputMapping::VurnCommands::MidiWheelDelta] = c.perFrame;
        for (int frame = 0; frame < 6; ++frame) {
            const size_t before = Events().size();
            Step();
            if (Events().size() > before) stepFrames.push_back(frame);
        }
        EXPECT_EQ(Events(), c.firstSix);
        ASSERT_EQ(stepFrames.size(), 3u);
        EXPECT_EQ(stepFrames[1] - stepFrames[0], 2);
        EXPECT_EQ(module->NavigationModeThisFrame(), QZInputModule::NavigationMode::Midi);
        // Two idle frames separate the cases, so the next one does not inherit the spacing of the
        // last step.
        commands.values.clear();
        Step(2);
    }

    // A second of the fast wheel, then turned back: the first step goes back.
    commands.values[InputMapping::VurnCommands::MidiWheelDelta] = 40.0f;
    // Sixty frames at 40 turn the wheel much further than the steps it yields. Were the surplus
    // kept, the first event after turning back would still be "up".
    Step(60);
    Events().clear();
    commands.values[InputMapping::VurnCommands::MidiWheelDelta] = -40.0f;
    // Three frames are enough to get past the two-frame spacing, so at least one step must have
    // arrived.
    Step(3);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().front(), "down");
}

TEST_F(InputModuleTest, OnAHorizontalMenuAPositiveWheelMovesLeft) {
    CurrentMenu(NavigationAxis::Horizontal);
    commands.values[InputMapping::VurnCommands::MidiWheelDelta] = 20.0f;
    Step();
    // The turn that gives "up" in the wheel test gives "left" here: the menu's axis chooses the
    // direction pair and the sign is kept.
    EXPECT_EQ(Events(), (Names{"left"}));
}

TEST_F(InputModuleTest, EitherTheWheelOrTheStickCountsAsInput) {
    QZInput* source = module->qzInput();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->InputIsNonZero(module->UiMenuAxes()));
    commands.values[InputMapping::VurnCommands::MidiWheelDelta] = 5.0f;
    // No step is needed, because the source reads the commands at the moment it is asked.
    EXPECT_TRUE(source->InputIsNonZero(module->UiMenuAxes()));
    commands.values.clear();
    commands.sticks[InputMapping::VurnCommands::JoystickMenu] = {0.0f, 0.5f};
    EXPECT_TRUE(source->InputIsNonZero(module->UiMenuAxes()));
    // The largest magnitude wins, the first of equals.
    commands.values = {{InputMapping::VurnCommands::JoystickMenu, 0.3f}, {InputMapping::VurnCommands::MidiWheelDelta, -0.7f}};
    // Magnitudes are compared without their sign, but the value is returned with it: 0.7 beats 0.3
    // and the result is -0.7.
    EXPECT_FLOAT_EQ(source->GetAxisRaw(module->UiMenuAxes()), -0.7f);
}

TEST_F(InputModuleTest, SubmitAndCancelInOneFrameBothReachTheSelectionButNotDuringPlay) {
    commands.down = {InputMapping::VurnCommands::Submit, InputMapping::VurnCommands::Cancel};
    Step();
    EXPECT_EQ(Events(), (Names{"submit", "cancel"}));

    GameStateManager* manager = GameStateManager::Instance();
    ASSERT_TRUE(manager->OpenMenuExclusively(GameStateManager::GameState::PlayingTrack));
    // Gives the state change a few frames to complete, as the assertion below requires the state
    // to be active.
    Step(3);
    ASSERT_TRUE(GameStates::IsActive(GameStates::PlayingTrack.Get()));
    // Submit and cancel are still set as down, so an empty list after the next step shows that
    // play blocks them, not that nothing was pressed.
    Events().clear();
    Step();
    EXPECT_TRUE(Events().empty());
}

TEST_F(InputModuleTest, TheModuleWorksOnlyWhileTheCurrentMenuIsInAndHasTheFocus) {
    EXPECT_TRUE(module->InputIsActive());  // no current menu
    VurnMenu* menu = CurrentMenu();
    commands.down = {InputMapping::VurnCommands::Submit};
    struct Case {
        float inAmount;
        bool desired;
        bool works;
    };
    // The menu must be completely in and also meant to stay in: 0.9 is not enough, and neither is
    // 1.0 for a menu whose desired amount is already 0.
    for (const Case& c : {Case{1.0f, true, true}, Case{0.9f, true, false}, Case{1.0f, false, false}}) {
        SCOPED_TRACE(c.inAmount);
        Events().clear();
        menu->SetDesiredInAmount(c.desired ? 1.0f : 0.0f);
        menu->SetInAmount(c.inAmount);
        EXPECT_EQ(module->InputIsActive(), c.works);
        // Submit stays down throughout the loop, so a step produces an event exactly when the
        // module works.
        Step();
        EXPECT_EQ(Events().empty(), !c.works);
    }
}

TEST_F(InputModuleTest, ItFillsTheMenusInputModuleSeam) {
    EXPECT_EQ(QZInputModule::Instance(), module);
    // The menus reach the module through this interface slot, which must hold the same object as
    // the module's own accessor.
    EXPECT_EQ(engine::ProcessInstance<IMenuInputModule>::Get(), module);
}

} // namespace
} // namespace vurn::testing
