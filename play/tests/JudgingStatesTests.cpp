// Tests of the judging records of notes and sections.
#include <gtest/gtest.h>

#include "play/JudgingStates.h"

namespace vurn {
namespace {

// Fills in judging records by hand and checks what they derive from their fields, with no track or
// chart involved. A note's record answers for its points and its clear type. The section records
// are also forced to fail, and what that does depends on the kind: spins and scratches ignore it
// once settled, while freestyle and tutorial sections here fail after they were marked done.
TEST(NoteStateTest, BasePointsDivideOutTheFirstMultiplier) {
    struct Case {
        int multiplier;
        int gained;
        int base;
    };
    // The division is in integers and drops the remainder, so 30 gained at multiplier 4 gives 7. A
    // multiplier of 0 leaves the points as they are, 50 staying 50, and avoids a division by zero.
    for (const Case& c : {Case{1, 300, 300}, Case{3, 300, 100}, Case{4, 30, 7}, Case{0, 50, 50}}) {
        NoteState state;
        state.multiplierWhenFirstScored = c.multiplier;
        state.totalScoreGained = c.gained;
        EXPECT_EQ(state.totalScoreGainedWithoutMultiplier(), c.base) << c.multiplier << " " << c.gained;
    }
}

TEST(NoteStateTest, DoneWithFromClearedOn) {
    struct Case {
        NoteClearType clearType;
        bool doneWith;
        bool cleared;
    };
    using C = NoteClearType;
    // A first hit alone, or the time having passed, does not settle a note. Failed and Invalidated
    // do settle it without counting as cleared.
    for (const Case& c : {Case{C::Pending, false, false}, Case{C::PassedTime, false, false},
                          Case{C::ClearedInitialHit, false, false}, Case{C::Cleared, true, true},
                          Case{C::ClearedEarly, true, true}, Case{C::ClearedLate, true, true},
                          Case{C::Failed, true, false}, Case{C::Invalidated, true, false}}) {
        NoteState state;
        state.clearType = c.clearType;
        const auto name = *EnumUtils::GetNameForEnumValue(c.clearType);
        EXPECT_EQ(state.IsDoneWith(), c.doneWith) << name;
        EXPECT_EQ(state.IsCleared(), c.cleared) << name;
        EXPECT_EQ(state.IsInvalidated(), c.clearType == C::Invalidated) << name;
    }
}

TEST(SectionStatesTest, ForcedFailsRespectWhatIsAlreadySettled) {
    SpinSectionState passedSpin;
    passedSpin.passedFinalTime = true;
    passedSpin.ForceFailIfNoteDoneWith(4.0f);
    EXPECT_EQ(passedSpin.state, SpinSectionState::State::None);
    EXPECT_FALSE(passedSpin.failed());

    SpinSectionState runningSpin;
    runningSpin.state = SpinSectionState::State::IsSpinning;
    runningSpin.ForceFailIfNoteDoneWith(4.0f);
    EXPECT_EQ(runningSpin.state, SpinSectionState::State::ForcedFail);
    EXPECT_EQ(runningSpin.failedAtTime, 4.0f);
    EXPECT_TRUE(runningSpin.IsDoneWith() && runningSpin.HasScored() && runningSpin.failed());
    // The second forced fail finds the spin already done with, so the time of the first, 4, is
    // kept.
    runningSpin.ForceFailIfNoteDoneWith(9.0f);
    EXPECT_EQ(runningSpin.failedAtTime, 4.0f);

    ScratchSectionState exitedScratch;
    exitedScratch.hasExited = true;
    exitedScratch.ForceFailIfNoteDoneWith(2.0f);
    EXPECT_FALSE(exitedScratch.failed);
    ScratchSectionState openScratch;
    // A scratch that was never entered gets both its entry and its exit marked, so it no longer
    // looks open.
    openScratch.ForceFailIfNoteDoneWith(2.0f);
    EXPECT_TRUE(openScratch.failed && openScratch.hasEntered && openScratch.hasExited);
    EXPECT_EQ(openScratch.failedAtTime, 2.0f);

    FreestyleSectionState doneHold;
    doneHold.doneWithAtTime = 1.0f;
    // Here being done does not protect the section: it turns into a failure and its time moves
    // from 1 to 3.
    doneHold.ForceFailIfNoteDoneWith(3.0f);
    EXPECT_TRUE(doneHold.failed);
    EXPECT_EQ(doneHold.doneWithAtTime, 3.0f);

    TutorialStartSectionState openTutorial;
    openTutorial.amountMovedLeft = 20.0f;
    // A section still in progress is left untouched, including the 20 already moved.
    openTutorial.ForceFailIfNoteDoneWith(5.0f);
    EXPECT_FALSE(openTutorial.failed);
    EXPECT_EQ(openTutorial.amountMovedLeft, 20.0f);
    EXPECT_FALSE(openTutorial.IsDoneWith());

    TutorialStartSectionState doneTutorial;
    doneTutorial.doneWithAtTime = 1.0f;
    doneTutorial.amountMovedRight = 30.0f;
    doneTutorial.holdDuration = 0.5f;
    // Once the section is done, the same call fails it, moves its time to 5 and resets the
    // movement and hold progress to 0.
    doneTutorial.ForceFailIfNoteDoneWith(5.0f);
    EXPECT_TRUE(doneTutorial.failed);
    EXPECT_EQ(doneTutorial.doneWithAtTime, 5.0f);
    EXPECT_EQ(doneTutorial.amountMovedRight, 0.0f);
    EXPECT_EQ(doneTutorial.holdDuration, 0.0f);
}

TEST(SectionStatesTest, SpinScoresOnceItHasAnOutcome) {
    SpinSectionState spin;
    EXPECT_FALSE(spin.HasScored());
    // Failing the first spin is an outcome, so it counts as scored and failed, yet the section is
    // not done with.
    spin.failedInitialSpin = true;
    EXPECT_TRUE(spin.HasScored() && spin.failed());
    EXPECT_FALSE(spin.IsDoneWith());
    SpinSectionState passed;
    passed.state = SpinSectionState::State::Passed;
    EXPECT_TRUE(passed.HasScored());
    EXPECT_FALSE(passed.failed());
}

} // namespace
} // namespace vurn
