// Tests of a play's statistics and of its leaderboard metadata.
#include <gtest/gtest.h>

#include <vector>

#include "chart/PlayableNoteData.h"
#include "chart/tests/PlayableTrackDataTestSupport.h"
#include "chart/tests/TrackListTestSupport.h"
#include "play/PlayLeaderboardSubmission.h"
#include "play/PlayState.h"
#include "play/PlayStateStats.h"
#include "play/ScoreState.h"

namespace vurn {
namespace {

using chart_testing::MakeNote;
using Stats = PlayStateStats;
using StatType = PlayStateStats::StatType;
using A = NoteTimingAccuracy;

// One judged note: its base points (gained at multiplier 1) and accuracy.
struct Judged {
    int points = 0;
    A accuracy = A::Pending;
};

// Turns a table of judged notes into the score state that Stats reads. The player's play and the
// best play both go through here, so they differ only in the notes and holds handed in.
PlayState::ScoreState States(const std::vector<Judged>& notes, std::vector<FreestyleSectionState> holds = {}) {
    PlayState::ScoreState state(nullptr, false);
    for (const Judged& judged : notes) {
        NoteState note;
        note.totalScoreGained = judged.points;
        // At a multiplier of 1 the points gained equal the base points, so expected scores can be
        // summed straight from the tables.
        note.multiplierWhenFirstScored = 1;
        note.timingAccuracy = judged.accuracy;
        state.noteStates.push_back(note);
    }
    // The list is filled directly here, so the count has to be set to match it.
    state.noteStateCount = static_cast<int>(notes.size());
    state.freestyleSectionState = std::move(holds);
    return state;
}

// Inputs of one statistics run. Entries of play and best line up with notes by index, and holds
// has one entry for each freestyle section start.
struct Play {
    std::vector<Note> notes;
    std::vector<Judged> play;
    std::vector<Judged> best;
    std::vector<FreestyleSectionState> holds = {};
    float soundEndTime = 120.0f;
    PlayableNoteScoreData::Tuning tuning = {};

    // Builds everything afresh from the fields, so a test can change one field and run again. The
    // note data and both score states are gone once this returns, so the result may be read only
    // for what Stats itself holds.
    Stats Run() const {
        const PlayableNoteData data(notes);
        return Stats(data, soundEndTime, States(play, holds), States(best), tuning);
    }
};

// Missed is added twice and merges into one entry of 2 + 1 = 3, Perfect sorts ahead of it though
// added later, and adding 0 of Late makes no entry. That leaves two entries with a total of 3 + 1
// = 4.
TEST(PlayStateStatsTest, CollectionsAddStatsInTypeOrder) {
    Stats::StatsCollection collection;
    collection.AddStat(StatType::Missed, 2);
    collection.AddStat(StatType::Perfect, 1);
    collection.AddStat(StatType::Missed, 1);
    collection.AddStat(StatType::Late, 0);
    ASSERT_EQ(collection.stats.size(), 2u);
    EXPECT_EQ(collection.stats[0].type, StatType::Perfect);
    EXPECT_EQ(collection.GetStat(StatType::Missed).value, 3);
    // Asking for a type that has no entry gives a stat of value 0.
    EXPECT_EQ(collection.GetStat(StatType::Late).value, 0);
    EXPECT_EQ(collection.total(), 4);

    struct Case {
        A accuracy;
        StatType type;
        int points;
    };
    // Early and Late are worth half a Perfect. Valid maps to Missed here, although match notes and
    // holds count a Valid note by its points instead.
    for (const Case& c : {Case{A::Perfect, StatType::Perfect, 2}, Case{A::Early, StatType::Early, 1},
                          Case{A::Late, StatType::Late, 1}, Case{A::Valid, StatType::Missed, 0},
                          Case{A::Failed, StatType::Missed, 0}, Case{A::Pending, StatType::Missed, 0},
                          Case{A::Invalidated, StatType::Missed, 0}}) {
        EXPECT_EQ(Stats::GetStatTypeForTimingAccuracy(c.accuracy), c.type) << engine::EnumToName(c.accuracy);
        EXPECT_EQ(Stats::GetScoreForTimingAccuracy(c.accuracy), c.points) << engine::EnumToName(c.accuracy);
    }
    const Stats empty;
    EXPECT_EQ(empty.timePerSection, 1.0f);
    EXPECT_TRUE(empty.sections.empty());
}

TEST(PlayStateStatsTest, NotesCountByTheirKind) {
    // No notes: one section, nothing counted.
    const Stats none = Play{}.Run();
    // Even a run without notes has section 0, unlike the default-made Stats above, which has none.
    ASSERT_EQ(none.sections.size(), 1u);
    EXPECT_FLOAT_EQ(none.timePerSection, 2.0f);
    EXPECT_TRUE(none.match.stats.empty() && none.tap.stats.empty() && none.beat.stats.empty());

    Play beats;
    beats.tuning.pointsPerDrumBeat = 50;
    beats.notes = {MakeNote(1.0f, Note::HitCode)};
    beats.play = {{100, A::Perfect}};
    beats.best = {{100, A::Perfect}};
    // A Perfect beat doubles the 50 points, so all 100 belong to the beat and nothing is left over
    // to count as a hold.
    const Stats perfect = beats.Run();
    EXPECT_EQ(perfect.beat.score, 100);
    EXPECT_EQ(perfect.beat.maxPossibleScore, 100);
    EXPECT_EQ(perfect.beat.GetStat(StatType::Perfect).value, 1);
    EXPECT_TRUE(perfect.hold.stats.empty());

    Play taps;
    taps.notes = {MakeNote(1.0f, Note::ColoredNoteToHit), MakeNote(3.0f, Note::ColoredNoteToHit)};
    taps.play = {{50, A::Early}, {0, A::Failed}};
    taps.best = {{100, A::Perfect}, {100, A::Perfect}};
    const Stats tapped = taps.Run();
    EXPECT_EQ(tapped.tap.GetStat(StatType::Early).value, 1);
    EXPECT_EQ(tapped.tap.GetStat(StatType::Missed).value, 1);
    EXPECT_EQ(tapped.tap.score, 50);
    EXPECT_EQ(tapped.tap.maxPossibleScore, 200);
    // The section index is the note's time over 2 s, rounded up: 1 s gives 0.5 and lands in 1, 3 s
    // gives 1.5 and lands in 2. The list reaches as far as the last index used, hence three.
    ASSERT_EQ(tapped.sections.size(), 3u);
    EXPECT_EQ(tapped.sections[1].sectionStatsCollection.GetStat(StatType::Early).value, 1);
    EXPECT_EQ(tapped.sections[2].sectionStatsCollection.GetStat(StatType::Missed).value, 1);

    Play matches;
    matches.notes = {MakeNote(1.0f), MakeNote(2.0f)};
    matches.play = {{0, A::Perfect}, {10, A::Valid}};
    matches.best = {{10, A::Valid}, {10, A::Valid}};
    // Match notes go by points, not accuracy: the Perfect one with 0 points counts as Missed, the
    // Valid one with 10 as Scored.
    const Stats matched = matches.Run();
    EXPECT_EQ(matched.match.GetStat(StatType::Missed).value, 1);
    EXPECT_EQ(matched.match.GetStat(StatType::Scored).value, 1);
    EXPECT_EQ(matched.match.score, 10);
    EXPECT_EQ(matched.match.maxPossibleScore, 20);
}

TEST(PlayStateStatsTest, HoldsCountTheirPointsProportionally) {
    Play hold;
    hold.notes = {MakeNote(1.0f, Note::FreestyleSectionStart), MakeNote(3.0f, Note::SectionContinuationCode)};
    FreestyleSectionState state;
    // The hold's start is judged by this accuracy and counted as a tap, even though the note's own
    // state says Valid.
    state.startNoteTimingAccuracy = A::Perfect;
    hold.holds = {state};
    hold.play = {{30, A::Valid}, {0, A::Valid}};
    hold.best = {{40, A::Valid}, {0, A::Valid}};
    const Stats partial = hold.Run();
    // Hold stats are measured in points rather than notes: 30 of the best play's 40 are Scored and
    // the other 10 Missed.
    EXPECT_EQ(partial.hold.GetStat(StatType::Scored).value, 30);
    EXPECT_EQ(partial.hold.GetStat(StatType::Missed).value, 10);
    EXPECT_EQ(partial.tap.GetStat(StatType::Perfect).value, 1);

    hold.play = {{40, A::Valid}, {0, A::Valid}};
    const Stats full = hold.Run();
    EXPECT_EQ(full.hold.GetStat(StatType::Scored).value, 40);
    EXPECT_EQ(full.hold.GetStat(StatType::Missed).value, 0);
    // Nothing missed leaves no Missed entry, so Scored stands alone.
    EXPECT_EQ(full.hold.stats.size(), 1u);

    // A held drum beat: the beat by accuracy, its hold by points, its end as a release.
    Play drum;
    drum.tuning.pointsPerDrumBeat = 50;
    drum.notes = {MakeNote(1.0f, Note::HitCode), MakeNote(2.0f, Note::HitExtendCode)};
    // Base points: the beat (doubled when Perfect) and 60 tick points of its hold.
    drum.play = {{50 + 60, A::Late}, {20, A::Perfect}};
    drum.best = {{100 + 60, A::Perfect}, {20, A::Perfect}};
    // The beat's share comes off each play by its own accuracy before the holds are compared: 110
    // - 50 = 60 for the Late beat, 160 - 100 = 60 for the Perfect one. Comparing the raw totals
    // would wrongly show 50 hold points missed.
    const Stats held = drum.Run();
    EXPECT_EQ(held.beat.score, 50);
    EXPECT_EQ(held.beat.GetStat(StatType::Late).value, 1);
    EXPECT_EQ(held.hold.GetStat(StatType::Scored).value, 60);
    EXPECT_EQ(held.hold.GetStat(StatType::Missed).value, 0);
    EXPECT_EQ(held.release.GetStat(StatType::Perfect).value, 1);
    EXPECT_EQ(held.release.score, 20);
}

// Stretches are 2 s long and include their end, not their start: 2.0 s still falls in section 1,
// while 2.01 s falls in section 2. Section 0 takes only the note at exactly 0, which is why 120 s
// lands in index 60 and the list has 61 entries.
TEST(PlayStateStatsTest, SectionsSplitTheSongIntoSixtyStretches) {
    Play play;
    play.notes = {MakeNote(0.0f), MakeNote(2.0f), MakeNote(2.01f), MakeNote(120.0f)};
    play.play = {{1, A::Valid}, {2, A::Valid}, {3, A::Valid}, {4, A::Valid}};
    play.best = {{10, A::Valid}, {10, A::Valid}, {10, A::Valid}, {10, A::Valid}};
    const Stats stats = play.Run();
    ASSERT_EQ(stats.sections.size(), 61u);
    EXPECT_EQ(stats.sections[0].score, 1);
    EXPECT_EQ(stats.sections[1].startTime, 0.0f);
    EXPECT_EQ(stats.sections[1].score, 2);
    EXPECT_FLOAT_EQ(stats.sections[2].startTime, 2.0f);
    EXPECT_EQ(stats.sections[2].score, 3);
    EXPECT_EQ(stats.sections[60].score, 4);
    EXPECT_EQ(stats.sections[60].maxPossibleScore, 10);

    // A song without a length keeps every note in the first stretch.
    Play unmeasured;
    unmeasured.soundEndTime = 0.0f;
    unmeasured.notes = {MakeNote(1.0f), MakeNote(2.0f)};
    unmeasured.play = {{1, A::Valid}, {2, A::Valid}};
    unmeasured.best = {{1, A::Valid}, {2, A::Valid}};
    // With no length to divide by, both notes share section 0, so their scores add up to 1 + 2 =
    // 3.
    const Stats one = unmeasured.Run();
    ASSERT_EQ(one.sections.size(), 1u);
    EXPECT_EQ(one.sections[0].score, 3);
    EXPECT_EQ(one.sections[0].sectionStatsCollection.GetStat(StatType::Scored).value, 2);
    unmeasured.soundEndTime = -5.0f;
    EXPECT_EQ(unmeasured.Run().sections.size(), 1u);
}

class PlayLeaderboardTest : public chart_testing::TrackListTest {};

TEST_F(PlayLeaderboardTest, TheMetaDataOfAPlayCarriesTheListSizeHealthAndScore) {
    AddTrack(*primary, "One", 1, 1, "one");
    AddTrack(*primary, "Two", 2, 2, "two");
    InstallPrimary();
    // Without a chart the health is held to a maximum of 0; the metadata carries what the play reads.
    PlayState state;
    state.ResumeScoreAt(1234, 0, 0, 0);
    const TrackData::LeaderboardSubmissionMetaData metaData = PlayLeaderboardSubmission::MetaDataFor(state);
    EXPECT_EQ(metaData.tracklistSize, 2);
    // Compared with the play's own reading rather than a number, so the test holds whatever health
    // the play reports.
    EXPECT_EQ(metaData.health, state.health());
    EXPECT_EQ(metaData.score(), 1234);
    EXPECT_EQ(metaData.trackDataVersion, 0);
    const TrackData::TrackLeaderboardSubmission submission = PlayLeaderboardSubmission::SubmissionFor(1234, "Song", state);
    // The submission carries the same metadata, packed as integers, so both ways of building it
    // must agree.
    EXPECT_EQ(submission.metaData, metaData.ToIntArray());
}

}  // namespace
}  // namespace vurn
