// Haptic feedback kinds on the engine's patterns, its switch, and the desktop's logging stand-in.
#include <gtest/gtest.h>

#include "engine/haptics/LoggingHaptics.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingHaptics.h"
#include "input/Haptics.h"

namespace vurn {
namespace {

TEST(HapticsTest, EachKindPlaysItsPatternWhileAllowedAndNoneNothing) {
    // Must exist before the first Perform, since it is what receives the patterns.
    engine::testing::RecordingHaptics recorded;
    Haptics::Perform(Haptics::HapticType::Impact);
    Haptics::Perform(Haptics::HapticType::Selection);
    Haptics::Perform(Haptics::HapticType::None);
    EXPECT_EQ(recorded.played,
              (std::vector<engine::HapticPattern>{engine::HapticPattern::HeavyImpact, engine::HapticPattern::SelectionTick}));
    // The switch is static and outlives this test, so it is turned back on before the checks; left
    // off, later tests in the process would play nothing.
    Haptics::AllowHapticFeedback = false;
    Haptics::Perform(Haptics::HapticType::Impact);
    Haptics::AllowHapticFeedback = true;
    // Still the two from before: the Impact asked for while the switch was off was dropped, not
    // held back until it came on.
    EXPECT_EQ(recorded.played.size(), 2u);
    Haptics::Destroy(Haptics::HapticType::Impact);  // nothing to release
}

TEST(HapticsTest, TheStandInCountsEachPatternWithoutALogLineAPlay) {
    engine::testing::LogCapture log;
    // Called directly, so neither the haptic kinds nor their switch take part.
    engine::LoggingHapticsBackend standIn;
    for (int i = 0; i < 3; ++i) standIn.Play(engine::HapticPattern::SelectionTick);
    standIn.Play(engine::HapticPattern::HeavyImpact);
    EXPECT_EQ(standIn.PlayedCount(engine::HapticPattern::SelectionTick), 3);
    EXPECT_EQ(standIn.PlayedCount(engine::HapticPattern::HeavyImpact), 1);
    // Four plays leave no matching line at Info level; the counts are the way to observe them.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "stand-in"), 0);
}

} // namespace
} // namespace vurn
