#pragma once
// The judging records of a play: one per note and one per hold, spin,
// scratch, tutorial-start, checkpoint and track-data section, indexed like the
// chart's notes and sections. Plain values kept in the play's arrays.

#include <cstdint>
#include <limits>

#include "core/values/EnumUtils.h"

namespace vurn {

// The judging stage of a note.
enum class NoteClearType : std::int32_t {
    Pending = 0,
    PassedTime = 1,
    // A held note whose start was hit and whose hold is still running.
    ClearedInitialHit = 2,
    Cleared = 3,
    // Ends of drum holds released too early or too late.
    ClearedEarly = 4,
    ClearedLate = 5,
    Failed = 6,
    Invalidated = 7,
};

// `Valid` is the accuracy of what is judged without timing (match notes, section ticks).
enum class NoteTimingAccuracy : std::int32_t {
    Pending = 0,
    Perfect = 1,
    Early = 2,
    Late = 3,
    Valid = 4,
    Failed = 5,
    Invalidated = 6,
};

struct NoteState {
    // clearedAtTime before anything was recorded: distinct from a judgement or
    // prediction at track time 0.
    static constexpr float NoClearTime = -std::numeric_limits<float>::infinity();

    float wheelAngleWhenCleared = 0.0f;
    // Track time of the judgement; while a match note is undecided, the last
    // time the wheel was predicted to meet it.
    float clearedAtTime = NoClearTime;
    // Fixed at the note's first scoring; 0 until then.
    int multiplierWhenFirstScored = 0;
    // Multiplier included.
    int totalScoreGained = 0;
    int totalComboAdded = 0;
    // A byte each: a play keeps one record a note.
    NoteTimingAccuracy timingAccuracy : 8 = NoteTimingAccuracy::Pending;
    NoteClearType clearType : 8 = NoteClearType::Pending;
    // Accumulated offset of the wheel from the note's centre, in degrees.
    float centerOffset = 0.0f;
    // One-point ticks already given for a drum hold.
    int pointsGivenForHold = 0;

    constexpr bool IsDoneWith() const { return clearType > NoteClearType::ClearedInitialHit; }
    constexpr bool IsCleared() const {
        return clearType == NoteClearType::Cleared || clearType == NoteClearType::ClearedEarly ||
               clearType == NoteClearType::ClearedLate;
    }
    constexpr bool IsInvalidated() const { return clearType == NoteClearType::Invalidated; }
    constexpr bool HasClearedAtTime() const { return clearedAtTime != NoClearTime; }
    // The points without the multiplier they were gained at.
    constexpr int totalScoreGainedWithoutMultiplier() const {
        return multiplierWhenFirstScored < 2 ? totalScoreGained : totalScoreGained / multiplierWhenFirstScored;
    }
};

// A reusable record of a match note in progress.
class NormalNoteState {
public:
    // Negative when free.
    int noteIndex = 0;
    // The wheel's distance to the note in the previous frame, in degrees.
    float previousDistanceToNote = 0.0f;

    void Reset() {
        noteIndex = -1;
        previousDistanceToNote = 0.0f;
    }
};

struct TutorialStartSectionState {
    bool failed = false;
    // 0 while not done.
    float doneWithAtTime = 0.0f;
    float amountMovedLeft = 0.0f;
    float amountMovedRight = 0.0f;
    float holdDuration = 0.0f;

    constexpr bool IsDoneWith() const { return doneWithAtTime != 0.0f; }
    // Acts only on a section that is already done with.
    void ForceFailIfNoteDoneWith(float atTime);
};

// One hold section (a freestyle section in the chart).
struct FreestyleSectionState {
    enum class ReleaseState : std::int32_t {
        Waiting = 0,
        Failed = 1,
        NotReleaseType = 2,
        LetGoOnTime = 3,
        LetGoTooEarly = 4,
        DidntLetGo = 5,
    };

    bool failed = false;
    float doneWithAtTime = 0.0f;
    // Seconds the wheel stayed in the hold's range, at most the hold's length.
    float totalTimeInPerfectRange = 0.0f;
    // Eased position 0..1 of the wheel within the hold's range, for the display.
    float relativeTargetLinePosition = 0.0f;
    bool hasPassedTime = false;
    // The start was hit and the hold began.
    bool hasEntered = false;
    float enteredAtTime = 0.0f;
    // Degrees: the wedge of the hold's colour that the wheel holds.
    float angleAroundWheelOfColourWedge = 0.0f;
    // The hold fails at 1.
    float killTimer = 0.0f;
    int totalScoreGiven = 0;
    // In range in the last frame.
    bool wasPerfect = false;
    float changedPerfectStateAtTime = 0.0f;
    float wasLastInPerfectRangeAtTime = 0.0f;
    int totalScoreGivenSinceChangedPerfectState = 0;
    float fullScoreVisualAmount = 0.0f;
    NoteTimingAccuracy startNoteTimingAccuracy = NoteTimingAccuracy::Pending;
    ReleaseState releaseState = ReleaseState::Waiting;
    NoteTimingAccuracy releaseNoteTimingAccuracy = NoteTimingAccuracy::Pending;

    constexpr bool IsDoneWith() const { return doneWithAtTime != 0.0f; }
    // Whatever the state.
    void ForceFailIfNoteDoneWith(float failTime);
};

struct SpinSectionState {
    enum class State : std::int32_t {
        None = 0,
        WaitingOnFirstSpinTest = 1,
        IsSpinning = 2,
        Stopped = 3,
        Passed = 4,
        ForcedFail = 5,
    };

    int totalScoreGiven = 0;
    // 0 while not failed.
    float failedAtTime = 0.0f;
    float lastFailedAtTime = 0.0f;
    // The last time the wheel turned fast enough.
    float lastFastEnoughAtTime = 0.0f;
    int lastSpinDirection = 0;
    int directionChanges = 0;
    bool hasTappedEndNote = false;
    float firstPassedAtTime = 0.0f;
    bool failedInitialSpin = false;
    bool passedFinalTime = false;
    State state = State::None;

    constexpr bool IsDoneWith() const { return passedFinalTime || state == State::ForcedFail; }
    constexpr bool HasScored() const {
        return state == State::Passed || state == State::ForcedFail || failedInitialSpin || failedAtTime > 0.0f;
    }
    constexpr bool failed() const { return state == State::ForcedFail || failedInitialSpin || failedAtTime > 0.0f; }
    // Not once the spin has passed its final time or was already forced to fail.
    void ForceFailIfNoteDoneWith(float failTime);
};

struct ScratchSectionState {
    float currentWheelMoveDirection = 0.0f;
    float totalAngleMovedInCurrentDirection = 0.0f;
    float scoreWhenStartedMovingInCurrentDirection = 0.0f;
    // Points earned so far; whole points are given as ticks.
    float totalScore = 0.0f;
    bool hasEntered = false;
    bool hasExited = false;
    float killTimer = 0.0f;
    bool failed = false;
    float failedAtTime = 0.0f;
    bool hasReachedMax = false;
    // Eased fill of the two sides, and their unsmoothed values.
    float leftSide = 0.0f;
    float rightSide = 0.0f;
    float leftSideImmediate = 0.0f;
    float rightSideImmediate = 0.0f;
    float heat = 0.0f;
    float leftSideAddAmount = 0.0f;
    float rightSideAddAmount = 0.0f;

    // Not once the section has been left.
    void ForceFailIfNoteDoneWith(float atTime);
};

struct CheckpointSectionState {
    enum class MedalResultState : std::int32_t {
        None = 0,
        Showing = 1,
        Done = 2,
    };

    bool hasReachedEndOfNotes = false;
    float percentThroughCheckpoint = 0.0f;
    float bonusStrength = 0.0f;
    float timeSpentShaking = 0.0f;
    int scoreWithoutMultiplier = 0;
    int totalScore = 0;
    int finalScore = 0;
    // Percent.
    int finalAccuracy = 0;
    int medals = 0;
    // Medals held before this play.
    int medalsAtStart = 0;
    int startingHealth = 0;
    bool hasPlayedHealthBarAnim = false;
    bool hasPlayedEndSound = false;
    bool hasFullyRestoredHealth = false;
    float medalsAppeareTime = 0.0f;
    MedalResultState medalResultState = MedalResultState::None;
};

struct TrackDataSectionState {
    // How often a rewind section of this section was entered.
    int rewinds = 0;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::NoteClearType> {
    using C = vurn::NoteClearType;
    static constexpr EnumEntry<C> table[] = {{C::Pending, "Pending"},     {C::PassedTime, "PassedTime"},
                                             {C::ClearedInitialHit, "ClearedInitialHit"},
                                             {C::Cleared, "Cleared"},     {C::ClearedEarly, "ClearedEarly"},
                                             {C::ClearedLate, "ClearedLate"}, {C::Failed, "Failed"},
                                             {C::Invalidated, "Invalidated"}};
};

template <>
struct engine::EnumNames<vurn::NoteTimingAccuracy> {
    using A = vurn::NoteTimingAccuracy;
    static constexpr EnumEntry<A> table[] = {{A::Pending, "Pending"}, {A::Perfect, "Perfect"}, {A::Early, "Early"},
                                             {A::Late, "Late"},       {A::Valid, "Valid"},     {A::Failed, "Failed"},
                                             {A::Invalidated, "Invalidated"}};
};
