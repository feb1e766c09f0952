// Tests of the platform's MIDI input where it can and cannot be opened.
#include <gtest/gtest.h>

#include "engine/input/MidiInput.h"

namespace engine {
namespace {

TEST(MidiInput, OpensExactlyWhereAvailableAndOtherwiseSaysWhy) {
    auto opened = MidiInput::Open("Vurn Test");
    EXPECT_EQ(opened.Ok(), MidiInput::Available());
    if (opened.Ok()) {
        ASSERT_NE(opened.value, nullptr);
        std::vector<MidiEvent> events;
        opened.value->ReadEvents(events);  // nothing plays into a fresh client
        EXPECT_TRUE(events.empty());
    } else {
        EXPECT_EQ(opened.value, nullptr);
        EXPECT_EQ(opened.status.error, ErrorCode::Unsupported);
    }
}

} // namespace
} // namespace engine
