// The menu wheel: landing and easing on release, ticks per item passed, the
// short way round, input switched off, and the MIDI wheel's hold.
#include <gtest/gtest.h>

#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "engine/ui/EventData.h"
#include "input/tests/InputTestSupport.h"
#include "ui/input/GenericWheelInput.h"

namespace vurn::testing {
namespace {

// The tests turn a menu wheel by pointer, command and MIDI wheel and check where it will land, how
// it eases and when it ticks. The time comes from a fake clock that moves by this frame length,
// and the commands come from scripted input. A frame advances the clock first, then reads the
// input and last simulates, so the simulation already sees what that frame's input did.
constexpr float kFrame = 1.0f / 60.0f;

// The fixture replaces process-wide state: the input mapping and the time source. Both are put
// back in TearDown, since the clock is a member and a time source left installed would point to a
// destroyed object.
class GenericWheelInputTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        InputMapping::Reset();
        Time::SetCurrentImplementationForTests(&clock);
        clock.timeValue = 10.0f;
        input.Install();
        wheel = Make("Wheel")->AddComponent<GenericWheelInput>();
        wheel->inputIsActive = true;
    }
    void TearDown() override {
        input.Uninstall();
        Time::SetCurrentImplementationForTests(nullptr);
        SceneTest::TearDown();
        InputMapping::Reset();
    }
    // One frame of the wheel: its input, then its simulation.
    void Frame() {
        clock.Advance(kFrame);
        wheel->UpdateInput();
        wheel->Simulate(kFrame);
    }
    engine::PointerEventData Pointer(int id, float dy = 0.0f) {
        engine::PointerEventData data(nullptr);
        data.pointerId = id;
        data.delta = {0.0f, dy};
        return data;
    }
    // The drag in pixels that turns the wheel by `items` on the default 1280-pixel screen.
    static float DragFor(float items) { return items * 1280.0f / 10.0f; }

    FakeTime clock;
    ScriptedInput input;
    GenericWheelInput* wheel = nullptr;
};

TEST_F(GenericWheelInputTest, ReleasedAt3Point6ItLandsOn4AndEasesThere) {
    wheel->PointerDown(Pointer(1), nullptr);
    // One item is 1280 / 10 = 128 pixels of drag, so 3.6 items are 460.8 pixels.
    wheel->PointerDragged(Pointer(1, DragFor(3.6f)), nullptr);
    Frame();
    EXPECT_NEAR(wheel->currentIndex, 3.6f, 1e-4f);
    wheel->PointerUp(Pointer(1), nullptr);
    Frame();
    // The release picks the nearest whole item, so 3.6 goes on to 4 and not back to 3.
    EXPECT_EQ(wheel->willLandAtIndex(), 4);
    const float eased = wheel->currentIndex;
    EXPECT_NEAR(eased, 4.0f - 0.4f * 0.85f, 1e-4f);  // one frame of easing
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(wheel->currentIndex, 4.0f, 1e-3f);
}

TEST_F(GenericWheelInputTest, PointerHoldsOnlyForTheFirstPointerAndEachItemPassedTicksOnce) {
    wheel->PointerDown(Pointer(1), nullptr);
    wheel->PointerDown(Pointer(2), nullptr);  // a second pointer does not take it
    EXPECT_EQ(wheel->grabState().pointerId, 1);
    wheel->PointerDragged(Pointer(1, DragFor(0.6f)), nullptr);
    Frame();
    // The tick comes once the list is more than half an item along. Passing it takes one whole
    // item off the accumulator: 0.6 - 1 = -0.4. Another 0.89 brings it to 0.49, still short of the
    // next tick, and 0.02 more to 0.51, which ticks again.
    EXPECT_EQ(wheel->ticksPlayed(), 1);
    EXPECT_NEAR(wheel->listPositionDeltaAccumulator(), -0.4f, 1e-4f);
    wheel->PointerDragged(Pointer(1, DragFor(0.89f)), nullptr);
    Frame();
    EXPECT_EQ(wheel->ticksPlayed(), 1) << "a further 0.9 is needed for the next tick";
    wheel->PointerDragged(Pointer(1, DragFor(0.02f)), nullptr);
    Frame();
    EXPECT_EQ(wheel->ticksPlayed(), 2);
    // Releasing a pointer that does not hold the wheel must not end the grab.
    wheel->PointerUp(Pointer(2), nullptr);  // not the holding pointer
    EXPECT_TRUE(wheel->grabState().isStillHeld);
}

TEST_F(GenericWheelInputTest, LandingTheShortWayRoundAWrappingList) {
    wheel->abstractMaxLength = 10;
    wheel->currentIndex = 0.5f;
    wheel->LandAtIndex(9, true);
    // From 0.5 in a list of 10, item 9 is 8.5 away going up but only 1.5 away going down through
    // 0. The landing index stays unwrapped at -1, so the easing runs in the short direction.
    EXPECT_EQ(wheel->willLandAtIndex(), -1);
    wheel->currentIndex = 0.5f;
    wheel->LandAtIndex(9, false);
    EXPECT_EQ(wheel->willLandAtIndex(), 9);
    wheel->wraps = false;
    wheel->maxClamp = 5;
    wheel->LandAtIndex(9, true);
    EXPECT_EQ(wheel->willLandAtIndex(), 5);  // only clamped
    // Sets the position and the landing index together, so there is nothing left to ease.
    wheel->SetPosition(2);
    EXPECT_EQ(wheel->willLandAtIndex(), 2);
    EXPECT_EQ(wheel->currentIndex, 2.0f);
}

TEST_F(GenericWheelInputTest, WithInputOffCommandsAndTheMidiWheelAreIgnoredButDragsTurnIt) {
    wheel->inputIsActive = false;
    input.commands.held = {Cmd::Down, Cmd::MidiGrabWheel};
    input.commands.values[Cmd::MidiWheelDelta] = 50.0f;
    Frame();
    EXPECT_EQ(wheel->willLandAtIndex(), 0);
    EXPECT_EQ(wheel->currentAngle(), 0.0f);
    EXPECT_FALSE(wheel->isBeingMidiHeld());
    // A drag is applied directly by the pointer handler, without UpdateInput, which is why it
    // works while input is off.
    wheel->PointerDragged(Pointer(1, DragFor(1.0f)), nullptr);
    EXPECT_NEAR(wheel->currentAngle(), 1.0f, 1e-4f);
    // On, the same commands step and turn it.
    wheel->inputIsActive = true;
    input.commands.held = {Cmd::Down};
    input.commands.values.clear();
    wheel->currentIndex = 0.0f;
    // Calls just the input half of a frame: the command moves the landing index at once, before a
    // simulation step.
    wheel->UpdateInput();
    EXPECT_EQ(wheel->willLandAtIndex(), 1);
}

TEST_F(GenericWheelInputTest, OneMidiWheelMessageHoldsTheListForATenthOfASecond) {
    input.commands.values[Cmd::MidiWheelDelta] = -10.0f;  // one message: one degree of wheel
    Frame();
    EXPECT_TRUE(wheel->isBeingMidiHeld());
    // The sign is reversed and ten units make one degree: a delta of -10 turns the wheel by +1,
    // which is also one item.
    EXPECT_NEAR(wheel->currentAngle(), 1.0f, 1e-4f);
    EXPECT_NEAR(wheel->currentIndex, 1.0f, 1e-4f);
    input.commands.values.clear();
    const float sent = clock.timeValue;
    // Runs the frames that end before 0.1 s have passed since the message. The two frames after
    // the loop go past the limit whichever way the float sums round.
    while (clock.timeValue + kFrame < sent + 0.1f) {
        Frame();
        EXPECT_TRUE(wheel->isBeingMidiHeld()) << clock.timeValue - sent;
    }
    Frame();
    Frame();
    EXPECT_FALSE(wheel->isBeingMidiHeld());
    EXPECT_EQ(wheel->willLandAtIndex(), 1);  // released: lands where it was
}

} // namespace
} // namespace vurn::testing
