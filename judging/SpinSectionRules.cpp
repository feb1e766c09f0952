// Spin sections (turn the wheel hard one way until the end) and scratch
// sections (rub it back and forth to build heat).

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/math/PowMemo.h"
#include "core/time/Time.h"
#include "judging/TrackGameplayEffects.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/TrackGameplaySections.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"

namespace vurn {

namespace {

using SpinState = SpinSectionState::State;

// The track type is tested as a set of bits, so a type that combines Tutorial with other flags
// counts as a tutorial too. UpdateScratchSection uses the answer to choose what a failed scratch
// costs.
bool IsTutorialTrack(const PlayState& playState) {
    return (static_cast<std::int32_t>(playState.trackType()) & static_cast<std::int32_t>(TrackType::Tutorial)) != 0;
}

// Written as a negated comparison so that NaN returns 0 together with zero and negative values.
// The upper bound is tested before the cast because converting a double outside int's range is
// undefined behaviour. 2.9 gives 2.
int SaturatedFloor(double value) {
    if (!(value > 0.0)) return 0;
    return value >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                          : static_cast<int>(std::floor(value));
}

// The points a spin of the section is worth, and how many of them are earned by
// track time t. A section of no length (a spin start with a match note at the
// same time) is earned whole at once: there is no time to spread it over.
struct SpinPoints {
    int total = 0;
    int progress = 0;
};

// Points grow linearly with time. A section of 1.5 s at 10 points per second has a perSection of
// 15 and a total of 30; 0.75 s after its start the fraction is 0.5 and progress is 15. Times past
// the end are clamped to the total.
SpinPoints GetSpinPoints(const SpinnerSection& section, int scorePerSecond, float t) {
    const double duration = static_cast<double>(section.endsAtTime) - section.startsAtTime;
    // At least 1, so even a section too short to fill one point is worth 2 in total and the clamp
    // below gets a valid range.
    const int perSection = std::max(SaturatedFloor(duration * scorePerSecond), 1);
    SpinPoints points;
    // Doubling is checked against half of int's range first, since signed overflow is undefined;
    // larger sections are pinned to the maximum.
    points.total = perSection > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() : perSection * 2;
    if (!(duration > 0.0)) {
        points.progress = points.total;
        return points;
    }
    // A time before the start counts as fraction 0, which the clamp below lifts to 1. A spin begun
    // early, inside the leniency, therefore earns its first point at once and no more until the
    // section is under way.
    const double fraction = std::max(static_cast<double>(t) - section.startsAtTime, 0.0) / duration;
    points.progress = std::clamp(SaturatedFloor(fraction * points.total), 1, points.total);
    return points;
}

// The frame's working values for one spin section.
struct SpinFrame {
    // The references point at the caller's objects, so a SpinFrame must not outlive the
    // UpdateSpinSection call that fills it.
    PlayState& playState;
    const SpinnerSection& section;
    int sectionIndex;
    NoteState& noteState;
    SpinSectionState& state;
    const GameplayVariables::Spins& spins;
    // May be null; the helpers check it before each use.
    Wheel* wheel;
    float t;
    bool alwaysPass;
    // Compared with 1 and -1, and multiplied into the wheel's speed so that turning the right way
    // comes out positive.
    int direction;
};

// Before the window opens again (after a rewind), a failed or invalidated spin starts over.
void RestartAfterRewind(const SpinFrame& f) {
    // This bound is the complement of the one in OpenSpinWindow: with a start at 10 and a
    // beforeLeniency of 0.2, a reset is possible up to 9.8 and the window opens after 9.8. Points
    // already paid stay in totalScoreGiven, so PaySpinScore does not pay them a second time.
    if (f.t <= f.section.startsAtTime - f.spins.beforeLeniency && (f.noteState.IsInvalidated() || f.state.failed())) {
        f.state.state = SpinState::None;
        f.state.firstPassedAtTime = 0.0f;
    }
}

void OpenSpinWindow(const SpinFrame& f) {
    if (!(f.t > f.section.startsAtTime - f.spins.beforeLeniency)) return;
    SpinSectionState& state = f.state;
    // Moves on from None alone; a spin that is running, stopped or passed keeps its state while
    // the window stays open.
    if (state.state == SpinState::None) state.state = SpinState::WaitingOnFirstSpinTest;
    const Wheel* wheel = f.wheel;
    // Multiplying by the direction makes the threshold one-sided: a speed of -500 in a section of
    // direction -1 counts as 500, while in one of direction 1 it fails the test. InterruptSpin
    // measures how long the wheel has been too slow from the time stored here.
    if (wheel && (wheel->wheelState.rotationSpeed * static_cast<float>(f.direction) > f.spins.minRotationSpeed ||
                  wheel->wheelState.isSpinning()))
        state.lastFastEnoughAtTime = f.t;
}

// Stopped is accepted beside the waiting state, so a spin that was missed or broken off can be
// taken up again before the section ends.
void TryToStartSpin(const SpinFrame& f, int spunThisFrame) {
    SpinSectionState& state = f.state;
    if (state.state != SpinState::WaitingOnFirstSpinTest && state.state != SpinState::Stopped) return;
    const float t = f.t;
    // A lastFailedAtTime of 0 means no failure yet, so a first start has no delay. A restart must
    // wait out SpinRestartDelay and is refused when a spin was already used this frame, so one
    // flick cannot both start one section and revive another.
    const bool mayRestart = state.lastFailedAtTime == 0.0f ||
                            (t - state.lastFailedAtTime > TrackGameplaySections::SpinRestartDelay &&
                             !f.playState.thisFrame.hasUsedSpin);
    // With alwaysPass the spin starts by itself at the section's start, whatever the wheel does
    // and without the restart delay.
    if (!((spunThisFrame == f.direction && mayRestart) || (t >= f.section.startsAtTime && f.alwaysPass))) return;
    state.directionChanges = 0;
    // Set anew at the start, otherwise InterruptSpin could measure slowness from before the spin
    // and stop it in this same frame.
    state.lastFastEnoughAtTime = t;
    state.state = SpinState::IsSpinning;
    f.playState.thisFrame.hasUsedSpin = true;
    // An automatic start may come without any wheel spin; the section's own direction then serves
    // as the base for counting direction changes.
    state.lastSpinDirection = spunThisFrame != 0 ? spunThisFrame : f.direction;
    if (f.wheel) {
        // The caller copied spinStartedThisFrame before this call, so clearing the detection does
        // not change what JudgeStartedSpin sees in the same frame.
        f.wheel->ClearSpinDetection();
        f.wheel->StartedSpinning(f.playState, f.sectionIndex, f.direction);
    }
    // Restarts keep the time of the first start; RestartAfterRewind sets it back to 0.
    if (!(state.firstPassedAtTime > 0.0f)) state.firstPassedAtTime = t;
}

// True when the spin was not started in time, in this very frame.
bool MissInitialSpin(const SpinFrame& f) {
    SpinSectionState& state = f.state;
    // Relies on the declared order of the states: those before a spin has begun must come before
    // IsSpinning. The deadline is cut off at the section's end, so with a start at 10, an
    // afterLeniency of 0.3 and an end at 10.2 the spin is missed after 10.2. TryToStartSpin runs
    // first, so a spin made in the frame that crosses the deadline still counts.
    if (!(state.state < SpinState::IsSpinning &&
          f.t > std::min(f.section.startsAtTime + f.spins.afterLeniency, f.section.endsAtTime)))
        return false;
    state.failedInitialSpin = true;
    // lastFailedAtTime also starts the restart delay that TryToStartSpin checks.
    state.failedAtTime = state.lastFailedAtTime = f.t;
    state.state = SpinState::Stopped;
    return true;
}

// A spin turned the wrong way, too slowly or back and forth too often stops.
void InterruptSpin(const SpinFrame& f) {
    SpinSectionState& state = f.state;
    const GameplayVariables::Spins& spins = f.spins;
    Wheel* wheel = f.wheel;
    const float t = f.t;
    // While one of these holds, a started spin cannot be broken off, however slowly or wrongly the
    // wheel turns.
    if (!spins.canInteruptSpin || f.sectionIndex == f.playState.spinTapTutorialSpinSectionIndex || f.alwaysPass)
        return;
    const bool wheelForbids = wheel && ((f.direction == -1 && wheel->wheelState.shouldFailLeftSpins) ||
                                        (f.direction == 1 && wheel->wheelState.shouldFailRightSpins));
    // Two changes of direction are forgiven and the third stops the spin: begun with 1, then spun
    // -1, 1, -1, the count reaches 3.
    if (!(wheelForbids || t - state.lastFastEnoughAtTime > spins.roationSpeedTimingLeniency ||
          state.directionChanges > 2))
        return;
    // failedAtTime keeps the first failure, while lastFailedAtTime moves with each stop because
    // the restart delay is measured from the latest one.
    if (!(state.failedAtTime > 0.0f)) state.failedAtTime = t;
    state.state = SpinState::Stopped;
    state.lastFailedAtTime = t;
    if (wheel) {
        wheel->ClearSpinDetection();
        wheel->FailSpin(f.playState, f.sectionIndex);
    }
    TrackGameplayEffects::ShakeTrack(f.playState, "Failed");
}

// A spin under way passes at its end; one that stopped is over then too.
void JudgeStartedSpin(const SpinFrame& f, int spunThisFrame) {
    SpinSectionState& state = f.state;
    const SpinnerSection& section = f.section;
    const float endLeniency =
        section.endsOnSpinner < 1 ? f.spins.endTimeLeniency : f.spins.endTimeLeniencyBeforeSubsequentSpin;
    // The leniency lets the spin pass a little before the section ends, but not before
    // MinimumSpinDuration has gone by. Without that floor a section shorter than its leniency
    // would pass as soon as it started.
    const float end =
        std::max(section.endsAtTime - endLeniency, section.startsAtTime + TrackGameplaySections::MinimumSpinDuration);
    if (state.state == SpinState::IsSpinning) {
        // 0 means no new spin this frame, and a repeated spin the same way is no change; only a
        // reversal is counted.
        if (spunThisFrame != 0 && spunThisFrame != state.lastSpinDirection) {
            state.lastSpinDirection = spunThisFrame;
            ++state.directionChanges;
        }
        // Past this point InterruptSpin is no longer called, so slowing down during the end
        // leniency cannot break the spin. passedFinalTime is set even for a failed section; only
        // the Passed state is withheld from it.
        if (f.t > end) {
            state.passedFinalTime = true;
            if (!state.failed()) state.state = SpinState::Passed;
        } else {
            InterruptSpin(f);
        }
        // Triggered in each frame the section enters this branch as spinning, including the one in
        // which it passes or is stopped.
        TrackGameplayLogic::TriggerHaptic(GameplayHapticType::Spin);
    } else if (state.state == SpinState::Stopped && f.t > end) {
        // A spin that stopped and was never taken up again is over at its
        // end too; otherwise it would hold the judging window open for the
        // rest of the play.
        state.passedFinalTime = true;
    }
}

// Pays single points until totalScoreGiven reaches the target: with 12 given and a target of 15,
// three calls of one point each. A target that drops after a rewind takes nothing back and pays
// nothing until it exceeds what was given.
void PaySpinScore(const SpinFrame& f) {
    SpinSectionState& state = f.state;
    if (state.failed() || (state.state != SpinState::Passed && state.state != SpinState::IsSpinning)) return;
    const SpinPoints points = GetSpinPoints(f.section, f.spins.scorePerSecond, f.t);
    // Once the end is passed the whole total is due, although the leniency may have ended the spin
    // before progress got there. An invalidated note earns nothing until then.
    const int target = state.passedFinalTime ? points.total : f.noteState.IsInvalidated() ? 0 : points.progress;
    while (state.totalScoreGiven < target) {
        // Must be read before the increment below, so that the section adds to the combo with its
        // first point alone.
        const int combo = state.totalScoreGiven == 0 ? 1 : 0;
        ++state.totalScoreGiven;
        TrackGameplayLogic::AddScoreIfPossible(f.playState, 1, combo, NoteTimingAccuracy::Valid, f.t,
                                               f.section.noteIndex);
    }
}

} // namespace

bool TrackGameplaySections::UpdateSpinSection(PlayState& playState, const PlayableTrackData& /*chart*/,
                                              const SpinnerSection& section, int sectionIndex, bool /*isTutorialNote*/,
                                              NoteState& noteState, SpinSectionState& state,
                                              const SectionFrame& frame) {
    Wheel* wheel = frame.wheel;
    const float t = playState.currentTrackTime;
    const int direction = section.direction;
    const SpinFrame f{
        .playState = playState,
        .section = section,
        .sectionIndex = sectionIndex,
        .noteState = noteState,
        .state = state,
        .spins = frame.tuning.spins,
        .wheel = wheel,
        .t = t,
        .alwaysPass = playState.thisFrame.alwaysPassNotes,
        .direction = direction,
    };
    // Taken before anything changes the state, so the failure below is reported in the frame where
    // it appears and not again in later ones.
    const bool wasFailed = state.failed();

    RestartAfterRewind(f);
    if (!state.IsDoneWith()) {
        // Without a wheel no spin is detected, and only alwaysPass can start the section.
        const int spunThisFrame = wheel ? wheel->wheelState.spinStartedThisFrame : 0;
        OpenSpinWindow(f);
        TryToStartSpin(f, spunThisFrame);
        // A miss skips the judging for this frame; from the next one on, the section is treated as
        // stopped.
        if (!MissInitialSpin(f)) JudgeStartedSpin(f, spunThisFrame);
    }

    if (state.failed() && !wasFailed && !noteState.IsInvalidated()) {
        TrackGameplayLogic::AllowErrorToOccur(playState, section.noteIndex);
        noteState.timingAccuracy = NoteTimingAccuracy::Failed;
        TrackGameplayEffects::PlayTimingFeedback(playState, section.noteIndex, NoteTimingAccuracy::Failed);
    }
    // Runs after the judging, so a spin that passes in this frame gets its remaining points at
    // once. In later frames the total is already given and the loop pays nothing.
    PaySpinScore(f);

    // A clear type already set is not overwritten, and a failure takes precedence over a clear.
    if (!noteState.IsDoneWith()) {
        if (state.failed()) TrackGameplayLogic::SetClearType(noteState, NoteClearType::Failed, t);
        else if (state.IsDoneWith()) TrackGameplayLogic::SetClearType(noteState, NoteClearType::Cleared, t);
    }

    // A spin that passed early through the end leniency stays active until the section's real end.
    if (state.state == SpinState::IsSpinning || (state.state == SpinState::Passed && t < section.endsAtTime)) {
        if (direction == -1) playState.activeStates.purpleRightSpin = true;
        else if (direction == 1) playState.activeStates.greenLeftSpin = true;
    }
    // Being done is not enough: a spin passed early is still reported as unfinished until the
    // track time is beyond the section's end.
    return state.IsDoneWith() && t > section.endsAtTime;
}

bool TrackGameplaySections::UpdateScratchSection(PlayState& playState, const PlayableTrackData& /*chart*/,
                                                 const ScratchSection& section, bool /*isTutorialNote*/,
                                                 NoteState& noteState, ScratchSectionState& state,
                                                 const SectionFrame& frame) {
    const GameplayVariables& tuning = frame.tuning;
    Wheel* wheel = frame.wheel;
    const float t = playState.currentTrackTime;
    const float dt = Time::deltaTime();
    const float pointsPerSecond = static_cast<float>(tuning.pointsPerScratchSectionSecond);
    // A section whose end lies before its start is worth 0 rather than a negative score.
    const float maxScore = std::max(section.endsAtTime - section.startsAtTime, 0.0f) * pointsPerSecond;

    if (!state.hasExited) {
        if (t >= section.startsAtTime) {
            // Rubbing the wheel is the point here: it must not count as shaking.
            if (wheel) wheel->ClearShakeDetection();
            // Runs once per section, clearing what the sides held before it began.
            if (!state.hasEntered) {
                state.heat = 0.0f;
                state.leftSide = state.rightSide = state.leftSideImmediate = state.rightSideImmediate = 0.0f;
                state.hasEntered = true;
            }
            // The frame that sets hasExited still runs the block below, which makes the last
            // failure check and pays the last points.
            if (t > section.endsAtTime) state.hasExited = true;
        }

        // Nothing builds up before the section begins.
        if (state.hasEntered) {
            // Read before totalScore changes below; the difference between the two floors is what
            // this frame has to pay.
            const int pointsGiven = SaturatedFloor(state.totalScore);
            const float movement = wheel ? wheel->wheelState.angleChange() : 0.0f;
            TrackGameplayLogic::UpdateScratchSide(state.leftSideImmediate, state.leftSideAddAmount, -1.0f, movement,
                                                  dt);
            TrackGameplayLogic::UpdateScratchSide(state.rightSideImmediate, state.rightSideAddAmount, 1.0f, movement,
                                                  dt);
            // A negative sum means the two sides have crossed, so both move to the midpoint. With
            // left 0.2 and right -0.6, right becomes -0.4 and left 0.4, which sum to 0.
            if (state.rightSideImmediate < -state.leftSideImmediate) {
                const float r = MathUtils::Lerp(-state.leftSideImmediate, state.rightSideImmediate, 0.5f);
                state.rightSideImmediate = r;
                state.leftSideImmediate = -r;
            }
            const float delta = MathUtils::Lerp(std::fabs(state.rightSideImmediate + state.leftSideImmediate),
                                                std::fabs(state.rightSide + state.leftSide), 0.5f);
            TrackGameplayLogic::LerpLeftRightValueToImmediate(state.leftSide, state.leftSideImmediate, delta);
            TrackGameplayLogic::LerpLeftRightValueToImmediate(state.rightSide, state.rightSideImmediate, delta);

            if (state.failed) {
                state.heat = 0.0f;
                state.killTimer = 1.0f;
            } else {
                const float right = MathUtils::Clamp(state.rightSide * 1.125f, -0.9f, 0.9f);
                const float left = MathUtils::Clamp(state.leftSide * -1.125f, -0.9f, 0.9f);
                // Full heat needs both sides: at 0.8 each, right is 0.9 and left -0.9, giving 1.
                // One side at 1 with the other at 0 gives only 0.5, so pushing one way does not
                // reach the 0.9 needed below.
                state.heat = MathUtils::Clamp01(std::fabs(right - left) * 0.5f / 0.9f);
            }

            if (!state.failed) {
                if (playState.thisFrame.alwaysPassNotes || state.heat > 0.9f) {
                    state.hasReachedMax = true;
                    static PowMemo killDecayOfFrame;
                    // The timer keeps 0.75 of itself per sixtieth of a second, so a frame of 1/30
                    // s keeps 0.75 squared, about 0.56, and the frame rate does not change the
                    // outcome.
                    state.killTimer *= killDecayOfFrame(0.75f, dt * 60.0f);
                } else {
                    // The timer fills at the initial speed early on and moves to the full speed
                    // between 0.25 and 0.35 s into the section, which leaves the player time to
                    // start rubbing.
                    state.killTimer += dt * MathUtils::LinearMap(t - section.startsAtTime, 0.25f, 0.35f,
                                                                 tuning.scratchKillTimerInitialSpeed,
                                                                 tuning.scratchKillTimerFullSpeed);
                    // Fails when the timer is full, or when the section ends without ever having
                    // been hot. Once hot, a section may cool down and still clear, provided the
                    // timer does not fill.
                    if (state.killTimer >= 1.0f || (state.hasExited && !state.hasReachedMax)) {
                        state.failed = true;
                        state.killTimer = 1.0f;
                        state.failedAtTime = t;
                        TrackGameplayEffects::SpawnParticle(playState, "scratchSectionMiss", NoteColorType::Default);
                        if (IsTutorialTrack(playState)) {
                            TrackGameplayLogic::AllowErrorToOccur(playState, section.noteIndex);
                        } else {
                            playState.DropMultiplier(section.noteIndex);
                        }
                    }
                }
            }

            if (!state.failed && state.hasReachedMax) {
                // Counted from the section's start, not from when the heat was reached: getting
                // hot after one second pays that whole second at once. The cap matters in the exit
                // frame, where t is already past the end.
                state.totalScore = std::min((t - section.startsAtTime) * pointsPerSecond, maxScore);
                // Going from 12.4 to 15.1 pays points 12, 13 and 14. Only point 0 adds to the
                // combo.
                for (int point = pointsGiven; point < SaturatedFloor(state.totalScore); ++point) {
                    TrackGameplayLogic::AddScoreIfPossible(playState, 1, point == 0 ? 1 : 0, NoteTimingAccuracy::Valid,
                                                           t, section.noteIndex);
                }
            }
            if (!state.hasExited && !state.failed) playState.activeStates.scratchZone = true;
        }
    }

    if (!noteState.IsDoneWith()) {
        if (state.failed) TrackGameplayLogic::SetClearType(noteState, NoteClearType::Failed, t);
        else if (state.hasExited) TrackGameplayLogic::SetClearType(noteState, NoteClearType::Cleared, t);
    }
    return state.hasExited;
}

// Called once for each side with opposite directions. With a positive increase per angle, a
// positive movement feeds the side of direction -1 and a negative one the side of direction 1; the
// other side only decays.
void TrackGameplayLogic::UpdateScratchSide(float& amount, float& addAmount, float direction, float wheelMovement,
                                           float dt) {
    const GameplayVariables& tuning = GameplayVariables::Current();
    const float increase = std::max(-(direction * wheelMovement * tuning.scratchLeftRightIncreasePerAngle), 0.0f);
    // Both sides, frame after frame, ask the same decay of the same frame time.
    static PowMemo addDecayOfFrame;
    addAmount = (addAmount + increase) * addDecayOfFrame(0.65f, dt * 60.0f);
    // Half of the decay is taken before the increase and half after it, which makes the result
    // depend less on the frame length than taking it all at one end.
    const float halfDecay = tuning.scratchLeftRightDecreaseOverTime * dt * 0.5f;
    amount = std::max(amount - halfDecay, -1.0f);
    if (increase > 0.0f) {
        const float curve = tuning.scratchLeftRightLogCurve;
        if (curve > 0.0f && curve < 1.0f) {
            // Along 1 - L^x: find where the side stands on the curve, move on by the increase.
            const float x = std::log(1.0f - amount) / std::log(curve);
            // With a curve of 0.5 and an amount of 0.5, x is 1; an increase of 1 gives 1 - 0.25 =
            // 0.75, and another 0.875. Equal movement adds less and less, and the amount does not
            // go above 1.
            amount = 1.0f - std::pow(curve, increase + x);
        } else {
            // A curve base outside (0, 1) has no such curve.
            amount = std::min(amount + increase, 1.0f);
        }
    }
    amount = std::max(amount - halfDecay, -1.0f);
}

void TrackGameplayLogic::LerpLeftRightValueToImmediate(float& value, float desired, float delta) {
    // The share of the old value a falling side keeps per sixtieth of a second. It grows with
    // delta, so sides that stand far apart sink more slowly than nearly closed ones.
    const float falling = MathUtils::LinearMap(std::fabs(delta), 0.05f, 0.25f, 0.7f, 0.95f);
    // A rising side always keeps the same share: its power is kept per frame time.
    static PowMemo risingKeepOfFrame;
    const float frames = Time::deltaTime() * 60.0f;
    // The third argument is the share kept of the old value. Rising from 0 to 0.8 gives 0.4 and
    // then 0.6 in two frames of 1/60 s, and 0.6 in a single frame of 1/30 s.
    value = MathUtils::Lerp(desired, value,
                            value < desired ? risingKeepOfFrame(0.5f, frames) : std::pow(falling, frames));
}

} // namespace vurn
