// Tests of the score: multipliers, totals, combos and full-combo states.
#include <gtest/gtest.h>

#include "play/tests/ScoreTestSupport.h"

namespace vurn {
namespace {

using testing::BestPlay;
using testing::FakeNoteData;
using testing::ScopedMultiplierRanges;
using A = NoteTimingAccuracy;
using ScoreState = PlayState::ScoreState;

// Each table row holds the streak needed to leave a bucket and the multiplier gained by leaving
// it. The rows {10, 1} and {20, 2} give times 1 in bucket 0, 1 + 1 = 2 in bucket 1 and 2 + 2 = 4
// in bucket 2. A bucket below the table reads as bucket 0, and one past its end as the last.
TEST(MultiplierTest, BucketsWalkTheRangeTable) {
    ScopedMultiplierRanges ranges({{10, 1}, {20, 2}});
    EXPECT_EQ(PlayState::GetMultiplierForBucket(-1), 1);
    EXPECT_EQ(PlayState::GetMultiplierForBucket(0), 1);
    EXPECT_EQ(PlayState::GetMultiplierForBucket(1), 2);
    EXPECT_EQ(PlayState::GetMultiplierForBucket(2), 4);
    EXPECT_EQ(PlayState::GetMultiplierForBucket(7), 4);

    int bucket = 0;
    int combo = 0;
    // The increase spends the streak bucket by bucket: 10 of the 25 hits leave bucket 0, and the
    // remaining 15 are short of the 20 that bucket 1 asks for.
    PlayState::MultiplierIncrease(25, bucket, combo);
    EXPECT_EQ(bucket, 1);
    EXPECT_EQ(combo, 15);
    // Reaching the threshold exactly is enough: 15 + 5 = 20 moves on to bucket 2 with nothing
    // carried over.
    PlayState::MultiplierIncrease(5, bucket, combo);
    EXPECT_EQ(bucket, 2);
    EXPECT_EQ(combo, 0);
    // The last bucket is never left.
    PlayState::MultiplierIncrease(100, bucket, combo);
    EXPECT_EQ(bucket, 2);
    EXPECT_EQ(combo, 100);
}

// No table is installed here, so there is no threshold to cross: all 50 hits stay in bucket 0, and
// even bucket 3 reads as times 1.
TEST(MultiplierTest, WithoutTheTableEverythingIsTimesOne) {
    int bucket = 0;
    int combo = 0;
    PlayState::MultiplierIncrease(50, bucket, combo);
    EXPECT_EQ(bucket, 0);
    EXPECT_EQ(combo, 50);
    EXPECT_EQ(PlayState::GetMultiplierForBucket(3), 1);
}

class ScoreStateTest : public ::testing::Test {
protected:
    // Gives times 1, 2 and 4 in buckets 0 to 2. Tests that need the multiplier to climb after one
    // or two notes install their own table over this one.
    ScopedMultiplierRanges ranges{{{10, 1}, {20, 2}}};
};

// Each case scores 100 points at times 2. Perfect doubles the points, so the total is 100 x 2 x 2
// = 400, while the lowest-accuracy total leaves that doubling out and stays at 200. The total
// without multiplier keeps the doubling and drops only the times 2. Early and Late cost the
// perfect full combo; Valid does not.
TEST_F(ScoreStateTest, OneTapAtTimesTwoAcrossTheTotals) {
    struct Case {
        A accuracy;
        int comboIncrease;
        int total;
        int lowestAccuracy;
        int withoutMultiplier;
        FullComboState fullCombo;
    };
    for (const Case& c : {Case{A::Perfect, 1, 400, 200, 200, FullComboState::PerfectFullCombo},
                          Case{A::Early, 1, 200, 200, 100, FullComboState::FullCombo},
                          Case{A::Late, 1, 200, 200, 100, FullComboState::FullCombo},
                          Case{A::Valid, 1, 200, 200, 100, FullComboState::PerfectFullCombo},
                          // A tick: counts for nothing but the score.
                          Case{A::Valid, 0, 200, 0, 100, FullComboState::PerfectFullCombo}}) {
        FakeNoteData data = FakeNoteData::AtTimes({1.0f});
        // The best play scores this note in bucket 0 and gains 200 on it, yet a Perfect at times 2
        // may gain 400, so the cap cannot be a limit on the multiplied points.
        auto best = BestPlay(data, 100);
        data.maxScoreState = best.get();
        ScoreState score(&data, false);
        // Starting in bucket 1 gives times 2 from the first hit. The combo of 1 added below is far
        // from the 20 that would lift it to times 4.
        score.multiplierBucket = 1;
        score.AddScore(&data, 100, c.comboIncrease, c.accuracy, 0);
        const auto name = *EnumUtils::GetNameForEnumValue(c.accuracy);
        EXPECT_EQ(score.totalScore, c.total) << name;
        EXPECT_EQ(score.totalScoreWithLowestAccuracy, c.lowestAccuracy) << name;
        EXPECT_EQ(score.totalScoreWithoutMultiplier, c.withoutMultiplier) << name;
        EXPECT_EQ(score.fullComboState, c.fullCombo) << name;
        EXPECT_EQ(score.noteStates[0].multiplierWhenFirstScored, 2) << name;
        EXPECT_EQ(score.noteStates[0].totalScoreGained, c.total) << name;
        EXPECT_EQ(score.combo, c.comboIncrease) << name;
    }
}

// An off-time hit lowers the state from the top step only: FullCombo stays as it is, and None is
// not raised again. A null chart is enough here because the full-combo state does not depend on
// note records.
TEST_F(ScoreStateTest, AnOffTimeHitOnlyDowngradesAPerfectFullCombo) {
    for (FullComboState start : {FullComboState::PerfectFullCombo, FullComboState::FullCombo, FullComboState::None}) {
        ScoreState score(nullptr, false);
        score.fullComboState = start;
        score.AddScore(nullptr, 100, 1, A::Early, 0);
        EXPECT_EQ(score.fullComboState,
                  start == FullComboState::PerfectFullCombo ? FullComboState::FullCombo : start);
    }
}

TEST_F(ScoreStateTest, NotesStruckTogetherShareOneMultiplier) {
    // A one-note streak leaves bucket 0, so the first note raises the multiplier.
    ScopedMultiplierRanges quick({{1, 1}});
    struct Case {
        float gap;
        int secondMultiplier;
    };
    // With a gap of 0.03 s the second note reuses the times 1 of the first, for a total of 200.
    // With 0.06 s it takes the raised times 2, for 300. The limit for counting as struck together
    // lies between the two gaps.
    for (const Case& c : {Case{0.03f, 1}, Case{0.06f, 2}}) {
        FakeNoteData data = FakeNoteData::AtTimes({2.0f, 2.0f + c.gap});
        ScoreState score(&data, false);
        score.AddScore(&data, 100, 1, A::Valid, 0);
        // The bucket has already risen at this point, so a times 1 on the second note can only
        // come from sharing with the first.
        ASSERT_EQ(score.multiplierBucket, 1);
        score.AddScore(&data, 100, 1, A::Valid, 1);
        EXPECT_EQ(score.noteStates[1].multiplierWhenFirstScored, c.secondMultiplier) << c.gap;
        EXPECT_EQ(score.totalScore, 100 + 100 * c.secondMultiplier) << c.gap;
        EXPECT_EQ(score.scoresAdded.back().multiplier, c.secondMultiplier) << c.gap;
    }
}

TEST_F(ScoreStateTest, ANoteNeverGainsMoreThanTheBestPlayGainsOnIt) {
    FakeNoteData data = FakeNoteData::AtTimes({1.0f, 3.0f});
    // Valid accuracy brings no Perfect doubling, so the cap on each note is 100 points and a combo
    // of 1.
    auto best = BestPlay(data, 100, A::Valid);
    data.maxScoreState = best.get();
    ScoreState score(&data, false);

    score.AddScore(&data, 70, 1, A::Valid, 0);
    // The note already holds 70 of its 100 points, so this hit adds only 30. Its combo is dropped,
    // because the best play gains just 1 on the note.
    score.AddScore(&data, 70, 1, A::Valid, 0);
    EXPECT_EQ(score.noteStates[0].totalScoreGained, 100);
    EXPECT_EQ(score.noteStates[0].totalComboAdded, 1);
    EXPECT_EQ(score.combo, 1);
    EXPECT_EQ(score.totalScore, 100);

    // Negative amounts and combos count as nothing.
    score.AddScore(&data, -50, -3, A::Valid, 1);
    EXPECT_EQ(score.totalScore, 100);
    EXPECT_EQ(score.combo, 1);

    // The best play itself is never capped.
    score.isMaxPossibleCalculation = true;
    // The best play gives note 1 only 100 points and a combo of 1. With the flag set, 500 and 2
    // pass whole, and the combo goes from 1 to 3.
    score.AddScore(&data, 500, 2, A::Valid, 1);
    EXPECT_EQ(score.noteStates[1].totalScoreGained, 500);
    EXPECT_EQ(score.maxCombo, 3);
}

TEST_F(ScoreStateTest, TicksOnOneNoteExtendOneLogRecord) {
    FakeNoteData data = FakeNoteData::AtTimes({1.0f, 2.0f});
    ScoreState score(&data, false);

    // The note's own tap is the last record: the ticks extend it.
    score.AddScore(&data, 100, 1, A::Valid, 1);
    // A tick has a combo of 0. Ten ticks of 1 point are merged into the tap's record, 100 + 10 =
    // 110, so a long hold does not grow the log by a record per tick.
    for (int tick = 0; tick < 10; ++tick) score.AddScore(&data, 1, 0, A::Valid, 1);
    ASSERT_EQ(score.scoresAdded.size(), 1u);
    EXPECT_EQ(score.scoresAdded[0].baseScore, 110);
    EXPECT_EQ(score.scoresAdded[0].total, 110);
    EXPECT_EQ(score.scoresAdded[0].combo, 1);

    // After another note's record the ticks make one new record.
    score.AddScore(&data, 100, 1, A::Valid, 0);
    // Only the last record can be extended. Note 1 has an older one, but note 0 now follows it, so
    // the first tick opens a third record and the other nine join that. Its total is the running
    // score, 110 + 100 + 10 = 220.
    for (int tick = 0; tick < 10; ++tick) score.AddScore(&data, 1, 0, A::Valid, 1);
    ASSERT_EQ(score.scoresAdded.size(), 3u);
    EXPECT_EQ(score.scoresAdded[2].baseScore, 10);
    EXPECT_EQ(score.scoresAdded[2].scoreAdded, 10);
    EXPECT_EQ(score.scoresAdded[2].noteIndex, 1);
    EXPECT_EQ(score.scoresAdded[2].total, 220);
}

TEST_F(ScoreStateTest, ChangesNeverTakeTheTotalBelowZero) {
    FakeNoteData data = FakeNoteData::AtTimes({1.0f});
    ScoreState score(&data, false);
    score.AddScoreChange(50, 1, 0);
    score.AddScoreChange(-30, 1, 0);
    EXPECT_EQ(score.totalScore, 20);
    // This change is worth -40 x 2 = -80 against a total of 20, so the total stops at 0. The
    // note's own sum is not clamped and becomes 50 - 30 - 80 = -60.
    score.AddScoreChange(-40, 2, 0);
    EXPECT_EQ(score.totalScore, 0);
    EXPECT_EQ(score.totalScoreWithoutMultiplier, 0);
    EXPECT_EQ(score.scoresAdded.back().total, 0);
    EXPECT_EQ(score.noteStates[0].totalScoreGained, -60);
    // A change outside the chart still scores.
    score.AddScoreChange(25, 2, 7);
    // Index 7 has no note record, so only the totals take the 25 x 2 = 50. They count up from the
    // clamped 0, not from a hidden debt.
    EXPECT_EQ(score.totalScore, 50);
}

// AddFailure and HalfMultiplier halve the bucket and round down, DropMultiplier takes one bucket
// and stops at 0, and ClearMultiplier goes straight to 0. The rest of the effect is the same for
// all four, so one loop checks them.
TEST_F(ScoreStateTest, MissesCostTheComboAndPartOfTheMultiplier) {
    struct Case {
        const char* name;
        void (ScoreState::*operation)(int);
        int bucketBefore;
        int bucketAfter;
    };
    for (const Case& c : {Case{"AddFailure", &ScoreState::AddFailure, 5, 2},
                          Case{"DropMultiplier", &ScoreState::DropMultiplier, 0, 0},
                          Case{"DropMultiplier", &ScoreState::DropMultiplier, 3, 2},
                          Case{"ClearMultiplier", &ScoreState::ClearMultiplier, 3, 0},
                          Case{"HalfMultiplier", &ScoreState::HalfMultiplier, 5, 2}}) {
        ScoreState score(nullptr, false);
        // Bucket 5 lies past the table's last bucket, 2. The halving works on the stored number, 5
        // to 2, and not on the bucket whose multiplier it reads as.
        score.multiplierBucket = c.bucketBefore;
        score.multiplierCombo = 7;
        score.combo = 12;
        score.totalScore = 900;
        (score.*c.operation)(4);
        EXPECT_EQ(score.multiplierBucket, c.bucketAfter) << c.name << " " << c.bucketBefore;
        EXPECT_EQ(score.multiplierCombo, 0) << c.name;
        EXPECT_EQ(score.combo, 0) << c.name;
        EXPECT_EQ(score.fullComboState, FullComboState::None) << c.name;
        ASSERT_EQ(score.scoresAdded.size(), 1u) << c.name;
        // The log entry carries the multiplier and bucket left after the loss, no points, the
        // unchanged total of 900 and the note passed to the operation. For 5 halved to 2 it shows
        // times 4.
        const PlayState::ScoreAdded expected{0, 0, PlayState::GetMultiplierForBucket(c.bucketAfter),
                                             c.bucketAfter, 0, 0, 900, 4};
        EXPECT_EQ(score.scoresAdded[0], expected) << c.name;
    }

    ScoreState score(nullptr, false);
    score.AddFailure(6);
    score.AddFailure(3);
    // The second failure names an earlier note, so the highest failed index is the one kept.
    EXPECT_EQ(score.lastFailedNote, 6);
}

TEST_F(ScoreStateTest, ClearScoreKeepsTheRecordsOfThePlay) {
    FakeNoteData data = FakeNoteData::AtTimes({1.0f, 2.0f});
    ScoreState score(&data, false);
    // The chart has no best play set, so nothing caps the combo of 15 gained on a single note.
    score.AddScore(&data, 100, 15, A::Early, 0);
    score.AddFailure(1);
    ASSERT_EQ(score.maxCombo, 15);
    // AddFailure has already brought these three fields to 0. They are set again because the zeros
    // expected below would otherwise hold even if ClearScore left them alone.
    score.multiplierBucket = 1;
    score.multiplierCombo = 3;
    score.combo = 2;

    score.ClearScore();
    EXPECT_TRUE(score.scoresAdded.empty());
    EXPECT_EQ(score.totalScore, 0);
    EXPECT_EQ(score.totalScoreWithLowestAccuracy, 0);
    EXPECT_EQ(score.totalScoreWithoutMultiplier, 0);
    EXPECT_EQ(score.multiplierBucket, 0);
    EXPECT_EQ(score.multiplierCombo, 0);
    EXPECT_EQ(score.combo, 0);
    EXPECT_EQ(score.lastFailedNote, -1);
    // The longest combo, the full-combo state and the note records outlive the clear, so a play
    // that has missed does not get its full combo back by clearing its score.
    EXPECT_EQ(score.maxCombo, 15);
    EXPECT_EQ(score.fullComboState, FullComboState::None);
    EXPECT_EQ(score.noteStates[0].totalScoreGained, 100);
}

TEST_F(ScoreStateTest, BuffersFollowTheChart) {
    FakeNoteData data = FakeNoteData::AtTimes({1.0f, 2.0f});
    data.freestyleSections = 1;
    data.spinSections = 2;
    data.scratchSections = 3;
    ScoreState score(&data, false);
    EXPECT_EQ(score.noteStateCount, 2);
    EXPECT_EQ(score.freestyleSectionState.size(), 1u);
    EXPECT_EQ(score.spinSectionStates.size(), 2u);
    EXPECT_EQ(score.scratchSectionStates.size(), 3u);
    // Marks the record of note 1, to show whether the resize below keeps old records or starts
    // over.
    score.noteStates[1].totalComboAdded = 4;

    data.notes.push_back(data.notes.back());
    score.EnsureBuffersAreSizedCorrectly(&data);
    EXPECT_EQ(score.noteStateCount, 3);
    EXPECT_EQ(score.noteStates[1].totalComboAdded, 4);
    EXPECT_EQ(score.noteStates[2].totalComboAdded, 0);

    // A null chart counts as one without notes or sections: the buffers are emptied instead of
    // keeping their old size.
    score.EnsureBuffersAreSizedCorrectly(nullptr);
    EXPECT_EQ(score.noteStateCount, 0);
    EXPECT_TRUE(score.spinSectionStates.empty());
}

TEST_F(ScoreStateTest, ProjectionAddsTheBestPlayOfWhatIsLeft) {
    // Multipliers 1, 2, 4 after streaks of 2 and 2.
    ScopedMultiplierRanges quick({{2, 1}, {2, 2}});
    FakeNoteData data = FakeNoteData::AtTimes({1.0f, 2.0f, 3.0f, 4.0f, 4.02f});
    auto best = BestPlay(data, 100, A::Valid);
    data.maxScoreState = best.get();

    ScoreState score(&data, false);
    score.AddScore(&data, 100, 1, A::Valid, 0);
    score.AddScore(&data, 100, 1, A::Valid, 1);
    // Two hits at times 1 give 200 points and complete the first streak, so the notes left to play
    // start at times 2.
    ASSERT_EQ(score.multiplierBucket, 1);
    ASSERT_EQ(score.totalScore, 200);

    // The index names the first note still to be played, and the result carries the index of the
    // note before it.
    const PlayState::ScoreAdded projected = score.GetMaxPossibleScoreStateStillAchievable(&data, 2);
    EXPECT_EQ(projected.noteIndex, 1);
    // Note 2 at x2 raises the bucket only after two notes; notes 3 and 4 lie
    // together and share the x2 that note 3 was given.
    EXPECT_EQ(projected.total, 200 + 200 + 200 + 200);
    // The current combo of 2 plus the three notes left. If the last note did not share its
    // multiplier it would count at times 4, and the total would be 1000 instead of 800.
    EXPECT_EQ(projected.combo, 5);
    EXPECT_EQ(projected.multiplierBucket, 2);

    // An index equal to the note count leaves nothing to add, so the current score comes back as
    // it is.
    const PlayState::ScoreAdded nothingLeft = score.GetMaxPossibleScoreStateStillAchievable(&data, 5);
    EXPECT_EQ(nothingLeft.total, 200);
    EXPECT_EQ(nothingLeft.combo, 2);
}

TEST_F(ScoreStateTest, ProjectionTakesBackPointsOfUnfinishedNotes) {
    FakeNoteData data = FakeNoteData::AtTimes({1.0f, 2.0f, 3.0f, 4.0f});
    auto best = BestPlay(data, 100, A::Valid);
    data.maxScoreState = best.get();

    ScoreState score(&data, false);
    score.AddScore(&data, 100, 1, A::Valid, 0);
    score.AddScore(&data, 60, 1, A::Valid, 3);  // a later note, scored early and not finished
    score.AddScore(&data, 100, 1, A::Valid, 1);

    // Note 3 lies past the starting index, so its 60 points come off before its full 100 is added:
    // 260 - 60 + 100 + 100 = 400. Leaving them in would count the note twice and give 460.
    const PlayState::ScoreAdded projected = score.GetMaxPossibleScoreStateStillAchievable(&data, 2);
    EXPECT_EQ(projected.noteIndex, 1);
    EXPECT_EQ(projected.total, 100 + 100 + 100 + 100);
    EXPECT_EQ(projected.combo, 3 + 2);

    ScoreState empty(&data, false);
    const PlayState::ScoreAdded fromStart = empty.GetMaxPossibleScoreStateStillAchievable(&data, 0);
    // With nothing played, the note before the start is -1 and the projection equals the whole
    // best play, 4 x 100.
    EXPECT_EQ(fromStart.noteIndex, -1);
    EXPECT_EQ(fromStart.total, 400);
}

// The best play keeps only each note's scores: they read as the full records
// of the same additions give them, and no log or section record is kept.
TEST_F(ScoreStateTest, TheBestPlayKeepsOnlyWhatItsNotesScored) {
    ScopedMultiplierRanges quick({{2, 1}, {2, 2}});
    FakeNoteData data = FakeNoteData::AtTimes({1.0f, 1.02f, 2.0f, 3.0f, 3.03f, 4.0f});
    data.freestyleSections = 2;
    data.spinSections = 1;
    data.scratchSections = 1;
    struct Addition {
        int amount, combo;
        A accuracy;
        int note;
    };
    // The list mixes hits out of time order, ticks with a combo of 0, a hit worth no points that
    // still adds combo, and the indexes 99 and -1, which lie outside the six notes. Both forms
    // have to treat each of them alike.
    const Addition additions[] = {
        {30, 1, A::Perfect, 1}, {30, 1, A::Perfect, 0}, {5, 0, A::Valid, 0},   {5, 0, A::Valid, 0},
        {20, 1, A::Valid, 2},   {40, 1, A::Perfect, 4}, {12, 0, A::Valid, 4},  {25, 1, A::Perfect, 3},
        {0, 1, A::Valid, 5},    {7, 0, A::Valid, 99},   {9, 1, A::Valid, -1},
    };

    ScoreState best(&data, true);
    // Full records, uncapped like the best play.
    ScoreState full(&data, false);
    full.isMaxPossibleCalculation = true;
    for (const Addition& a : additions) {
        best.AddScore(&data, a.amount, a.combo, a.accuracy, a.note);
        full.AddScore(&data, a.amount, a.combo, a.accuracy, a.note);
    }

    EXPECT_EQ(best.totalScore, full.totalScore);
    EXPECT_EQ(best.totalScoreWithoutMultiplier, full.totalScoreWithoutMultiplier);
    EXPECT_EQ(best.totalScoreWithLowestAccuracy, full.totalScoreWithLowestAccuracy);
    EXPECT_EQ(best.maxCombo, full.maxCombo);
    EXPECT_EQ(best.multiplierBucket, full.multiplierBucket);
    EXPECT_EQ(best.noteStateCount, full.noteStateCount);
    // Indexes -1 and 6 have no note, so a read outside the chart must also give the same answer
    // from both forms.
    for (int i = -1; i <= data.NoteCount(); ++i) {
        const NoteState mine = best.GetNoteState(i);
        const NoteState theirs = full.GetNoteState(i);
        EXPECT_EQ(mine.multiplierWhenFirstScored, theirs.multiplierWhenFirstScored) << i;
        EXPECT_EQ(mine.totalScoreGained, theirs.totalScoreGained) << i;
        EXPECT_EQ(mine.totalComboAdded, theirs.totalComboAdded) << i;
        EXPECT_EQ(mine.totalScoreGainedWithoutMultiplier(), theirs.totalScoreGainedWithoutMultiplier()) << i;
        // The scored fields alone read the same from either form.
        for (const ScoreState* state : {&best, &full}) {
            const ScoreState::NoteScore score = state->GetNoteScore(i);
            EXPECT_EQ(score.multiplierWhenFirstScored, theirs.multiplierWhenFirstScored) << i;
            EXPECT_EQ(score.totalScoreGained, theirs.totalScoreGained) << i;
            EXPECT_EQ(score.totalComboAdded, theirs.totalComboAdded) << i;
            EXPECT_EQ(score.totalScoreGainedWithoutMultiplier(), theirs.totalScoreGainedWithoutMultiplier()) << i;
        }
    }
    // The full form logged the same additions, so the empty log of the best play comes from its
    // form and not from a lack of input.
    EXPECT_FALSE(full.scoresAdded.empty());
    EXPECT_TRUE(best.scoresAdded.empty());
    EXPECT_TRUE(best.noteStates.empty());
    EXPECT_TRUE(best.freestyleSectionState.empty());
    EXPECT_TRUE(best.spinSectionStates.empty());
    EXPECT_TRUE(best.scratchSectionStates.empty());

    // Sized again to more notes, the scores kept stay.
    const NoteState before = best.GetNoteState(4);
    data.notes.push_back(data.notes.back());
    best.EnsureBuffersAreSizedCorrectly(&data);
    EXPECT_EQ(best.noteStateCount, 7);
    EXPECT_EQ(best.GetNoteState(4).totalScoreGained, before.totalScoreGained);
    EXPECT_EQ(best.GetNoteState(6).totalScoreGained, 0);
}

} // namespace
} // namespace vurn
