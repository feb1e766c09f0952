// Hold (freestyle) sections: tap on the section's colour, then keep the grabbed
// wedge inside the moving band until the end, and for some let go on time.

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
#include "play/FreestyleScoreRamp.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"

namespace vurn {

namespace {

using ReleaseState = FreestyleSectionState::ReleaseState;

// The band at a time, in screen degrees.
struct Band {
    float centre = 0.0f;
    float half = 0.0f;
};

Band GetBand(const FreestyleSection& section, const Wheel* wheel, float t) {
    const FreestyleSection::Segment shape = section.GetMinMaxColumnForTime(t, false);
    const float column = wheel ? wheel->columnOffsetAngle() : 0.0f;
    return {shape.center * column, shape.size * column * 0.5f};
}

NoteState* StateOfNote(PlayState& playState, int noteIndex) { return playState.EditNoteState(noteIndex); }

int FloorToInt(float value) {
    if (!(value > 0.0f)) return 0;
    return value >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(std::floor(value));
}

} // namespace

bool TrackGameplaySections::UpdateFreestyleSection(PlayState& playState, const PlayableTrackData& chart,
                                                   const FreestyleSection& section, bool isTutorialNote,
                                                   NoteState& noteState, FreestyleSectionState& state) {
    const GameplayVariables& tuning = GameplayVariables::Current();
    const GameplayVariables::Worms& worms = tuning.worms;
    const float before = tuning.goodNoteLeniency.before;
    const float after = tuning.goodNoteLeniency.after;
    Wheel* wheel = playState.wheel.Get();
    const float t = playState.currentTrackTime;
    const float dt = Time::deltaTime();
    const bool alwaysPass = playState.thisFrame.alwaysPassNotes;
    const float startTime = section.Time();
    const float endTime = section.EndTime();
    // The same frame time every frame asks the same power: kept per argument.
    static PowMemo easeKeepOfFrame;
    const float easeKeep = easeKeepOfFrame(0.8f, dt * 60.0f);
    const float timeSinceHeld = wheel ? wheel->wheelState.timeSinceHeld() : std::numeric_limits<float>::infinity();

    if (!state.IsDoneWith()) {
        if (noteState.IsInvalidated()) {
            state.failed = false;
            // Done with from when the note was invalidated; now if it carries no time.
            const bool timed = std::isfinite(noteState.clearedAtTime) && noteState.clearedAtTime != 0.0f;
            state.doneWithAtTime = timed ? noteState.clearedAtTime : t;
        } else if (state.hasEntered) {
            const Band band = GetBand(section, wheel, t);
            const float offset = wheel ? wheel->GetOffsetForCurrentAngleAroundWheel(state.angleAroundWheelOfColourWedge)
                                       : band.centre;
            const float distance = std::fabs(band.centre - offset);
            state.relativeTargetLinePosition =
                MathUtils::Lerp(MathUtils::LinearMap(offset, band.centre - band.half, band.centre + band.half),
                                state.relativeTargetLinePosition, easeKeep);
            const bool wasPerfect = state.wasPerfect;
            state.wasLastInPerfectRangeAtTime = t;
            state.wasPerfect = true;
            if (alwaysPass) {
                state.killTimer -= worms.reviveTimePerSecond * dt;
            } else {
                if (timeSinceHeld > worms.regrabWheelLeniency && t < endTime - worms.endLetGoLeniency)
                    state.failed = true;
                const float inBand = band.half + (wheel ? wheel->colorAngle() : 0.0f) * 0.125f;
                if (distance < inBand) {
                    state.killTimer -= worms.reviveTimePerSecond * dt;
                } else {
                    state.killTimer += dt * MathUtils::LinearMap(distance - inBand, worms.killTimePerSecondAtAngleDistance,
                                                                 worms.killTimePerSecond);
                }
            }
            state.killTimer = MathUtils::Clamp01(state.killTimer);
            if (state.wasPerfect != wasPerfect) {
                state.changedPerfectStateAtTime = t;
                state.totalScoreGivenSinceChangedPerfectState = 0;
            }
            if (state.killTimer >= 1.0f) {
                state.failed = true;
            } else if (state.wasPerfect && !state.failed) {
                state.totalTimeInPerfectRange =
                    std::min(state.totalTimeInPerfectRange + t - std::max(playState.previousGameplayTime, startTime),
                             endTime - startTime);
            }
            TrackGameplayLogic::TriggerHaptic(GameplayHapticType::Hold);
        } else if (state.hasPassedTime && t > startTime + after) {
            if (!alwaysPass) state.failed = true;
        } else if (t >= startTime - before) {
            if (t >= startTime) state.hasPassedTime = true;
            const bool tapped = wheel && wheel->inputState.wheelTap.CheckAndUseTapFromThisFrame();
            if (tapped || (state.hasPassedTime && alwaysPass)) {
                TrackGameplayLogic::SnapWheelIntoPlaceIfSpinning(playState, chart, section.firstNoteIndex);
                const Band band = GetBand(section, wheel, t);
                const bool wrongColour =
                    TrackGameplayLogic::GetCurrentClearTypeForNote(&playState, band.centre, section.color) ==
                    NoteClearType::Failed;
                const bool shaking = wheel && wheel->IsWheelShaking() && !alwaysPass;
                if ((wrongColour || shaking) && !isTutorialNote) {
                    state.failed = true;
                } else {
                    state.enteredAtTime = t;
                    state.hasEntered = true;
                    state.wasPerfect = true;
                    state.wasLastInPerfectRangeAtTime = t;
                    state.changedPerfectStateAtTime = startTime;
                    state.angleAroundWheelOfColourWedge =
                        wheel ? wheel->GetAngleOfClosestColourWedgeCenterForColor(
                                    wheel->GetCurrentAngleAroundWheelForOffset(band.centre), section.color)
                              : 0.0f;
                    TrackGameplayEffects::ShakeTrack(playState, "HitNote");
                    // The heavy impact of a tap.
                    TrackGameplayLogic::TriggerHaptic(GameplayHapticType::Failed);
                    const NoteTimingAccuracy accuracy =
                        alwaysPass ? NoteTimingAccuracy::Perfect : tuning.GetTimingAccuracy(t - startTime);
                    noteState.timingAccuracy = accuracy;
                    state.startNoteTimingAccuracy = accuracy;
                    TrackGameplayLogic::AddScoreIfPossible(playState, worms.tapScore, 1, accuracy, t,
                                                           section.firstNoteIndex);
                    TrackGameplayEffects::PlayTimingFeedback(playState, section.firstNoteIndex, accuracy);
                }
            }
        } else {
            state.hasPassedTime = false;
            state.hasEntered = false;
        }

        // The end. A hold never entered cannot end well: one too short to
        // fail for a missing tap first would otherwise pass untouched.
        if (!state.failed && (state.hasEntered || noteState.IsInvalidated()) && t > endTime - before) {
            const bool scores = !noteState.IsInvalidated();
            if (section.endType == FreestyleSection::EndType::Release) {
                if (timeSinceHeld > 0.0f || (alwaysPass && t >= endTime)) {
                    const NoteTimingAccuracy accuracy =
                        alwaysPass ? NoteTimingAccuracy::Perfect : tuning.GetTimingAccuracy(t - endTime);
                    state.releaseNoteTimingAccuracy = accuracy;
                    state.doneWithAtTime = t;
                    state.releaseState = ReleaseState::LetGoOnTime;
                    if (scores) {
                        TrackGameplayLogic::AddScoreIfPossible(playState, worms.releaseScore, 1, accuracy, t,
                                                               section.endNoteIndex);
                        TrackGameplayEffects::PlayTimingFeedback(playState, section.endNoteIndex, accuracy);
                    }
                } else if (t > endTime + after) {
                    state.releaseState = ReleaseState::DidntLetGo;
                    state.doneWithAtTime = t;
                }
            } else if (t > endTime) {
                state.doneWithAtTime = endTime != 0.0f ? endTime : t;
                state.releaseState = ReleaseState::NotReleaseType;
            }
        }

        if (state.failed) {
            if (state.doneWithAtTime == 0.0f) state.doneWithAtTime = t;
            state.releaseState = ReleaseState::Failed;
            TrackGameplayLogic::AllowErrorToOccur(playState, section.firstNoteIndex);
            if (chart.GetRewindSectionIndex(t) >= 0 || !state.hasEntered) {
                state.releaseNoteTimingAccuracy = NoteTimingAccuracy::Failed;
                TrackGameplayEffects::PlayTimingFeedback(playState, section.firstNoteIndex, NoteTimingAccuracy::Failed);
            }
            TrackGameplayLogic::SetClearType(noteState, NoteClearType::Failed, t);
            // A hold missed without its tap has no timing of its own.
            if (noteState.timingAccuracy == NoteTimingAccuracy::Pending)
                noteState.timingAccuracy = NoteTimingAccuracy::Failed;
        }

        if (state.IsDoneWith() && TrackGameplayLogic::GetAllowParticlesForPlayState(&playState)) {
            if (state.releaseState == ReleaseState::DidntLetGo)
                TrackGameplayEffects::SpawnParticleAtNote(playState, "holdReleaseFail", NoteColorType::Default,
                                                          section.endNoteIndex);
            else if (state.releaseState == ReleaseState::LetGoOnTime)
                TrackGameplayEffects::SpawnParticleAtNote(playState, "holdReleaseSuccess",
                                                          Note::ColorIndexToNoteColorType(section.color),
                                                          section.endNoteIndex);
        }
    }

    // The end note of a release is settled here, not by its own rule.
    if (section.endType == FreestyleSection::EndType::Release && state.releaseState > ReleaseState::Waiting) {
        NoteState* endState = StateOfNote(playState, section.endNoteIndex);
        if (endState && endState != &noteState && !endState->IsDoneWith()) {
            TrackGameplayLogic::SetClearType(*endState, NoteClearType::Cleared, t);
            // Its judgement is the release's; a release not made on time is missed.
            endState->timingAccuracy = state.releaseNoteTimingAccuracy != NoteTimingAccuracy::Pending
                                           ? state.releaseNoteTimingAccuracy
                                           : NoteTimingAccuracy::Failed;
        }
    }

    // Points for the time held, paid out as they are earned; also once done,
    // for the rest of a hold that ended well.
    float fill = 0.0f;
    if (!state.failed && state.hasEntered && !noteState.IsInvalidated() && state.changedPerfectStateAtTime > 0.0f) {
        const float upTo =
            std::min(state.IsDoneWith() ? (state.failed ? state.doneWithAtTime : endTime) : t, endTime);
        const float held = upTo - state.changedPerfectStateAtTime;
        const FreestyleScoreRamp ramp = FreestyleScoreRamp::For(endTime - startTime, worms.scorePerSecond,
                                                                worms.reachMaxScoreRateAtTime, worms.curveStartTime);
        const int earned = FloorToInt(ramp.Earned(held));
        fill = ramp.Fill(held);
        while (state.totalScoreGivenSinceChangedPerfectState < earned) {
            ++state.totalScoreGivenSinceChangedPerfectState;
            ++state.totalScoreGiven;
            TrackGameplayLogic::AddScoreIfPossible(playState, 1, 0, NoteTimingAccuracy::Valid, t,
                                                   section.firstNoteIndex);
            if (wheel) wheel->AddBounceBack(state.angleAroundWheelOfColourWedge, t, 0.75f);
        }
    }
    state.fullScoreVisualAmount = MathUtils::Lerp(fill, state.fullScoreVisualAmount, easeKeep);

    if (state.hasEntered && !state.failed && !state.IsDoneWith()) {
        if (section.color == 1) playState.activeStates.redFreestyle = true;
        else if (section.color == 0) playState.activeStates.blueFreestyle = true;
    }
    if (state.IsDoneWith() && !noteState.IsDoneWith())
        TrackGameplayLogic::SetClearType(noteState, state.failed ? NoteClearType::Failed : NoteClearType::Cleared, t);
    return state.IsDoneWith();
}

} // namespace vurn
