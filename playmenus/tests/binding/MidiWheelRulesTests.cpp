// The wizard's MIDI wheel rules: value encodings, the first step's limit per
// message, the five-spin sensitivity and the encoding vote.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "playmenus/binding/ActiveInputTracker.h"
#include "playmenus/binding/InputMappingWizard.h"

namespace vurn::testing {
namespace {

using State = InputMappingWizard::MappingState;

TEST(MidiWheelRules, KnobValuesBecomeStepsWhateverTheirEncoding) {
    struct Case {
        int value;
        bool isSigned;
        float delta;
    };
    const Case cases[] = {
        {127, true, -1.0f / 128},  // two's complement, one step back
        {1, true, 1.0f / 128},     // two's complement, one step on
        {9, true, 9.0f / 128},     // the last small two's-complement value
        {0, true, 0.0f},
        {101, true, -27.0f / 128}, // 101 - 64 = 37 -> 37 - 64
        {63, false, -1.0f / 128},  // 64-centred, one step back
        {65, false, 1.0f / 128},
        {64, false, 0.0f},
        {10, false, -54.0f / 128}, // the ends of the centred range
        {100, false, 36.0f / 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(InputMappingWizard::IsMidiValueSigned(c.value), c.isSigned);
        EXPECT_FLOAT_EQ(InputMappingWizard::GetSanitizedMidiValue(c.value), c.delta);
    }
    EXPECT_TRUE(InputMappingWizard::IsMidiValueSignedAntiClockwise(65));
    EXPECT_FALSE(InputMappingWizard::IsMidiValueSignedAntiClockwise(64));
    EXPECT_TRUE(InputMappingWizard::IsMidiValueSignedClockwise(63));
    EXPECT_FALSE(InputMappingWizard::IsMidiValueSignedClockwise(64));
}

TEST(MidiWheelRules, TheFirstWheelStepTakesAtMostAHundredthPerMessage) {
    struct Case {
        State state;
        int value;
        float delta;
    };
    const Case cases[] = {
        {State::GettingMidiWheel, 30, -0.01f},            // -34/128 clamped
        {State::GettingMidiWheel, 100, 0.01f},
        {State::GettingMidiWheel, 127, -1.0f / 128},      // already small
        {State::GettingMidiSensitivity, 30, -34.0f / 128}, // the sensitivity step sums it whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_FLOAT_EQ(InputMappingWizard::KnobDeltaForState(c.state, c.value), c.delta);
    }
    // The threshold is passed strictly below -3: 300 full messages do not reach it.
    float sum = 0.0f;
    int messages = 0;
    while (!(sum < -3.0f)) {
        sum += InputMappingWizard::KnobDeltaForState(State::GettingMidiWheel, 30);
        ++messages;
    }
    EXPECT_GE(messages, 301);
}

TEST(MidiWheelRules, FiveSpinsGiveTheNegatedRoundedShareOfSixHundred) {
    struct Case {
        float sum;
        float sensitivity;
    };
    const Case cases[] = {{120.0f, -5.0f}, {240.0f, -2.0f}, {-600.0f, 1.0f}, {400.0f, -2.0f}, {-240.0f, 2.0f},
                          {171.428571f, -4.0f} /* 3.5 rounds to the even 4 */};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        EXPECT_EQ(InputMappingWizard::CalculateSensitivityFromFiveSpins(c.sum), c.sensitivity);
    }
}

TEST(MidiWheelRules, TheEncodingVoteCountsTheRecentValuesAboveTheCentre) {
    struct Case {
        std::vector<int> values;
        bool isSigned;
    };
    const Case cases[] = {
        {{}, true},                                   // nothing heard counts as signed
        {{127, 127, 126}, true},                      // a two's-complement knob turned back
        {{63, 62, 63}, false},                        // a centred knob turned back
        {{127, 63}, true},                            // a tie counts as signed
        {{127, 127, 63}, true},
        // Only the latest eleven count: six signed ones first, then eleven centred.
        {{127, 127, 127, 127, 127, 127, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.size());
        ActiveInputTracker tracker;
        for (int value : c.values) tracker.AddSignedSample(value);
        EXPECT_EQ(tracker.IsSigned(), c.isSigned);
        EXPECT_LE(tracker.isSignedCounts.size(), ActiveInputTracker::SignedSamplesKept + 1);
    }
    ActiveInputTracker closed;
    closed.trackingSigned = false;
    closed.AddSignedSample(63);
    EXPECT_TRUE(closed.isSignedCounts.empty());
}

} // namespace
} // namespace vurn::testing
