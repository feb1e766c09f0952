// Tests of the best possible play's scores per note kind, chart and range.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "play/FreestyleScoreRamp.h"
#include "play/GameplayVariables.h"
#include "play/PlayableNoteScoreData.h"
#include "play/tests/ScoreTestSupport.h"

namespace vurn {
namespace {

using A = NoteTimingAccuracy;
using Addition = PlayableNoteScoreData::ScoreAddition;
using Additions = std::vector<Addition>;

Note MakeNote(float time, int type, int sizeByte = 0) {
    Note note;
    note.time = time;
    note.type = static_cast<std::uint8_t>(type);
    note.m_size = static_cast<std::uint8_t>(sizeByte);
    return note;
}

class PlayableNoteScoreDataTest : public ::testing::Test {
protected:
    PlayableNoteScoreDataTest() {
        v.pointsPerTapNote = 30;
        v.pointsPerNormalNote = 20;
        v.pointsPerDrumBeat = 25;
        v.pointsPerDrumHoldSecond = 7;
        v.pointsPerDrumHoldRelease = 15;
        v.pointsPerScratchSectionSecond = 10;
        v.spins.scorePerSecond = 4;
        v.worms.tapScore = 40;
        v.worms.releaseScore = 45;
        v.worms.scorePerSecond = 10;
        v.worms.reachMaxScoreRateAtTime = 2.0f;
        v.worms.curveStartTime = 1.0f;
    }

    PlayableNoteScoreData Score(const std::vector<Note>& notes) const {
        return PlayableNoteScoreData(std::make_shared<const PlayableNoteData>(notes), v);
    }
    Additions AdditionsFor(const PlayableNoteScoreData& data, int noteIndex) const {
        return PlayableNoteScoreData::GetMaxScoreAdditions(data.NoteData(), PlayableNoteScoreData::Tuning::From(v),
                                                           noteIndex);
    }

    GameplayVariables v;
    // Every 2 notes of combo raise the multiplier by 1, twice.
    testing::ScopedMultiplierRanges ranges{{{2, 1}, {2, 1}}};
};

TEST_F(PlayableNoteScoreDataTest, EachNoteKindScoresWhatAPerfectPlayGains) {
    const PlayableNoteScoreData data =
        Score({MakeNote(1.0f, Note::ColoredNoteToHit), MakeNote(2.0f, Note::NormalNoteCode),
               MakeNote(3.0f, Note::PositiveSpinCode), MakeNote(5.5f, Note::ScratchSectionStartCode),
               MakeNote(6.0f, Note::HitCode), MakeNote(6.75f, Note::HitExtendCode),
               MakeNote(8.0f, Note::CheckpointNote), MakeNote(10.0f, Note::FreestyleSectionStart),
               MakeNote(13.0f, Note::SectionContinuationCode, 2), MakeNote(14.0f, Note::NoteToFlickUp)});
    EXPECT_EQ(AdditionsFor(data, 0), (Additions{{30, 1, A::Perfect}}));
    EXPECT_EQ(AdditionsFor(data, 1), (Additions{{20, 1, A::Valid}}));
    // A spin of 2.5 s at 4 a second: 1 to start, then 2 x 10 - 1.
    EXPECT_EQ(AdditionsFor(data, 2), (Additions{{1, 1, A::Valid}, {19, 0, A::Valid}}));
    // A scratch of 2.5 s (drums do not end it) at 10 a second: 25 points, the first with the combo.
    EXPECT_EQ(AdditionsFor(data, 3), (Additions{{1, 1, A::Valid}, {24, 0, A::Valid}}));
    // A drum held 0.75 s: ceil(0.75 x 7), then the release.
    EXPECT_EQ(AdditionsFor(data, 4), (Additions{{25, 1, A::Perfect}, {6, 0, A::Valid}}));
    EXPECT_EQ(AdditionsFor(data, 5), (Additions{{15, 1, A::Perfect}}));
    EXPECT_TRUE(AdditionsFor(data, 6).empty());
    // A 3 s hold: the rate climbs over curveStartTime + min(2.9, 2) = 3 s to 10 a
    // second, so E(4) - E(1) = (15 + 10) - 5/3 = 23.3.
    EXPECT_EQ(AdditionsFor(data, 7), (Additions{{40, 1, A::Perfect}, {23, 0, A::Valid}}));
    EXPECT_EQ(AdditionsFor(data, 8), (Additions{{45, 1, A::Perfect}}));
    EXPECT_TRUE(AdditionsFor(data, 9).empty());
    EXPECT_TRUE(AdditionsFor(data, 99).empty());
}

TEST_F(PlayableNoteScoreDataTest, TheBestPlayOfTheChartAndOfARange) {
    const PlayableNoteScoreData data = Score({MakeNote(1.0f, Note::ColoredNoteToHit),
                                              MakeNote(2.0f, Note::ColoredNoteToHit),
                                              MakeNote(3.0f, Note::NormalNoteCode)});
    const PlayState::ScoreState& best = data.GetMaxPossibleScoreState();
    EXPECT_TRUE(best.isMaxPossibleCalculation);
    EXPECT_EQ(data.MaxScoreState(), &best);
    // Taps doubled for Perfect; the third note is scored at multiplier 2.
    EXPECT_EQ(best.totalScoreWithoutMultiplier, 60 + 60 + 20);
    EXPECT_EQ(best.totalScore, 60 + 60 + 2 * 20);
    EXPECT_EQ(best.totalScoreWithLowestAccuracy, 30 + 30 + 2 * 20);
    EXPECT_EQ(best.maxCombo, 3);

    const MaxPossibleScores tail = data.GetMaxPossibleScores(IntRange(2, 40));
    EXPECT_EQ(tail.totalScore, 20);
    EXPECT_EQ(data.GetMaxPossibleScores(IntRange(-5, 0)).totalScore, 60);
    EXPECT_EQ(data.GetMaxPossibleScores(IntRange(2, 1)).totalScore, 0);
}

TEST_F(PlayableNoteScoreDataTest, AHoldWithNoRampToClimbScoresTheFullRateFromTheStart) {
    // A 0.1 s hold (one without an end) has a reach of 0; with no curve start
    // the acceleration would be infinite.
    v.worms.curveStartTime = 0.0f;
    v.worms.reachMaxScoreRateAtTime = 0.0f;
    const PlayableNoteScoreData data = Score({MakeNote(1.0f, Note::FreestyleSectionStart)});
    EXPECT_EQ(AdditionsFor(data, 0), (Additions{{40, 1, A::Perfect}, {1, 0, A::Valid}}));
}

TEST(FreestyleScoreRampTest, EveryRampIsFiniteAndNeverNegative) {
    struct Case {
        float length, reachAt, curveStart;
        int rate;
        float earnedAtEnd, fillAtEnd;
    };
    const Case cases[] = {
        {3.0f, 2.0f, 1.0f, 5, 35.0f / 3.0f, 1.0f},  // rises from 5/3 to 5 per second over 2 s
        {0.1f, 2.0f, 1.0f, 5, 0.5f, 1.0f},    // reach 0: the rate of a curve start of 1 s
        {0.1f, 2.0f, 0.0f, 5, 0.5f, 1.0f},    // reach 0 and no curve start
        {0.0f, 2.0f, 0.0f, 5, 0.0f, 0.0f},    // nothing to hold
        {0.05f, 0.0f, 0.0f, 5, 0.25f, 1.0f},  // shorter than 0.1 s
        {3.0f, 0.0f, 0.0f, 5, 15.0f, 1.0f},   // full rate at once
        {3.0f, 2.0f, 1.0f, 0, 0.0f, 1.0f},    // no rate
    };
    for (const Case& c : cases) {
        const FreestyleScoreRamp ramp = FreestyleScoreRamp::For(c.length, c.rate, c.reachAt, c.curveStart);
        EXPECT_NEAR(ramp.Earned(c.length), c.earnedAtEnd, 1e-4f) << c.length << " " << c.curveStart;
        EXPECT_FLOAT_EQ(ramp.Fill(c.length), c.fillAtEnd) << c.length << " " << c.curveStart;
        for (float held : {-1.0f, 0.0f, 0.05f, 1.0f}) {
            EXPECT_TRUE(std::isfinite(ramp.Earned(held)) && ramp.Earned(held) >= 0.0f) << c.length << " " << held;
            EXPECT_TRUE(ramp.Fill(held) >= 0.0f && ramp.Fill(held) <= 1.0f);
        }
    }
}

TEST_F(PlayableNoteScoreDataTest, CheckpointsTakeTheirBestScoresFromThePlayLayer) {
    class Beats : public IBeatTimeline {
    public:
        float GetBeatAtTime(float time) const override { return time; }
        float GetTimeForBeat(float beat) const override { return beat; }
    };
    const PlayableNoteScoreData data = Score({MakeNote(1.0f, Note::ColoredNoteToHit),
                                              MakeNote(2.0f, Note::NormalNoteCode)});
    PlayableTrackCheckpoints checkpoints;
    CheckpointSection record;
    record.endNoteIndex = 1;
    record.playableNotesEndTime = 2.0f;
    checkpoints.CheckpointSections = {record};
    checkpoints.CreateCheckpoints(data.NoteData(), Beats(), data);
    const CheckpointSection& done = checkpoints.CheckpointSections[0];
    EXPECT_EQ(done.maxPossibleScore, 60 + 20);
    EXPECT_EQ(done.maxPossibleScoreWithLowestAccuracy, 30 + 20);
    EXPECT_EQ(done.fullHealthBonus, 150);
}

}  // namespace
}  // namespace vurn
