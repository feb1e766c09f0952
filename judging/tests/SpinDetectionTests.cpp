// Tests of spin detection: bursts, steady turning, accumulation and flicks.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "judging/Wheel.h"
#include "judging/input/ControllerRotationWheelInputMethod.h"
#include "judging/input/MIDIWheelInput.h"
#include "judging/input/TouchWheelInput.h"

namespace vurn {
namespace {

using Detector = WheelInputMethod::SimpleSpinDetectionState;

// The shared detector driven frame by frame on a fake game clock.
class SpinDetectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.timeValue = 10.0f;
        Time::SetCurrentImplementationForTests(&clock);
        // No spin came lately.
        wheel.wheelState.lastGotSpinAtTime = -10.0f;
    }
    void TearDown() override { Time::SetCurrentImplementationForTests(nullptr); }

    WheelInputState Frame(Detector& detector, const WheelInputMethod& method, float delta, bool engaged = true,
                          bool fail = true, float seconds = 1.0f / 60.0f, bool tapped = false) {
        clock.Advance(seconds);
        WheelInputState state;
        state.cursorAngleDelta = delta;
        state.cursorIsEngaged = engaged;
        state.tappedWheel = tapped;
        detector.PerformDetection(method, state, wheel, fail);
        return state;
    }
    WheelInputState Frame(float delta, bool engaged = true, bool fail = true, float seconds = 1.0f / 60.0f) {
        return Frame(touch.simpleSpinDetector, touch, delta, engaged, fail, seconds);
    }

    FakeTime clock;
    Wheel wheel;
    TouchWheelInput touch;
};

TEST_F(SpinDetectionTest, NothingHappensWhileTheClockStandsStill) {
    WheelInputState state;
    state.cursorAngleDelta = 40.0f;
    state.cursorIsEngaged = true;
    state.currentSpinFeedbackAmount = 0.3f;
    const WheelInputState before = state;
    clock.deltaTimeValue = 0.0f;
    touch.simpleSpinDetector.PerformDetection(touch, state, wheel, true);
    EXPECT_EQ(state, before);
    EXPECT_FALSE(touch.simpleSpinDetector.wasEngaged);
    EXPECT_FLOAT_EQ(touch.simpleSpinDetector.totalMovement, 0.0f);
    EXPECT_TRUE(touch.simpleSpinDetector.wheelFrames.Empty());
}

TEST_F(SpinDetectionTest, ABurstReportsOneSpinAndSteadyTurningNoMore) {
    // 6 degrees a frame: 4.67, 9.33, then 14 accumulated (each frame decays 1.33).
    EXPECT_EQ(Frame(6.0f).spinStartedThisFrame, 0);
    const WheelInputState second = Frame(6.0f);
    EXPECT_EQ(second.spinStartedThisFrame, 0);
    EXPECT_NEAR(second.currentSpinFeedbackAmount, 9.3333f / 12.0f, 1e-4f);
    const WheelInputState third = Frame(6.0f);
    EXPECT_EQ(third.spinStartedThisFrame, 1);
    EXPECT_FLOAT_EQ(third.currentSpinFeedbackAmount, 1.0f);
    EXPECT_EQ(touch.simpleSpinDetector.firstSpinSinceEngaged, 1);
    for (int frame = 0; frame < 60; ++frame) {
        const WheelInputState state = Frame(6.0f);
        EXPECT_EQ(state.spinStartedThisFrame, 0) << frame;
        EXPECT_FLOAT_EQ(state.currentSpinFeedbackAmount, 1.0f);
    }
    // A slight speed-up (7/6, below 1.2 times the average) is the same spin.
    EXPECT_EQ(Frame(7.0f).spinStartedThisFrame, 0);
    for (int frame = 0; frame < 10; ++frame) Frame(6.0f);
    // A burst of twice the speed reports the spin again.
    EXPECT_EQ(Frame(12.0f).spinStartedThisFrame, 1);
    EXPECT_EQ(Frame(12.0f).spinStartedThisFrame, 0);

    // The other way round: the first spin to the left, in a fresh engagement.
    Frame(0.0f, false);
    for (int frame = 0; frame < 3; ++frame) Frame(-6.0f);
    EXPECT_EQ(touch.simpleSpinDetector.prevFrameSpinDirection, -1);
    EXPECT_EQ(touch.simpleSpinDetector.firstSpinSinceEngaged, -1);
}

TEST_F(SpinDetectionTest, AccumulationIsClampedAndFallsBackAtEightyDegreesASecond) {
    for (int frame = 0; frame < 30; ++frame) Frame(10.0f);
    EXPECT_FLOAT_EQ(touch.simpleSpinDetector.totalMovement, 15.0f);
    for (int frame = 0; frame < 30; ++frame) Frame(-10.0f);
    EXPECT_FLOAT_EQ(touch.simpleSpinDetector.totalMovement, -15.0f);
    // Still for 0.1 s: 8 degrees back towards 0.
    for (int frame = 0; frame < 4; ++frame) Frame(0.0f, true, true, 0.025f);
    EXPECT_NEAR(touch.simpleSpinDetector.totalMovement, -7.0f, 1e-4f);
    const WheelInputState state = Frame(0.0f, true, true, 0.025f);
    EXPECT_NEAR(state.currentSpinFeedbackAmount, -5.0f / 12.0f, 1e-4f);
    for (int frame = 0; frame < 10; ++frame) Frame(0.0f, true, true, 0.025f);
    EXPECT_FLOAT_EQ(touch.simpleSpinDetector.totalMovement, 0.0f);

    // The rotation controller's detector: 10 degrees at most, 40 a second back.
    ControllerRotationWheelInputMethod rotation;
    Detector& detector = rotation.spinDetection;
    for (int frame = 0; frame < 30; ++frame) Frame(detector, rotation, 10.0f, true, false);
    EXPECT_FLOAT_EQ(detector.totalMovement, 10.0f);
    for (int frame = 0; frame < 4; ++frame) Frame(detector, rotation, 0.0f, true, false, 0.025f);
    EXPECT_NEAR(detector.totalMovement, 6.0f, 1e-4f);
}

TEST_F(SpinDetectionTest, AFlickThatLetsGoCountsFullyForATenthAndFadesByAFifth) {
    Frame(1.0f);
    wheel.wheelState.inertialWheelMovementThisFrame = 6.0f;
    // Seconds since the release at each frame, and the share of the free motion counted.
    const float shares[] = {1, 1, 1, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0};
    for (int frame = 0; frame < 10; ++frame) {
        touch.simpleSpinDetector.totalMovement = 0.0f;
        Frame(0.0f, false, true, 0.025f);
        // Each 0.025 s frame decays 2 degrees.
        const float expected = std::max(0.0f, 6.0f * shares[frame] - 2.0f);
        EXPECT_NEAR(touch.simpleSpinDetector.totalMovement, expected, 2e-3f) << frame;
    }
    EXPECT_EQ(wheel.wheelState.lastSpinDetectorToDisengage, &touch.simpleSpinDetector);

    // Only the detector that let go last counts the free motion.
    TouchWheelInput other;
    Frame(other.simpleSpinDetector, other, 0.0f, false);
    EXPECT_FLOAT_EQ(other.simpleSpinDetector.totalMovement, 0.0f);
    Frame(other.simpleSpinDetector, other, 0.0f, true);
    Frame(other.simpleSpinDetector, other, 0.0f, false);
    EXPECT_EQ(wheel.wheelState.lastSpinDetectorToDisengage, &other.simpleSpinDetector);
    touch.simpleSpinDetector.totalMovement = 0.0f;
    Frame(0.0f, false, true, 0.025f);
    EXPECT_FLOAT_EQ(touch.simpleSpinDetector.totalMovement, 0.0f);
}

TEST_F(SpinDetectionTest, AReGrabHeldForFifteenHundredthsFailsSpins) {
    struct Count {
        int left = 0;
        int right = 0;
    };
    // Holds still for 0.3 s in frames of 0.01 s, counting the fail requests;
    // from a fresh grab none may come before 0.15 s of holding.
    auto hold = [&](Detector& detector, const WheelInputMethod& method, bool fail, bool freshGrab = true) {
        Count count;
        for (int frame = 0; frame < 30; ++frame) {
            const WheelInputState state = Frame(detector, method, 0.0f, true, fail, 0.01f);
            count.left += state.shouldFailLeftSpins;
            count.right += state.shouldFailRightSpins;
            if (freshGrab && frame < 13) {
                EXPECT_FALSE(state.shouldFailLeftSpins || state.shouldFailRightSpins) << frame;
            }
        }
        return count;
    };

    // No spin since the grab: both directions, in one frame only.
    Count count = hold(touch.simpleSpinDetector, touch, true);
    EXPECT_EQ(count.left, 1);
    EXPECT_EQ(count.right, 1);

    // A spin to the right since the grab fails only the spins to the left.
    Frame(0.0f, false);
    for (int frame = 0; frame < 3; ++frame) Frame(8.0f, true, true, 0.01f);
    ASSERT_EQ(touch.simpleSpinDetector.firstSpinSinceEngaged, 1);
    count = hold(touch.simpleSpinDetector, touch, true, false);
    EXPECT_EQ(count.left, 1);
    EXPECT_EQ(count.right, 0);

    // Skipped when another method caused the wheel's spin less than 0.25 s ago.
    TouchWheelInput other;
    Frame(0.0f, false);
    wheel.wheelState.lastGotSpinBecauseOfInputMethod = &other;
    wheel.wheelState.lastGotSpinAtTime = Time::time() + 0.1f;
    count = hold(touch.simpleSpinDetector, touch, true);
    EXPECT_EQ(count.left + count.right, 0);
    // Unless this method caused it.
    Frame(0.0f, false);
    wheel.wheelState.lastGotSpinBecauseOfInputMethod = &touch;
    wheel.wheelState.lastGotSpinAtTime = Time::time() + 0.1f;
    count = hold(touch.simpleSpinDetector, touch, true);
    EXPECT_EQ(count.left + count.right, 2);

    // Methods that never fail on a re-grab.
    Frame(0.0f, false);
    wheel.wheelState.lastGotSpinAtTime = -10.0f;
    count = hold(touch.simpleSpinDetector, touch, false);
    EXPECT_EQ(count.left + count.right, 0);
}

TEST_F(SpinDetectionTest, AMidiTapWhileEngagedRestartsDetection) {
    MIDIWheelInput midi;
    Detector& detector = midi.spinDetection;
    for (int frame = 0; frame < 2; ++frame) Frame(detector, midi, 5.0f, true, false);
    EXPECT_GT(detector.totalMovement, 5.0f);
    Frame(detector, midi, 0.0f, true, false, 1.0f / 60.0f, true);
    EXPECT_FLOAT_EQ(detector.totalMovement, 0.0f);
    EXPECT_FLOAT_EQ(detector.engagedTimer, 1.0f / 60.0f);

    // Touch keeps going through a tap.
    for (int frame = 0; frame < 2; ++frame) Frame(5.0f);
    Frame(touch.simpleSpinDetector, touch, 0.0f, true, true, 1.0f / 60.0f, true);
    EXPECT_GT(touch.simpleSpinDetector.totalMovement, 5.0f);
}

} // namespace
} // namespace vurn
