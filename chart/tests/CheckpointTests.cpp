// Tests of checkpoints: medal times, completion, the full-health bonus and section queries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "chart/PlayableNoteData.h"
#include "chart/PlayableTrackCheckpoints.h"

namespace vurn {
namespace {

// Beats every 0.5 s from 0.
class HalfSecondBeats : public IBeatTimeline {
public:
    // Both conversions are linear and undo each other, so a time snapped to a whole beat comes
    // back as a multiple of 0.5 s: 34 s is beat 68, and beat 68 is 34 s.
    float GetBeatAtTime(float time) const override { return time * 2.0f; }
    float GetTimeForBeat(float beat) const override { return beat * 0.5f; }
};

// The same totals for any range, with the ranges asked for kept.
class FixedScores : public IMaxPossibleScores {
public:
    MaxPossibleScores scores;
    // Mutable because the interface method is const, yet each call has to leave its range here for
    // the test to check afterwards.
    mutable std::vector<IntRange> asked;
    MaxPossibleScores GetMaxPossibleScores(IntRange range) const override {
        asked.push_back(range);
        return scores;
    }
};

Note MakeNote(float time, int type) {
    Note note;
    note.time = time;
    note.type = static_cast<std::uint8_t>(type);
    return note;
}

// Fills in the note range and the two times; medal times, scores and mechanics are left for
// CreateCheckpoints. The end index is inclusive, so Record(3, 3) holds one note, not none.
CheckpointSection Record(int firstNote, int endNote, float startTime, float playableNotesEndTime) {
    CheckpointSection record;
    record.firstNoteIndex = firstNote;
    record.endNoteIndex = endNote;
    record.startTime = startTime;
    record.playableNotesEndTime = playableNotesEndTime;
    return record;
}

TEST(CheckpointTest, MedalTimesSnapToTheNearestBeat) {
    const HalfSecondBeats beats;
    // The raw time is the start plus a fraction of the range: 10 + 0.4 * 60 = 34 s. That is beat
    // 68 exactly, so snapping leaves it alone.
    EXPECT_FLOAT_EQ(PlayableTrackCheckpoints::GetMedalTime(beats, 10.0f, 70.0f, 0.4f), 34.0f);
    EXPECT_FLOAT_EQ(PlayableTrackCheckpoints::GetMedalTime(beats, 10.0f, 70.0f, 0.7f), 52.0f);
    // Here snapping does move the time: 0.55 s is beat 1.1, which rounds to beat 1, at 0.5 s.
    EXPECT_FLOAT_EQ(PlayableTrackCheckpoints::GetMedalTime(beats, 0.0f, 1.1f, 0.5f), 0.5f);
    // Half-way between beats goes to the even beat: 2.5 -> 2, 3.5 -> 4.
    EXPECT_FLOAT_EQ(PlayableTrackCheckpoints::GetMedalTime(beats, 0.0f, 2.5f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(PlayableTrackCheckpoints::GetMedalTime(beats, 0.0f, 3.5f, 0.5f), 2.0f);
}

TEST(CheckpointTest, CompletionFillsTimesScoresAndMechanics) {
    // A tutorial note before the first song counts towards it without its mechanic.
    const PlayableNoteData notes({MakeNote(1.0f, Note::TutorialStartNote), MakeNote(12.0f, Note::NormalNoteCode),
                                  MakeNote(70.0f, Note::HitCode), MakeNote(80.0f, Note::PositiveSpinCode),
                                  MakeNote(90.0f, Note::ColoredNoteToHit)});
    PlayableTrackCheckpoints checkpoints;
    // Note 0 comes before the first range and note 4 after the last one, so both ends of the note
    // list are tested as well as the sections themselves.
    checkpoints.CheckpointSections = {Record(1, 2, 10.0f, 70.0f), Record(3, 3, 78.0f, 80.0f)};
    FixedScores scores;
    // In order: the best total, the total without multiplier and the total with the lowest
    // accuracy. Three different values show up any mix-up between the fields they are copied to.
    scores.scores = {1000, 400, 900};
    checkpoints.CreateCheckpoints(notes, HalfSecondBeats(), scores);

    // One entry for each note. A note ahead of the first section falls to section 0, while a note
    // past the last section belongs to none and gets -1.
    EXPECT_EQ(checkpoints.CheckpointSectionIndexForNoteIndex, (std::vector<int>{0, 0, 0, 1, -1}));
    // One request for each section, in section order, with the section's own inclusive note range.
    // Note 0 is counted towards the song above, yet it is not in the range that is scored.
    EXPECT_EQ(scores.asked, (std::vector<IntRange>{IntRange(1, 2), IntRange(3, 3)}));
    const CheckpointSection& song = checkpoints.CheckpointSections[0];
    // Two flags, from notes 1 and 2. The tutorial note adds none.
    EXPECT_EQ(song.tutorialMechanics, TutorialMechanic::ColorMatching | TutorialMechanic::Beats);
    EXPECT_FLOAT_EQ(song.firstMedalTime, 34.0f);
    EXPECT_FLOAT_EQ(song.secondMedalTime, 52.0f);
    EXPECT_FLOAT_EQ(song.thirdMedalTime, 70.0f);
    // Gates are timed from the end of the playable notes at 70 s, not from a snapped beat, so they
    // need not fall on one.
    EXPECT_FLOAT_EQ(song.firstGateTime, 70.1f);
    EXPECT_FLOAT_EQ(song.thirdGateTime, 70.3f);
    EXPECT_EQ(song.maxPossibleScore, 1000);
    EXPECT_EQ(song.maxPossibleScoreWithoutMultiplier, 400);
    EXPECT_EQ(song.maxPossibleScoreWithLowestAccuracy, 900);
    EXPECT_EQ(song.medalScoreThreshold1(), 300);
    EXPECT_EQ(song.medalScoreThreshold2(), 650);
    EXPECT_EQ(song.medalScoreThreshold3(), 950);
    // The best and lowest-accuracy totals 100 apart: 99 floors to 0 hundreds.
    EXPECT_EQ(song.fullHealthBonus, 150);
    // A medal's own time already counts as reached: 52 s is exactly the second medal time and
    // gives 2, while 33.9 s is just short of the first at 34 s.
    EXPECT_EQ(song.GetMedalForTime(52.0f), 2);
    EXPECT_EQ(song.GetMedalForTime(33.9f), 0);
    // Progress is clamped at both ends: 5 s lies before the section starts at 10 s, and 40 s lies
    // past the first medal.
    EXPECT_FLOAT_EQ(song.GetProgressTowardsMedalForTime(0, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(song.GetProgressTowardsMedalForTime(0, 40.0f), 1.0f);
    // (40 - 10) / (70 - 10) = 0.5, measured over the whole section instead of up to one medal.
    EXPECT_FLOAT_EQ(song.GetProgressTowardsSectionForTime(40.0f), 0.5f);
}

// The bonus starts at 150 and gains 100 for each full hundred in the gap less one. A gap of 101
// gives 250, 200 still gives 250, and 201 gives 350.
TEST(CheckpointTest, FullHealthBonusGrowsByHundredsOfAccuracyPoints) {
    struct Case {
        int best;
        int lowest;
        int bonus;
    };
    // Equal totals must not push the bonus below 150. In the last case the sum would be 2147483600
    // + 150, past the int range, so it has to stop at INT32_MAX instead of wrapping.
    for (const Case& c : {Case{500, 500, 150}, Case{600, 499, 250}, Case{700, 500, 250}, Case{701, 500, 350},
                          Case{0, 0, 150}, Case{INT32_MAX, 0, INT32_MAX}}) {
        PlayableTrackCheckpoints checkpoints;
        checkpoints.CheckpointSections = {Record(0, 0, 0.0f, 1.0f)};
        FixedScores scores;
        scores.scores = {c.best, 0, c.lowest};
        checkpoints.CreateCheckpoints(PlayableNoteData({MakeNote(0.5f, Note::NormalNoteCode)}), HalfSecondBeats(),
                                      scores);
        EXPECT_EQ(checkpoints.CheckpointSections[0].fullHealthBonus, c.bonus) << c.best << " " << c.lowest;
    }
}

TEST(CheckpointTest, RecordHelpers) {
    CheckpointSection record;
    record.difficultyType = TrackData::DifficultyType::Expert;
    // A difficulty without an index is reported as -1, so a caller has to check before indexing
    // with it.
    EXPECT_EQ(record.difficultyIndex(), -1);
    record.difficultyType = TrackData::DifficultyType::Normal;
    EXPECT_EQ(record.difficultyIndex(), 1);
    record.maxPossibleScore = 149;
    // Thresholds move in steps: 30 per cent of 149 would be 44.7, but the result is 0.
    EXPECT_EQ(record.medalScoreThreshold1(), 0);
    EXPECT_FLOAT_EQ(CheckpointSection::TotalGateDuration, 0.4f);
}

// The index given here is how the tests below tell which section a query returned, so it has to
// match the position in the list.
PlayableTrackDataSection Section(TrackType type, int checkpointIndex, float start, float end, int index) {
    PlayableTrackDataSection section;
    section.trackType = type;
    section.checkpointIndex = checkpointIndex;
    section.startTime = start;
    section.endTime = end;
    section.index = index;
    return section;
}

TEST(CheckpointTest, SectionQueriesOfTwoSongsWithATutorialBetween) {
    const std::vector<PlayableTrackDataSection> sections = {Section(TrackType::Song, 0, 0.0f, 60.0f, 0),
                                                            Section(TrackType::Tutorial, 1, 60.0f, 80.0f, 1),
                                                            Section(TrackType::Song, 1, 80.0f, 140.0f, 2)};
    using C = PlayableTrackCheckpoints;
    // Checkpoint 1 owns both the tutorial at 60 s and the song at 80 s. Its begin time comes from
    // the tutorial, its song time from the song alone.
    EXPECT_EQ(C::GetFirstTrackDataSectionIndexForCheckpoint(sections, 1), 1);
    // An unknown checkpoint has no section: the index is -1 and the times fall back to 0.
    EXPECT_EQ(C::GetFirstTrackDataSectionIndexForCheckpoint(sections, 7), -1);
    EXPECT_FLOAT_EQ(C::GetCheckpointBeginTime(sections, 7), 0.0f);
    EXPECT_FLOAT_EQ(C::GetCheckpointBeginTime(sections, 1), 60.0f);
    const FloatRange song = C::GetSongTrackTimeForCheckpoint(sections, 1);
    EXPECT_FLOAT_EQ(song.min, 80.0f);
    EXPECT_FLOAT_EQ(song.max, 140.0f);
    EXPECT_FLOAT_EQ(C::GetSongTrackTimeForCheckpoint(sections, 5).max, 0.0f);
    // With no sections at all a default section is returned.
    EXPECT_EQ(C::GetFirstTrackDataSectionForCheckpoint({}, 0).index, 0);

    PlayableTrackCheckpoints checkpoints;
    CheckpointSection second;
    // Counts songs, not sections: song 1 sits at position 2 of the list because the tutorial is in
    // between.
    second.trackDataIndex = 1;  // the song after the tutorial
    checkpoints.CheckpointSections = {CheckpointSection(), second};
    EXPECT_EQ(checkpoints.GetFirstSongSectionForCheckpoint(sections, 1).index, 2);
    // Checkpoint numbers out of range are clamped to the nearest record: 9 acts as 1, and -1 acts
    // as 0.
    EXPECT_EQ(checkpoints.GetFirstSongSectionForCheckpoint(sections, 9).index, 2);
    EXPECT_EQ(checkpoints.GetFirstSongSectionForCheckpoint(sections, -1).index, 0);
}

}  // namespace
}  // namespace vurn
