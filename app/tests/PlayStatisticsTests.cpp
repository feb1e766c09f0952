// The statistics of a whole play of the built-in Expert chart.
#include <gtest/gtest.h>

#include "app/PlaySession.h"
#include "chart/PlayableTrackData.h"
#include "engine/testing/LogCapture.h"
#include "play/PlayState.h"
#include "play/PlayStateStats.h"
#include "play/ScoreState.h"

namespace vurn {
namespace {

// Runs a computer play to its end, then totals the points twice, note by note from the play state
// and stretch by stretch from PlayStateStats, and expects both totals to agree, for the points
// gained and for the best possible ones.
TEST(PlayStatisticsTest, TheStretchesOfAComputerPlayAddUpToItsPointsAndTheBestPlays) {
    engine::testing::LogCapture quiet;
    PlaySession::Options options;
    options.difficulty = "Expert";
    options.computerPlayer = true;
    PlaySession session(options);
    ASSERT_TRUE(session.Start());
    // A frame answers false once the play has ended.
    for (int frame = 0; frame < 600 * PlaySession::FramesPerSecond && session.StepFrame(); ++frame) {
    }
    // The loop also stops at its cap of 600 seconds' worth of frames, so this tells a finished
    // play from one cut off.
    ASSERT_TRUE(session.Ended());
    const PlayState* play = session.FirstPlayState();
    ASSERT_NE(play, nullptr);
    const PlayableTrackData* chart = play->trackData();
    ASSERT_NE(chart, nullptr);
    const PlayState::ScoreState* best = play->maxPossibleScoreState();
    ASSERT_NE(best, nullptr);

    const PlayStateStats stats(*play);
    long points = 0;
    long bestPoints = 0;
    for (int i = 0; i < chart->NoteCount(); ++i) {
        // Both sums leave the multiplier out, so the stretches must count their scores without it
        // too.
        points += play->score()->GetNoteState(i).totalScoreGainedWithoutMultiplier();
        bestPoints += best->GetNoteScore(i).totalScoreGainedWithoutMultiplier();
    }
    long sections = 0;
    long sectionMaximums = 0;
    for (const PlayStateStats::SectionAccuracy& section : stats.sections) {
        sections += section.score;
        sectionMaximums += section.maxPossibleScore;
    }
    // Without this, a play that scored nothing could pass the next check as 0 == 0.
    EXPECT_GT(points, 0);
    EXPECT_EQ(sections, points);
    EXPECT_EQ(sectionMaximums, bestPoints);
    EXPECT_FLOAT_EQ(stats.timePerSection, chart->SoundEndTime() / 60.0f);
    EXPECT_GT(stats.sections.size(), 1u);
    // Sixty stretches of this length reach the sound's end (120 s would give 2 s each); the bound
    // allows one more.
    EXPECT_LE(stats.sections.size(), 61u);
    EXPECT_GT(stats.match.total() + stats.tap.total() + stats.beat.total(), 0);
}

}  // namespace
}  // namespace vurn
