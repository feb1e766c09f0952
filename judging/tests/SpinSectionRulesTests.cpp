// Tests of spin section rules: late and slow spins, partial points and restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/math/MathUtils.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/tests/SectionRulesTestSupport.h"

namespace vurn {
namespace {

using testing::OneFrame;
using testing::MakeNote;
using SpinState = SpinSectionState::State;

// A spin from 2 s to 4 s, closed by a match note.
class SpinSectionTest : public testing::SectionRulesTest {
protected:
    void SetUp() override {
        SectionRulesTest::SetUp();
        tuning->spins.scorePerSecond = 5;
        tuning->spins.afterLeniency = 0.1f;
        Play({MakeNote(2.0f, Note::PositiveSpinCode), MakeNote(4.0f, Note::NormalNoteCode)});
        section = Playable().SpinnerSections().at(0);
    }
    SpinSectionState& Spin() { return *playState->EditSpinSectionState(0); }
    bool Judge() { return TrackGameplayLogic::UpdateNoteState(playState.get(), section.noteIndex); }
    // Frames from `from` up to (not including) `to`; the last result.
    bool JudgeFrames(float from, float to) {
        bool finished = false;
        for (float t = from; t < to; t += OneFrame) {
            StepTo(t);
            finished = Judge();
        }
        return finished;
    }
    int ErrorsOnSpin() const {
        return static_cast<int>(std::count(playState->madeErrorOnNotes.begin(), playState->madeErrorOnNotes.end(),
                                           section.noteIndex));
    }

    SpinnerSection section;
};

TEST_F(SpinSectionTest, ALateInitialSpinFailsScoresNothingAndStaysFailed) {
    ASSERT_FLOAT_EQ(section.endsAtTime - section.startsAtTime, 2.0f);
    JudgeFrames(section.startsAtTime - 0.25f, section.startsAtTime + 0.125f);
    EXPECT_TRUE(Spin().failedInitialSpin);
    EXPECT_EQ(Spin().state, SpinState::Stopped);
    EXPECT_EQ(NoteAt(section.noteIndex).clearType, NoteClearType::Failed);
    EXPECT_EQ(NoteAt(section.noteIndex).timingAccuracy, NoteTimingAccuracy::Failed);

    // A spin that comes later is taken up, for the visuals only.
    StepTo(section.startsAtTime + 0.5f);
    wheel->wheelState.spinStartedThisFrame = section.direction;
    Judge();
    EXPECT_EQ(Spin().state, SpinState::IsSpinning);
    EXPECT_TRUE(playState->activeStates.greenLeftSpin || playState->activeStates.purpleRightSpin);
    EXPECT_TRUE(JudgeFrames(section.startsAtTime + 0.5f + OneFrame, section.endsAtTime + 0.25f));
    EXPECT_TRUE(Spin().failed());
    EXPECT_EQ(Spin().totalScoreGiven, 0);
    EXPECT_EQ(playState->totalScore(), 0);
    EXPECT_EQ(ErrorsOnSpin(), 1);
}

TEST_F(SpinSectionTest, AStartedSpinFailsWhenTooSlowOnlyIfSpinsCanBeInterrupted) {
    for (const bool canInterrupt : {false, true}) {
        SCOPED_TRACE(canInterrupt);
        tuning->spins.canInteruptSpin = canInterrupt;
        Play({MakeNote(2.0f, Note::PositiveSpinCode), MakeNote(4.0f, Note::NormalNoteCode)});
        const float spunAt = section.startsAtTime + OneFrame;
        StepTo(spunAt);
        wheel->wheelState.spinStartedThisFrame = section.direction;
        Judge();
        ASSERT_EQ(Spin().state, SpinState::IsSpinning);
        EXPECT_TRUE(playState->thisFrame.hasUsedSpin);

        // The wheel stands still from here on.
        const bool finished = JudgeFrames(spunAt + OneFrame, section.endsAtTime + 0.25f);
        EXPECT_TRUE(finished);
        if (canInterrupt) {
            EXPECT_FLOAT_EQ(Spin().failedAtTime, spunAt + OneFrame);
            // The first point comes with the start, and stays.
            EXPECT_EQ(Spin().totalScoreGiven, 1);
            EXPECT_EQ(NoteAt(section.noteIndex).clearType, NoteClearType::Failed);
            EXPECT_EQ(ErrorsOnSpin(), 1);
        } else {
            // max(floor(2 s x 5), 1) x 2 points; the combo counts the first only.
            EXPECT_EQ(Spin().state, SpinState::Passed);
            EXPECT_EQ(Spin().totalScoreGiven, 20);
            EXPECT_EQ(playState->totalScore(), 20);
            EXPECT_EQ(NoteAt(section.noteIndex).totalComboAdded, 1);
            EXPECT_EQ(NoteAt(section.noteIndex).clearType, NoteClearType::Cleared);
            EXPECT_EQ(ErrorsOnSpin(), 0);
        }
    }
}

TEST_F(SpinSectionTest, HalfWayThroughHalfThePointsAreGiven) {
    // The window opens after the start, without a before-window.
    StepTo(section.startsAtTime);
    wheel->wheelState.spinStartedThisFrame = section.direction;
    Judge();
    EXPECT_EQ(Spin().state, SpinState::None);
    StepTo(section.startsAtTime + OneFrame);
    wheel->wheelState.spinStartedThisFrame = section.direction;
    Judge();
    EXPECT_EQ(Spin().state, SpinState::IsSpinning);
    JudgeFrames(section.startsAtTime + 2.0f * OneFrame, section.startsAtTime + 1.0f + OneFrame);
    EXPECT_EQ(Spin().totalScoreGiven, 10);
    EXPECT_EQ(playState->combo(), 1);
}

TEST_F(SpinSectionTest, AStoppedSpinRestartsOnlyAfterAPauseAndWithASpinNoOtherSectionUsed) {
    struct Case {
        float sinceFailed;
        bool spinUsedElsewhere;
        bool neverFailed;
        bool restarts;
    };
    const Case cases[] = {
        {0.125f, false, false, false},  // too soon
        {0.25f, false, false, true},
        {0.25f, true, false, false},  // another section took this frame's spin
        {0.25f, true, true, true},    // a first start does not wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceFailed);
        SCOPED_TRACE(c.spinUsedElsewhere);
        Play({MakeNote(2.0f, Note::PositiveSpinCode), MakeNote(4.0f, Note::NormalNoteCode)});
        const float failedAt = section.startsAtTime + 0.5f;
        Spin().state = c.neverFailed ? SpinState::WaitingOnFirstSpinTest : SpinState::Stopped;
        if (!c.neverFailed) Spin().failedAtTime = Spin().lastFailedAtTime = failedAt;
        StepTo(failedAt + c.sinceFailed);
        playState->thisFrame.hasUsedSpin = c.spinUsedElsewhere;
        wheel->wheelState.spinStartedThisFrame = section.direction;
        Judge();
        EXPECT_EQ(Spin().state == SpinState::IsSpinning, c.restarts);
        // A spin the wrong way never starts it.
        Play({MakeNote(2.0f, Note::PositiveSpinCode), MakeNote(4.0f, Note::NormalNoteCode)});
        Spin().state = SpinState::WaitingOnFirstSpinTest;
        StepTo(section.startsAtTime);
        wheel->wheelState.spinStartedThisFrame = -section.direction;
        Judge();
        EXPECT_EQ(Spin().state, SpinState::WaitingOnFirstSpinTest);
    }
}

// A scratch from 2 s to 3 s, closed by a match note; 10 points a second.
class ScratchSectionTest : public testing::SectionRulesTest {
protected:
    void SetUp() override {
        SectionRulesTest::SetUp();
        tuning->pointsPerScratchSectionSecond = 10;
    }
};

TEST_F(ScratchSectionTest, AScratchThatNeverHeatsUpFailsAtTheLatestWhenItIsLeft) {
    struct Case {
        float killInitialSpeed, killFullSpeed;
        bool alwaysPass;
        bool fails, failsBeforeTheEnd;
        int points;
    };
    const Case cases[] = {
        {0.0f, 0.0f, false, true, false, 0},       // the kill timer never fills: fails on leaving
        {0.0625f, 2.5f, false, true, true, 0},     // the kill timer fills first
        {0.0625f, 2.5f, true, false, false, 10},  // full heat throughout: every point, no more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killFullSpeed);
        SCOPED_TRACE(c.alwaysPass);
        tuning->scratchKillTimerInitialSpeed = c.killInitialSpeed;
        tuning->scratchKillTimerFullSpeed = c.killFullSpeed;
        Play({MakeNote(2.0f, Note::ScratchSectionStartCode), MakeNote(3.0f, Note::NormalNoteCode)});
        const ScratchSection section = Playable().ScratchSections().at(0);
        const ScratchSectionState& state = playState->scratchSectionStates().at(0);
        bool finished = false;
        for (float t = section.startsAtTime - 0.25f; t < section.endsAtTime + 0.25f && !finished; t += OneFrame) {
            StepTo(t);
            playState->thisFrame.alwaysPassNotes = c.alwaysPass;
            finished = TrackGameplayLogic::UpdateNoteState(playState.get(), section.noteIndex);
            if (t < section.startsAtTime) { EXPECT_FALSE(state.hasEntered); }
        }
        EXPECT_TRUE(finished);
        EXPECT_TRUE(state.hasExited);
        EXPECT_EQ(state.failed, c.fails);
        if (c.fails) { EXPECT_EQ(state.failedAtTime < section.endsAtTime, c.failsBeforeTheEnd); }
        EXPECT_EQ(state.hasReachedMax, c.alwaysPass);
        EXPECT_EQ(playState->totalScore(), c.points);
        EXPECT_EQ(NoteAt(section.noteIndex).totalComboAdded, c.points > 0 ? 1 : 0);
        EXPECT_EQ(NoteAt(section.noteIndex).clearType, c.fails ? NoteClearType::Failed : NoteClearType::Cleared);
    }
}

TEST_F(ScratchSectionTest, EachSideFillsAlongItsCurveWhenTheWheelTurnsTowardsIt) {
    const float curve = tuning->scratchLeftRightLogCurve;  // 0.85 per 1 / 0.01 degrees
    struct Case {
        float direction, movement, expected;
    };
    const Case cases[] = {
        {-1.0f, 10.0f, 1.0f - std::pow(curve, 0.1f)},  // the left side fills on positive turns
        {1.0f, -10.0f, 1.0f - std::pow(curve, 0.1f)},  // the right side on negative ones
        {1.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        float amount = 0.0f;
        float added = 0.0f;
        TrackGameplayLogic::UpdateScratchSide(amount, added, c.direction, c.movement, 0.0f);
        EXPECT_NEAR(amount, c.expected, 1e-6f) << c.direction << " " << c.movement;
        // Two pushes go as far along the curve as one of both together.
        TrackGameplayLogic::UpdateScratchSide(amount, added, c.direction, c.movement, 0.0f);
        float once = 0.0f;
        TrackGameplayLogic::UpdateScratchSide(once, added, c.direction, 2.0f * c.movement, 0.0f);
        EXPECT_NEAR(amount, once, 1e-5f);
    }
    // Over a frame a side decays by the decrease rate, never below -1.
    float amount = -0.99f;
    float added = 0.0f;
    TrackGameplayLogic::UpdateScratchSide(amount, added, 1.0f, 0.0f, 0.25f);
    EXPECT_FLOAT_EQ(amount, -1.0f);
}

TEST_F(ScratchSectionTest, TheSidesDecayByEachFramesOwnTime) {
    // The frame times change, return and alternate: each frame's decays are its own.
    const float frameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 60.0f, 0.0f, 0.02f, 0.02f, 1.0f / 30.0f};
    float added = 0.5f;
    float amount = 0.0f;
    float rising = 0.0f;
    float falling = 1.0f;
    for (const float dt : frameTimes) {
        SCOPED_TRACE(dt);
        const float frames = dt * 60.0f;
        const float addedWas = added;
        TrackGameplayLogic::UpdateScratchSide(amount, added, 1.0f, 0.0f, dt);
        EXPECT_EQ(added, addedWas * std::pow(0.65f, frames));

        clock.deltaTimeValue = dt;
        const float risingWas = rising;
        TrackGameplayLogic::LerpLeftRightValueToImmediate(rising, 1.0f, 0.1f);
        EXPECT_EQ(rising, MathUtils::Lerp(1.0f, risingWas, std::pow(0.5f, frames)));
        const float fallingWas = falling;
        const float delta = 0.05f + 0.2f * dt * 30.0f;  // a different falling share each frame
        TrackGameplayLogic::LerpLeftRightValueToImmediate(falling, 0.0f, delta);
        EXPECT_EQ(falling, MathUtils::Lerp(0.0f, fallingWas,
                                           std::pow(MathUtils::LinearMap(delta, 0.05f, 0.25f, 0.7f, 0.95f), frames)));
    }
}

} // namespace
} // namespace vurn
