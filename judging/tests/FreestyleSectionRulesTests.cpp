// Tests of hold section rules: regrabs, leaving the band, releases and taps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "judging/TrackGameplayLogic.h"
#include "judging/TrackGameplaySections.h"
#include "judging/tests/SectionRulesTestSupport.h"
#include "play/ScoreState.h"

namespace vurn {
namespace {

using testing::OneFrame;
using testing::MakeNote;
using Release = FreestyleSectionState::ReleaseState;

// Every end type other than Release is written as size 0, so PlayHold checks the parsed end type
// before a test relies on it.
Note HoldEnd(float time, FreestyleSection::EndType endType) {
    Note note = MakeNote(time, Note::SectionContinuationCode);
    // The size byte of the last continuation picks the end: 2 is a release.
    note.unfilteredSize(endType == FreestyleSection::EndType::Release ? 2 : 0);
    return note;
}

// A hold of colour 0 in the centre column from 2 s to 4 s.
class FreestyleSectionTest : public testing::SectionRulesTest {
protected:
    void SetUp() override {
        SectionRulesTest::SetUp();
        // With frames of 1/64 s, 0.125 s is exactly 8 frames, so the edge of the tap window falls
        // on a judged frame.
        tuning->goodNoteLeniency = {0.125f, 0.125f};
        tuning->worms.regrabWheelLeniency = 0.2f;
    }
    // Starts a new play and keeps a copy of its first hold section, so a test can call this again
    // for each case. The ASSERT here leaves this helper alone; the calling test still runs on
    // after a failure.
    void PlayHold(FreestyleSection::EndType endType) {
        Play({MakeNote(2.0f, Note::FreestyleSectionStart), HoldEnd(4.0f, endType)});
        section = Playable().FreestyleSections().at(0);
        ASSERT_EQ(section.endType, endType);
    }
    // Looked up through playState on each call, so a test that calls PlayHold again does not keep
    // a reference taken from the play before.
    FreestyleSectionState& HoldState() { return *playState->EditFreestyleSectionState(0); }
    bool Judge() { return TrackGameplayLogic::UpdateNoteState(playState.get(), section.firstNoteIndex); }
    // Taps on the section's colour at its start and grabs the wheel.
    void Enter() {
        // The step comes first and the input after it, because the tap and the grab belong to the
        // frame being judged.
        StepTo(section.Time());
        wheel->SnapWheelToMatchColor(0.0f, section.color);
        GrabWheel();
        wheel->inputState.wheelTap.WasTapped();
        Judge();
        ASSERT_TRUE(HoldState().hasEntered);
    }
    // Frames from `from` up to (not including) `to`, holding the wheel or not.
    bool JudgeFrames(float from, float to, bool held) {
        // Stops at the first frame that finishes the section, so the state a test reads afterwards
        // is that of the finishing frame. Because `to` is left out, back-to-back calls can share a
        // boundary without judging that frame twice. The result is not carried between calls: each
        // one starts again with finished false.
        bool finished = false;
        for (float t = from; t < to && !finished; t += OneFrame) {
            StepTo(t);
            if (held) GrabWheel();
            finished = Judge();
        }
        return finished;
    }

    FreestyleSection section;
};

TEST_F(FreestyleSectionTest, AHoldLetGoNoLongerThanTheRegrabLeniencySurvives) {
    struct Case {
        int framesLetGo;
        bool fails;
    };
    for (const Case c : {Case{12, false}, Case{13, true}}) {  // 0.1875 s and 0.203 s against 0.2 s
        SCOPED_TRACE(c.framesLetGo);
        PlayHold(FreestyleSection::EndType::FadeOff);
        Enter();
        // The hold runs from 2 s, so the wheel is let go at 2.5 s and the last held frame is 2.484
        // s. It is grabbed again at 2.6875 s after 12 frames, or at 2.703 s after 13.
        const float letGoAt = section.Time() + 0.5f;
        JudgeFrames(section.Time() + OneFrame, letGoAt, true);
        const float regrabAt = letGoAt + static_cast<float>(c.framesLetGo) * OneFrame;
        JudgeFrames(letGoAt, regrabAt, false);
        // Ends at 3 s, a second before the hold does, so a surviving hold is read while it is
        // still running and must not be done with. In the failing case this call judges at least
        // one more frame, and the single entry expected in madeErrorOnNotes shows that the error
        // is recorded once.
        JudgeFrames(regrabAt, section.Time() + 1.0f, true);
        EXPECT_EQ(HoldState().failed, c.fails);
        EXPECT_EQ(HoldState().IsDoneWith(), c.fails);
        if (c.fails) {
            EXPECT_EQ(HoldState().releaseState, Release::Failed);
            EXPECT_EQ(NoteAt(section.firstNoteIndex).clearType, NoteClearType::Failed);
            EXPECT_EQ(playState->madeErrorOnNotes, std::vector<int>{section.firstNoteIndex});
        } else {
            EXPECT_TRUE(playState->activeStates.blueFreestyle);
            EXPECT_GT(HoldState().totalScoreGiven, 0);
        }
    }
}

TEST_F(FreestyleSectionTest, TheGrabbedWedgeKeptOutsideTheBandFailsTheHold) {
    tuning->worms.killTimePerSecondAtAngleDistance = FloatRange(0.0f, 1.0f);
    // Equal ends give the same rate at any distance outside the band. At 4 per second a frame adds
    // 0.0625, so killTimer reaches 1 after 16 frames, or 0.25 s, well inside the 0.5 s judged
    // below.
    tuning->worms.killTimePerSecond = FloatRange(4.0f, 4.0f);
    for (const float turnedBy : {0.0f, 30.0f}) {  // in the band, and two colour blocks off it
        SCOPED_TRACE(turnedBy);
        PlayHold(FreestyleSection::EndType::FadeOff);
        Enter();
        // Turned after Enter, so the entry tap still lands on the right colour and the case tests
        // staying in the band, not getting in.
        wheel->SnapWheelToWheelAngle(wheel->currentAngle() + turnedBy);
        JudgeFrames(section.Time() + OneFrame, section.Time() + 0.5f, true);
        EXPECT_EQ(HoldState().failed, turnedBy > 0.0f);
        // JudgeFrames stops when the hold fails, so the timer is read at the value that failed it,
        // exactly 1. In the band it must not have moved at all.
        EXPECT_FLOAT_EQ(HoldState().killTimer, turnedBy > 0.0f ? 1.0f : 0.0f);
    }
}

TEST_F(FreestyleSectionTest, AReleaseHeldPastItsEndIsDidntLetGoAndItsStartNoteCountsAsCleared) {
    struct Case {
        bool letGoAtTheEnd;
        Release result;
    };
    for (const Case c : {Case{false, Release::DidntLetGo}, Case{true, Release::LetGoOnTime}}) {
        SCOPED_TRACE(c.letGoAtTheEnd);
        PlayHold(FreestyleSection::EndType::Release);
        Enter();
        // Held up to the last frame before the end, so in the release case the first frame without
        // a grab is exactly at EndTime.
        bool finished = JudgeFrames(section.Time() + OneFrame, section.EndTime(), true);
        // Skipped if the hold finished early. It runs 0.25 s past the end, twice the 0.125 s
        // leniency, which leaves time for a late release to be settled as DidntLetGo.
        finished = finished || JudgeFrames(section.EndTime(), section.EndTime() + 0.25f, !c.letGoAtTheEnd);
        EXPECT_TRUE(finished);
        // The release result is kept apart from failure: a hold that was not let go still has
        // failed false, both of its notes cleared and no error recorded.
        EXPECT_FALSE(HoldState().failed);
        EXPECT_EQ(HoldState().releaseState, c.result);
        EXPECT_EQ(NoteAt(section.firstNoteIndex).clearType, NoteClearType::Cleared);
        EXPECT_EQ(NoteAt(section.endNoteIndex).clearType, NoteClearType::Cleared);
        // The whole hold is paid out once it is over, whatever the release.
        const int best = playState->maxPossibleScoreState()->GetNoteState(section.firstNoteIndex).totalScoreGained;
        // Without this check, a best score of 0 and a gained score of 0 would let the comparison
        // below pass.
        EXPECT_GT(best, 0);
        EXPECT_EQ(NoteAt(section.firstNoteIndex).totalScoreGained, best);
        EXPECT_TRUE(playState->madeErrorOnNotes.empty());
    }
}

TEST_F(FreestyleSectionTest, ATapOnTheWrongColourFailsAndNoTapFailsAfterTheWindow) {
    PlayHold(FreestyleSection::EndType::FadeOff);
    StepTo(section.Time());
    // Colours are 0 and 1 here, so 1 - color is the other one: for this hold of colour 0 it gives
    // 1.
    wheel->SnapWheelToMatchColor(0.0f, 1 - section.color);
    wheel->inputState.wheelTap.WasTapped();
    // A wrong colour finishes the section in the frame of the tap, without waiting for the window
    // to run out.
    EXPECT_TRUE(Judge());
    EXPECT_TRUE(HoldState().failed);
    EXPECT_EQ(HoldState().releaseNoteTimingAccuracy, NoteTimingAccuracy::Failed);

    // Plays the chart again, so the case without a tap starts from a new hold and not from the one
    // that has just failed.
    PlayHold(FreestyleSection::EndType::FadeOff);
    // The extra half frame puts the bound between two frames: the last one judged is 2.125 s,
    // exactly at the leniency, and the section must still be open there. The next call starts at
    // 2.1406 s, the first frame past it, and has to fail the hold.
    EXPECT_FALSE(JudgeFrames(section.Time() - 0.25f, section.Time() + 0.125f + OneFrame / 2.0f, false));
    EXPECT_TRUE(JudgeFrames(section.Time() + 0.125f + OneFrame, section.Time() + 0.25f, false));
    EXPECT_FALSE(HoldState().hasEntered);
    EXPECT_EQ(NoteAt(section.firstNoteIndex).clearType, NoteClearType::Failed);

    // A hold shorter than its after-window is not passed for want of a tap either.
    for (const auto endType : {FreestyleSection::EndType::FadeOff, FreestyleSection::EndType::Release}) {
        PlayHold(FreestyleSection::EndType::FadeOff);
        // The end type and length are changed on a copy, so the copy is handed straight to
        // UpdateFreestyleSection; Judge would go by note index and not see it. The hold then lasts
        // 0.0625 s, 4 frames, against a window of 8, so its end passes while a tap could still
        // come.
        FreestyleSection shortHold = section;
        shortHold.endType = endType;
        shortHold.segments.back().time = shortHold.Time() + 0.0625f;
        bool finished = false;
        for (float t = shortHold.Time() - 0.25f; t < shortHold.Time() + 0.25f && !finished; t += OneFrame) {
            StepTo(t);
            finished = TrackGameplaySections::UpdateFreestyleSection(*playState, Playable(), shortHold, false,
                                                                     NoteAt(shortHold.firstNoteIndex), HoldState());
        }
        EXPECT_TRUE(finished);
        EXPECT_TRUE(HoldState().failed);
        // Expected for both end types: a hold that was not entered ends as Failed, even when its
        // end is a fade and has no release to judge.
        EXPECT_EQ(HoldState().releaseState, Release::Failed);
    }
}

// Sections too short to divide by: each judges to finite values and the points
// the full rate gives (or none).
TEST_F(FreestyleSectionTest, ZeroLengthSpinAndHoldSectionsJudgeWithoutNaNOrInfinity) {
    tuning->worms.curveStartTime = 0.0f;
    tuning->worms.scorePerSecond = 16;
    tuning->spins.scorePerSecond = 5;
    struct Case {
        float holdLength;  // < 0: a spin of no length
        float reachMaxScoreRateAtTime;
        int points;
    };
    // Hold points are the length times 16 with the fraction dropped: 0.125 s gives 2, 0.1 s gives
    // 1.6 and so 1, and 0.0625 s gives 1.
    const Case cases[] = {
        {-1.0f, 2.0f, 2},     // a spin start with a match note at the same time
        {0.0f, 2.0f, 0},      // a hold of no length
        {0.125f, 0.0f, 2},    // reach 0 and no curve start: full rate, 0.125 s x 16
        {0.1f, 2.0f, 1},      // reach 0 or a rounding step off it
        {0.0625f, 2.0f, 1},   // shorter than 0.1 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holdLength);
        tuning->worms.reachMaxScoreRateAtTime = c.reachMaxScoreRateAtTime;
        if (c.holdLength < 0.0f) {
            Play({MakeNote(2.0f, Note::PositiveSpinCode), MakeNote(2.0f, Note::NormalNoteCode)});
            const SpinnerSection spin = Playable().SpinnerSections().at(0);
            // Guards the setup: if the match note did not end the spin at its own start time, the
            // case would not cover a section of no length.
            ASSERT_EQ(spin.startsAtTime, spin.endsAtTime);
            const SpinSectionState& state = playState->spinSectionStates().at(0);
            bool finished = false;
            for (float t = 1.75f; t < 2.5f && !finished; t += OneFrame) {
                StepTo(t);
                // Set again after each step, because it belongs to the current frame. No tap or
                // spin is scripted in this test, so this flag is what gets the sections passed.
                playState->thisFrame.alwaysPassNotes = true;
                finished = TrackGameplayLogic::UpdateNoteState(playState.get(), spin.noteIndex);
            }
            EXPECT_TRUE(finished);
            EXPECT_EQ(state.state, SpinSectionState::State::Passed);
            EXPECT_EQ(state.totalScoreGiven, c.points);
        } else {
            Play({MakeNote(2.0f, Note::FreestyleSectionStart), HoldEnd(3.0f, FreestyleSection::EndType::FadeOff)});
            FreestyleSection hold = Playable().FreestyleSections().at(0);
            // The played notes stay 1 s apart and the copied section alone is cut to the length
            // under test. That is why it is judged directly and not through its note index.
            hold.segments.back().time = hold.Time() + c.holdLength;
            FreestyleSectionState& state = HoldState();
            bool finished = false;
            for (float t = 1.75f; t < 2.5f && !finished; t += OneFrame) {
                StepTo(t);
                GrabWheel();
                playState->thisFrame.alwaysPassNotes = true;
                finished = TrackGameplaySections::UpdateFreestyleSection(*playState, Playable(), hold, false,
                                                                         NoteAt(hold.firstNoteIndex), state);
            }
            EXPECT_TRUE(finished);
            EXPECT_FALSE(state.failed);
            EXPECT_EQ(state.totalScoreGiven, c.points);
            for (const float value : {state.totalTimeInPerfectRange, state.relativeTargetLinePosition,
                                      state.killTimer, state.fullScoreVisualAmount, state.doneWithAtTime})
                EXPECT_TRUE(std::isfinite(value));
            // The visual amount is a share, so beyond being finite it has to stay within 0 to 1
            // even when the time it is worked out from is 0.
            EXPECT_GE(state.fullScoreVisualAmount, 0.0f);
            EXPECT_LE(state.fullScoreVisualAmount, 1.0f);
        }
        EXPECT_GE(playState->totalScore(), 0);
    }
}

// Checkpoints and tutorial starts, over records of the test's own.
class CheckpointSectionTest : public testing::SectionRulesTest {
protected:
    void SetUp() override {
        SectionRulesTest::SetUp();
        tuning->maxHealth = 200;
        // Strength grows by shaking time over this duration, so 0.25 s of full shaking gives 0.25
        // / 0.5 = 0.5.
        tuning->checkpoints.buildupDuration = 0.5f;
        Play({MakeNote(1.0f, Note::CheckpointNote), MakeNote(2.0f, Note::NormalNoteCode)});
        // The bonus runs from 5 s to 6 s, set by hand and unrelated to the checkpoint note at 1 s.
        record.bonusTime = 5.0f;
        record.bonusEndTime = 6.0f;
    }
    bool Judge(int sectionIndex = 0) {
        return TrackGameplaySections::UpdateCheckpointSection(*playState, Playable(), record, 0, sectionIndex, false,
                                                              NoteAt(0), state);
    }
    void Shake() {
        // Stamped with the current time, so call this after StepTo; a shake made before the step
        // would carry the time of the frame before.
        wheel->wheelState.lastShookAtTime = Time::time();
        wheel->wheelState.shakeCooldown = 1.0f;
        wheel->wheelState.lastShakePower = 1.0f;
    }

    CheckpointSection record;
    CheckpointSectionState state;
};

TEST_F(CheckpointSectionTest, TheBonusWinsBackHealthAndNeverLowersIt) {
    StepTo(4.0f);
    playState->health(100);
    StepTo(5.0f);
    EXPECT_FALSE(Judge());
    EXPECT_EQ(NoteAt(0).clearType, NoteClearType::PassedTime);
    // Read back and not assumed to be 100, since health may have regenerated between 4 s and 5 s.
    const int start = state.startingHealth;
    // Shaking at full intensity for a quarter of a second builds half the strength.
    for (float t = 5.0f + OneFrame; t <= 5.25f; t += OneFrame) {
        StepTo(t);
        Shake();
        Judge();
    }
    EXPECT_NEAR(state.bonusStrength, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(state.timeSpentShaking, 0.25f);
    // Half strength wins back half of what was missing: from 100 of 200 that would be 150. Health
    // is a whole number, hence the tolerance of 1.
    EXPECT_NEAR(playState->health(), start + (200 - start) * 0.5f, 1.0f);
    // Regeneration may carry health past the bonus; the bonus never takes it back.
    int previous = playState->health();
    bool finished = false;
    // No more shaking from here on. The loop may run to 6.25 s, past the end of the bonus at 6 s,
    // so that the checkpoint can finish.
    for (float t = 5.25f + OneFrame; t < 6.25f && !finished; t += OneFrame) {
        StepTo(t);
        finished = Judge();
        EXPECT_GE(playState->health(), previous);
        previous = playState->health();
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(NoteAt(0).clearType, NoteClearType::Cleared);
    EXPECT_FLOAT_EQ(state.percentThroughCheckpoint, 1.0f);
    // The comparison is strict, so a recorded change that leaves health where it was would fail
    // too.
    for (const PlayState::HealthChange& change : playState->healthChanges())
        EXPECT_GT(change.toHealth, change.fromHealth);
}

TEST_F(CheckpointSectionTest, AtFullHealthTheBonusChangesNothing) {
    StepTo(5.0f);
    playState->health(200);
    for (float t = 5.0f; t < 5.5f; t += OneFrame) {
        StepTo(t);
        Shake();
        Judge();
    }
    // Even if the first frame adds no time, 31 frames give 31/64 / 0.5 = 0.97. This shows that the
    // bonus was really built up, so the unchanged health below means something.
    EXPECT_GT(state.bonusStrength, 0.9f);
    EXPECT_EQ(playState->health(), 200);
    EXPECT_TRUE(playState->healthChanges().empty());
}

TEST_F(CheckpointSectionTest, EarlierCheckpointsAndEmptyBonusStretchesAreSettledAtOnce) {
    struct Case {
        int startedFromCheckpoint;
        float bonusLength;
        NoteClearType result;
    };
    const Case cases[] = {
        {1, 1.0f, NoteClearType::Invalidated},
        {0, 0.0f, NoteClearType::Cleared},
        {0, -1.0f, NoteClearType::Cleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonusLength);
        // Play is not called between these cases, so the note and section states are reset by
        // hand; otherwise a case would start with the result of the one before.
        NoteAt(0) = NoteState();
        state = CheckpointSectionState();
        // Judge passes section index 0, so starting from checkpoint 1 makes this an earlier
        // checkpoint, which is invalidated whatever the length of its bonus.
        playState->startedFromCheckpoint = c.startedFromCheckpoint;
        record.bonusEndTime = record.bonusTime + c.bonusLength;
        // Four seconds before bonusTime, so a result here shows that the checkpoint is settled
        // without waiting for its bonus. With length -1 the bonus would end at 4 s, before it
        // starts.
        StepTo(1.0f);
        EXPECT_TRUE(Judge());
        EXPECT_EQ(NoteAt(0).clearType, c.result);
        if (c.result == NoteClearType::Cleared) { EXPECT_FLOAT_EQ(state.percentThroughCheckpoint, 1.0f); }
    }
}

TEST_F(CheckpointSectionTest, ATutorialGestureThatMeetsItsRequirementExactlyPasses) {
    tuning->tutorialNotes.requiredMoveLeftAmount = 10.0f;
    tuning->tutorialNotes.requiredMoveRightAmount = 10.0f;
    tuning->tutorialNotes.minRequiredHoldPercentage = 0.5f;
    tuning->tutorialNotes.maxRequiredHoldDuration = 0.25f;
    struct Case {
        int gesture;  // 0 hold, 1 left, 2 right
        float deltaPerFrame;
        int frames;
        bool fails;
    };
    // Four frames of 2.5 make exactly the 10 required, three make 7.5. For the hold, 16 frames are
    // 0.25 s and 15 are 0.234 s. All these values are exact in binary, so the sums meet the limit
    // without rounding.
    const Case cases[] = {
        {1, 2.5f, 4, false}, {1, 2.5f, 3, true},   {1, -2.5f, 8, true},  // turning the other way counts nothing
        {2, -2.5f, 4, false}, {2, -2.5f, 3, true}, {0, 0.0f, 16, false},  // min(0.5 x 1 s, 0.25 s) held
        {0, 0.0f, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        SCOPED_TRACE(c.frames);
        Note start = MakeNote(2.0f, Note::TutorialStartNote);
        start.unfilteredSize(static_cast<std::uint8_t>(c.gesture));
        Play({start, MakeNote(3.0f, Note::SectionContinuationCode)});
        // The gesture travels in the size byte of the start note, so this makes sure that it came
        // through Play unchanged.
        ASSERT_EQ(Playable().GetNote(0).unfilteredSize(), c.gesture);
        TutorialStartSection window;
        window.startsAtTime = 2.0f;
        window.endsAtTime = 3.0f;
        TutorialStartSectionState gesture;
        auto judge = [&] {
            return TrackGameplaySections::UpdateTutorialStartSection(*playState, Playable(), window, false, NoteAt(0),
                                                                      gesture);
        };
        for (int frame = 1; frame <= c.frames; ++frame) {
            StepTo(2.0f + static_cast<float>(frame) * OneFrame);
            // Both angles are written after the step, so each judged frame sees the same turn of
            // deltaPerFrame, however many frames came before.
            wheel->wheelState.prevFrameAngle = 90.0f;
            wheel->wheelState.currentAngle = 90.0f + c.deltaPerFrame;
            if (c.gesture == 0) GrabWheel();
            // Meeting the requirement does not end the section early; it stays open until its
            // window is over.
            EXPECT_FALSE(judge());
        }
        // Takes the turn out of the closing frame. Left in place, it would add a fourth 2.5 to the
        // three-frame cases and let them pass.
        wheel->wheelState.currentAngle = wheel->wheelState.prevFrameAngle;
        StepTo(3.0f + OneFrame);
        EXPECT_TRUE(judge());
        EXPECT_EQ(gesture.failed, c.fails);
        // This step settles the gesture and not the note: a failure marks the timing accuracy and
        // records an error, while the clear type stays Pending either way.
        EXPECT_EQ(NoteAt(0).timingAccuracy, c.fails ? NoteTimingAccuracy::Failed : NoteTimingAccuracy::Pending);
        EXPECT_EQ(NoteAt(0).clearType, NoteClearType::Pending);
        EXPECT_EQ(playState->madeErrorOnNotes.size(), c.fails ? 1u : 0u);
    }
}

} // namespace
} // namespace vurn
