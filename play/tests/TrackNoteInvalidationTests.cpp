// Tests of note invalidation after rebuilds and around checkpoints.
#include <gtest/gtest.h>

#include <vector>

#include "chart/PlayableTrackData.h"
#include "play/PlayableNoteScoreData.h"
#include "play/ITrackParticles.h"
#include "play/ITrackRenderer.h"
#include "play/tests/TrackRulesTestSupport.h"

namespace vurn::testing {
namespace {

// Builds short plays with a few notes, runs one of the conductor's invalidation calls on them,
// then reads each note's clear type and the counters around it. ClearNoteStates prepares a play to
// start from a given time, ClearNotesBeforeTime leaves a window of playable notes, and
// InvalidateNotes works from the audio time and invalidUntilTime, which are therefore set by hand
// first. The last two tests install a recording fake through the seams before that call, so
// particles and region markers can be compared as lists.
class TrackInvalidationTest : public TrackRulesTest {};

// The songs hold 2, 3 and 2 notes, so the third checkpoint starts at note index 5: notes 0 to 4
// end up invalidated and 5 and 6 pending.
TEST_F(TrackInvalidationTest, ARebuildAtTheThirdCheckpointCountsTheFirstTwoAsPlayedPerfectly) {
    PlayState& p = PlaySongs({{10, 20}, {10, 20, 30}, {10, 20}});
    const auto& checkpoints = chart()->CheckpointSections();
    ASSERT_EQ(checkpoints.size(), 3u);
    const float begin = PlayableTrackCheckpoints::GetCheckpointBeginTime(chart()->TrackDataSections(), 2);
    // Note 5 lies after the restart point; marking it cleared lets the final loop show that its
    // old result is reset to pending.
    p.EditNoteState(5)->clearType = NoteClearType::Cleared;
    // A value set beforehand shows that crediting the skipped checkpoint overwrites medals and
    // finalScore but keeps medalsAtStart.
    p.EditCheckpointSectionState(1)->medalsAtStart = 2;

    track->ClearNoteStates(p, begin);
    const auto* scores = dynamic_cast<const PlayableNoteScoreData*>(p.ScoreNoteData());
    ASSERT_NE(scores, nullptr);
    int sum = 0;
    for (int k = 0; k < 2; ++k) {
        const CheckpointSection& section = checkpoints[static_cast<std::size_t>(k)];
        const int best = scores->GetMaxPossibleScoreState(IntRange(section.firstNoteIndex, section.endNoteIndex))->totalScore;
        // A best score of zero would make the finalScore check pass even if nothing had been
        // credited.
        ASSERT_GT(best, 0);
        EXPECT_EQ(p.checkpointSectionStates()[static_cast<std::size_t>(k)].medals, 3);
        EXPECT_EQ(p.checkpointSectionStates()[static_cast<std::size_t>(k)].finalScore, best);
        sum += best;
    }
    EXPECT_EQ(p.checkpointSectionStates()[1].medalsAtStart, 2);
    EXPECT_EQ(p.totalScore(), sum);
    EXPECT_EQ(p.currentCheckpoint, 2);
    EXPECT_EQ(p.doneWithAllNotesBefore, 5);
    for (int i = 0; i < p.score()->noteStateCount; ++i)
        EXPECT_EQ(p.noteStates()[static_cast<std::size_t>(i)].clearType,
                  i < 5 ? NoteClearType::Invalidated : NoteClearType::Pending)
            << i;
}

// At 35 the note at 30 is already past, but its checkpoint section has not ended, so it can still
// be played. doneWithAllNotesBefore therefore stops at 1, the index of that pending note, and not
// at 2.
TEST_F(TrackInvalidationTest, ACheckpointNoteOfACheckpointStillRunningStaysPending) {
    PlayState& p = PlayCharts({Chart({MakeNote(10), MakeNote(30, Note::CheckpointNote), MakeNote(40)})});
    const CheckpointSection& section = chart()->CheckpointSections().front();
    ASSERT_GT(section.endTime, 35.0f);

    track->ClearNoteStates(p, 35);
    EXPECT_EQ(p.noteStates()[0].clearType, NoteClearType::Invalidated);
    EXPECT_EQ(p.noteStates()[1].clearType, NoteClearType::Pending);
    EXPECT_EQ(p.noteStates()[2].clearType, NoteClearType::Pending);
    EXPECT_EQ(p.doneWithAllNotesBefore, 1);
}

// Both bounds belong to the cleared side: with a window of 10 to 20 the notes exactly at 10 and 20
// are invalidated, and only the one at 15 survives.
TEST_F(TrackInvalidationTest, ClearingNotesOutsideAWindowLeavesOnlyThoseStrictlyInside) {
    PlayState& p = PlaySongs({{5, 10, 15, 20, 25}});
    track->ClearNotesBeforeTime(10, 20);
    std::vector<NoteClearType> types;
    for (int i = 0; i < 5; ++i) types.push_back(p.noteStates()[static_cast<std::size_t>(i)].clearType);
    const auto I = NoteClearType::Invalidated;
    EXPECT_EQ(types, (std::vector<NoteClearType>{I, I, NoteClearType::Pending, I, I}));
    EXPECT_FLOAT_EQ(p.dontDrawNotesBeforeTime, 10);
    EXPECT_FLOAT_EQ(p.dontDrawNotesBeyondTime, 20);
}

// With the audio at 12 and invalidity until 15, the notes at 10 and 15 are invalidated, the limit
// itself included. Only index 2, at 15, is still ahead of the audio and gets a particle; the note
// at 20 is out of reach.
TEST_F(TrackInvalidationTest, OnlyInvalidatedNotesStillAheadShowAParticle) {
    PlayState& p = PlaySongs({{5, 10, 15, 20}});
    struct NoteParticles : ITrackParticles {
        std::vector<int> notes;
        void SpawnParticle(PlayState&, Particle, int note) override { notes.push_back(note); }
    };
    const std::vector<int>& particles = seams.Install<ITrackParticles, NoteParticles>().notes;
    track->currentAudioTrackTime = 12;
    // This note also lies before the limit, so it shows that a result already earned is not
    // overwritten.
    p.EditNoteState(0)->clearType = NoteClearType::Cleared;
    p.invalidUntilTime = 15;

    track->InvalidateNotes(p, true, false, false);
    EXPECT_EQ(p.noteStates()[0].clearType, NoteClearType::Cleared);
    EXPECT_TRUE(p.noteStates()[1].IsInvalidated());
    EXPECT_TRUE(p.noteStates()[2].IsInvalidated());
    EXPECT_EQ(p.noteStates()[3].clearType, NoteClearType::Pending);
    EXPECT_EQ(particles, (std::vector<int>{2}));
    EXPECT_EQ(p.lastInvalidateNoteIndex, 2);
}

// The marker counts as the shield's when lostShieldAtTime equals the current audio time: 7 against
// 7 gives true, 6.9 against 7 gives false.
TEST_F(TrackInvalidationTest, TheRegionMarkerIsTheShieldOnesOnlyInTheFrameTheShieldBroke) {
    PlayState& p = PlaySongs({{5, 10}});
    struct Markers : ITrackRenderer {
        std::vector<bool> shield;
        void ShowInvalidatedRegion(PlayState&, bool shieldRegion, float) override { shield.push_back(shieldRegion); }
    };
    const std::vector<bool>& shieldMarkers = seams.Install<ITrackRenderer, Markers>().shield;
    track->currentAudioTrackTime = 7;
    p.invalidUntilTime = 8;
    p.lostShieldAtTime = 7;
    track->InvalidateNotes(p, false, true, false);
    p.lostShieldAtTime = 6.9f;
    track->InvalidateNotes(p, false, true, false);
    // With the second flag off no marker is requested, which is why three calls leave two entries.
    track->InvalidateNotes(p, false, false, false);
    EXPECT_EQ(shieldMarkers, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace vurn::testing
