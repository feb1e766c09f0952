// The wizard over a MIDI device: the wheel's knob picked by turning it back,
// its encoding voted and its sensitivity measured; a note caught as a button
// keeps the sensitivity it came with.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"
#include "playmenus/binding/ActiveInputTracker.h"
#include "playmenus/tests/binding/BindingMenuTestSupport.h"

namespace vurn::testing {
namespace {

using State = InputMappingWizard::MappingState;

// Input reaches the wizard in two ways here. Knob builds a control for GotInputForControl, which
// starts a tracker or offers the knob again, while Turn raises raw driver messages that the
// tracker adds up. Both must name the same channel and number to mean the same knob.
class BindingWizardMidiTest : public BindingMenuTest {
protected:
    std::unique_ptr<MidiSerializableControl> Knob(int channel, int number) {
        auto knob = std::make_unique<MidiSerializableControl>();
        knob->isKnob = true;
        knob->midiChannel = static_cast<std::uint8_t>(channel);
        knob->noteNumber = static_cast<std::uint8_t>(number);
        return knob;
    }
    // The messages go through the driver's single shared instance and are raised one after
    // another, without a Step between them. A turn of hundreds of messages therefore happens
    // within one frame.
    static void Turn(int channel, int number, int value, int times) {
        for (int i = 0; i < times; ++i) engine::MidiDriver::Instance().controlChange.Raise(7u, channel, number, value);
    }
};

TEST_F(BindingWizardMidiTest, ATwosComplementKnobTurnedBackThenFiveTimesOnIsBoundSignedWithItsSensitivity) {
    auto pad = Midi("Pad");
    Connect({pad.get()});
    InteractiveInputBindingMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step();
    ControlMappingGroup* spin = GroupFor(menu, Cmd::MidiWheelDelta);
    ASSERT_NE(spin, nullptr);
    const std::size_t rows = spin->mappingList.size();
    spin->StartAddInputWizard();
    InputMappingWizard* wizard = menu->inputMappingWizard.Get();
    ASSERT_TRUE(Shown(wizard));
    EXPECT_EQ(wizard->mappingState, State::GettingMidiWheel);
    EXPECT_TRUE(Shown(wizard->spinWheelTutorial.Get()));

    // A note is not a knob: the wheel step ignores it.
    auto note = std::make_unique<MidiSerializableControl>();
    note->noteNumber = 40;
    wizard->GotInputForControl(std::move(note));
    EXPECT_TRUE(wizard->activeInputsTracker.trackers.empty());

    // This call has to come before the turning, because only a running tracker can add up the
    // messages.
    wizard->GotInputForControl(Knob(2, 21));  // heard: its tracker starts
    ASSERT_EQ(wizard->activeInputsTracker.trackers.size(), 1u);
    ActiveInputTracker* tracker = wizard->activeInputsTracker.trackers.front().Get();
    Turn(2, 21, 5, 3);  // a few steps on first
    // 120 is read as 120 - 128 = -8, so -0.0625, which is limited to -0.01. After the three steps
    // on, worth +0.03, 400 of these bring the sum to about -3.97, past the limit of -3.
    Turn(2, 21, 120, 400);  // then back, two's complement: -8/128 each, taken as -0.01
    wizard->GotInputForControl(Knob(2, 21));
    EXPECT_EQ(wizard->mappingState, State::GettingMidiSensitivity);
    EXPECT_EQ(wizard->activeInputsTracker.controlReadyToBind, tracker);
    // The sum starts again from zero once the knob is picked, so the turning that chose it does
    // not count towards the five spins.
    EXPECT_EQ(tracker->inputSum, 0.0f);
    EXPECT_TRUE(tracker->IsSigned());
    EXPECT_FALSE(Shown(wizard->submitButton.Get()));

    // Each message adds 8/128 = 0.0625 without a limit, and 1920 of them make 120. The sensitivity
    // is then -600 / 120 = -5.
    Turn(2, 21, 8, 1920);  // +8/128 each: a sum of 120, whole in this step
    EXPECT_NEAR(tracker->inputSum, 120.0f, 1e-3f);
    // The encoding vote is closed by now. Values of 8 lie below the centre of 64 and would
    // otherwise outvote the earlier 120s, turning a signed knob into a centred one.
    EXPECT_FALSE(tracker->trackingSigned);
    for (int i = 0; i < 80; ++i) Step();  // the texts come in after a second
    EXPECT_TRUE(Shown(wizard->submitButton.Get()));
    EXPECT_EQ(wizard->sensitivityValueText->text(), "-5");

    wizard->submitButton->Press();
    EXPECT_FALSE(Shown(wizard));
    ASSERT_EQ(spin->mappingList.size(), rows + 1);
    auto* bound = dynamic_cast<MidiKey*>(spin->mappingList.back()->key);
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->isKnob);
    EXPECT_TRUE(bound->isSigned);
    // The exact comparison is possible because the sensitivity is rounded to a whole number before
    // it is stored.
    EXPECT_EQ(bound->sensitivity, -5.0f);
    EXPECT_TRUE(Shown(spin->mappingList.back()->optionsInput.Get()));
}

TEST_F(BindingWizardMidiTest, TheWheelStepNeedsMoreThanThreeHundredMessagesAndABoundKnobIsNotPicked) {
    auto pad = Midi("Pad");
    Connect({pad.get()});
    InteractiveInputBindingMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step();
    ControlMappingGroup* spin = GroupFor(menu, Cmd::MidiWheelDelta);
    ASSERT_NE(spin, nullptr);
    spin->StartAddInputWizard();
    InputMappingWizard* wizard = menu->inputMappingWizard.Get();
    wizard->GotInputForControl(Knob(0, 10));
    // 30 is read as 30 - 64 = -34, so about -0.27, limited to -0.01 per message. The sum must fall
    // strictly below -3, so 300 messages are one too few and the next one decides it.
    Turn(0, 10, 30, 300);
    wizard->GotInputForControl(Knob(0, 10));
    EXPECT_EQ(wizard->mappingState, State::GettingMidiWheel) << "300 messages reach exactly -3";
    EXPECT_FALSE(wizard->activeInputsTracker.trackers.front()->IsSigned());
    Turn(0, 10, 30, 1);
    wizard->GotInputForControl(Knob(0, 10));
    EXPECT_EQ(wizard->mappingState, State::GettingMidiSensitivity);

    // A knob already bound to the wheel is heard but never picked.
    wizard->Cancel();
    auto knob = Knob(0, 11);
    knob->command = Cmd::MidiWheelDelta;
    spin->AddInputBinding(knob.get(), pad.get());
    spin->StartAddInputWizard();
    wizard->GotInputForControl(Knob(0, 11));
    // 400 messages would bring the sum to about -4, enough to pick a free knob. Only the existing
    // binding holds this one back.
    Turn(0, 11, 30, 400);
    wizard->GotInputForControl(Knob(0, 11));
    EXPECT_EQ(wizard->mappingState, State::GettingMidiWheel);
    // With the limit per message the sum stays near -4. Without it, 400 times -34/128 would be
    // -106.25 and fail this check.
    EXPECT_GE(wizard->activeInputsTracker.trackers.front()->inputSum, -100.0f);
}

TEST_F(BindingWizardMidiTest, ANoteCaughtAsAButtonKeepsTheSensitivityItCameWith) {
    auto pad = Midi("Pad");
    Connect({pad.get()});
    InteractiveInputBindingMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step();
    ControlMappingGroup* beat = GroupFor(menu, Cmd::TapDrumButton);
    ASSERT_NE(beat, nullptr);
    beat->StartAddInputWizard();
    InputMappingWizard* wizard = menu->inputMappingWizard.Get();
    EXPECT_EQ(wizard->mappingState, State::GettingButton);
    auto note = std::make_unique<MidiSerializableControl>();
    note->noteNumber = 36;
    // Zero is the awkward value: a sensitivity worked out by dividing by a measured sum could end
    // up infinite or not a number. A button is not measured, so the zero has to arrive unchanged.
    note->sensitivity = 0.0f;
    wizard->GotInputForControl(std::move(note));
    ASSERT_FALSE(beat->mappingList.empty());
    auto* bound = dynamic_cast<MidiKey*>(beat->mappingList.back()->key);
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(std::isfinite(bound->sensitivity));
    EXPECT_EQ(bound->sensitivity, 0.0f);
    EXPECT_FALSE(Shown(beat->mappingList.back()->optionsInput.Get()));

    // A knob caught as a button is stored as the knob's button.
    beat->StartAddInputWizard();
    wizard->GotInputForControl(Knob(1, 50));
    // The last row should now be the knob's. The isKnobButton check also tells it apart from the
    // note's row, which would be last if nothing had been added.
    auto* knobButton = dynamic_cast<MidiKey*>(beat->mappingList.back()->key);
    ASSERT_NE(knobButton, nullptr);
    EXPECT_TRUE(knobButton->isKnobButton);
    EXPECT_TRUE(std::isfinite(knobButton->sensitivity));
}

} // namespace
} // namespace vurn::testing
