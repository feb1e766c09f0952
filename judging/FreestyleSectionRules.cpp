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
    // Half the width, so the band runs from centre - half to centre + half.
    float half = 0.0f;
};

// The chart gives centre and size in columns, and the wheel's column angle turns them into
// degrees: centre 2, size 1 and an angle of 10 give a centre of 20 and a half of 5. Without a
// wheel both are zero.
Band GetBand(const FreestyleSection& section, const Wheel* wheel, float t) {
    const FreestyleSection::Segment shape = section.GetMinMaxColumnForTime(t, false);
    const float column = wheel ? wheel->columnOffsetAngle() : 0.0f;
    return {shape.center * column, shape.size * column * 0.5f};
}

NoteState* StateOfNote(PlayState& playState, int noteIndex) { return playState.EditNoteState(noteIndex); }

// Negative values and NaN give 0, and values too large for an int give its maximum, because
// casting a float that does not fit is undefined. 2.9 gives 2.
int FloorToInt(float value) {
    if (!(value > 0.0f)) return 0;
    return value >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(std::floor(value));
}

// The frame's working values for one hold.
struct HoldFrame {
    // The helpers take this struct as const, yet they change the play, note and section state:
    // constness does not reach through the reference members.
    PlayState& playState;
    const PlayableTrackData& chart;
    const FreestyleSection& section;
    bool isTutorialNote;
    NoteState& noteState;
    FreestyleSectionState& state;
    const GameplayVariables& tuning;
    const GameplayVariables::Worms& worms;
    // How early a tap or a release may come. The same pair of leniencies serves the start and the
    // end of the hold.
    float before;
    float after;
    Wheel* wheel;
    float t;
    float dt;
    bool alwaysPass;
    float startTime;
    float endTime;
    // The share of an eased value that survives this frame; the rest comes from the new target.
    float easeKeep;
    // Zero while the wheel is held. Infinite without a wheel, which then counts as let go.
    float timeSinceHeld;
};

// Done with from when the note was invalidated; now if it carries no time.
void SettleInvalidatedHold(const HoldFrame& f) {
    f.state.failed = false;
    // A zero, infinite or NaN time counts as no time. Zero in particular must not be copied, since
    // doneWithAtTime uses it for a hold that is not done.
    const bool timed = std::isfinite(f.noteState.clearedAtTime) && f.noteState.clearedAtTime != 0.0f;
    f.state.doneWithAtTime = timed ? f.noteState.clearedAtTime : f.t;
}

// Entered: the grabbed wedge must stay in the band, and the wheel held.
void FollowHeldWedge(const HoldFrame& f) {
    // Leaving the band does not fail the hold at once: killTimer rises outside and falls inside,
    // and the hold fails when it reaches 1. Letting go of the wheel is a separate check that fails
    // directly.
    FreestyleSectionState& state = f.state;
    const GameplayVariables::Worms& worms = f.worms;
    const float t = f.t;
    const float dt = f.dt;
    const Band band = GetBand(f.section, f.wheel, t);
    const float offset =
        f.wheel ? f.wheel->GetOffsetForCurrentAngleAroundWheel(state.angleAroundWheelOfColourWedge) : band.centre;
    const float distance = std::fabs(band.centre - offset);
    // Maps the wedge to 0 at the lower edge of the band and 1 at the upper, then eases towards it.
    // With an old value of 0, a new one of 1 and 0.8 kept, the line moves to 0.2.
    state.relativeTargetLinePosition =
        MathUtils::Lerp(MathUtils::LinearMap(offset, band.centre - band.half, band.centre + band.half),
                        state.relativeTargetLinePosition, f.easeKeep);
    const bool wasPerfect = state.wasPerfect;
    state.wasLastInPerfectRangeAtTime = t;
    state.wasPerfect = true;
    // With alwaysPass the timer only falls and neither the grip nor the distance is checked.
    if (f.alwaysPass) {
        state.killTimer -= worms.reviveTimePerSecond * dt;
    } else {
        // A short loss of grip is forgiven, and so is a loss close to the end. With an end at 20
        // and endLetGoLeniency at 0.5, letting go from 19.5 on does not fail here; JudgeHoldEnd
        // deals with it.
        if (f.timeSinceHeld > worms.regrabWheelLeniency && t < f.endTime - worms.endLetGoLeniency) state.failed = true;
        // The wedge may overshoot the band by an eighth of colorAngle. A half of 10 and an angle
        // of 40 allow a distance of up to 15.
        const float inBand = band.half + (f.wheel ? f.wheel->colorAngle() : 0.0f) * 0.125f;
        if (distance < inBand) {
            state.killTimer -= worms.reviveTimePerSecond * dt;
        } else {
            // The rate depends on the distance past the widened edge, not on the distance from the
            // centre.
            state.killTimer += dt * MathUtils::LinearMap(distance - inBand, worms.killTimePerSecondAtAngleDistance,
                                                         worms.killTimePerSecond);
        }
    }
    // The floor at 0 keeps long accurate play from building up credit against a later slip.
    state.killTimer = MathUtils::Clamp01(state.killTimer);
    if (state.wasPerfect != wasPerfect) {
        state.changedPerfectStateAtTime = t;
        state.totalScoreGivenSinceChangedPerfectState = 0;
    }
    if (state.killTimer >= 1.0f) {
        state.failed = true;
    } else if (state.wasPerfect && !state.failed) {
        state.totalTimeInPerfectRange =
            std::min(state.totalTimeInPerfectRange + t - std::max(f.playState.previousGameplayTime, f.startTime),
                     f.endTime - f.startTime);
    }
    TrackGameplayLogic::TriggerHaptic(GameplayHapticType::Hold);
}

// In the start window: a tap on the section's colour grabs its wedge.
void TryToEnterHold(const HoldFrame& f) {
    FreestyleSectionState& state = f.state;
    const FreestyleSection& section = f.section;
    PlayState& playState = f.playState;
    Wheel* wheel = f.wheel;
    const float t = f.t;
    // Noted even when no tap comes, because AdvanceHold needs it before it can call the start
    // missed.
    if (t >= f.startTime) state.hasPassedTime = true;
    const bool tapped = wheel && wheel->inputState.wheelTap.CheckAndUseTapFromThisFrame();
    // With alwaysPass the hold enters by itself, but not before the start time unless there is a
    // tap.
    if (!tapped && !(state.hasPassedTime && f.alwaysPass)) return;
    // Has to come before the colour check: a wheel still spinning would be judged at an angle it
    // is about to leave.
    TrackGameplayLogic::SnapWheelIntoPlaceIfSpinning(playState, f.chart, section.firstNoteIndex);
    const Band band = GetBand(section, wheel, t);
    // The colour is judged at the centre of the band as it stands now.
    const bool wrongColour =
        TrackGameplayLogic::GetCurrentClearTypeForNote(&playState, band.centre, section.color) == NoteClearType::Failed;
    const bool shaking = wheel && wheel->IsWheelShaking() && !f.alwaysPass;
    // A tutorial note enters even on the wrong colour or a shaken wheel.
    if ((wrongColour || shaking) && !f.isTutorialNote) {
        // Only marks the failure; the caller runs FailHold later in the same frame.
        state.failed = true;
        return;
    }
    state.enteredAtTime = t;
    state.hasEntered = true;
    state.wasPerfect = true;
    state.wasLastInPerfectRangeAtTime = t;
    // Set to the start time and not to the moment of the tap, so held score counts from the start.
    // A tap at 10.05 on a hold starting at 10 loses nothing in PayHeldScore.
    state.changedPerfectStateAtTime = f.startTime;
    // The wedge is kept as an angle around the wheel, not as a screen position, so FollowHeldWedge
    // can find it again after the wheel has turned.
    state.angleAroundWheelOfColourWedge =
        wheel ? wheel->GetAngleOfClosestColourWedgeCenterForColor(
                    wheel->GetCurrentAngleAroundWheelForOffset(band.centre), section.color)
              : 0.0f;
    TrackGameplayEffects::ShakeTrack(playState, "HitNote");
    // The heavy impact of a tap.
    TrackGameplayLogic::TriggerHaptic(GameplayHapticType::Failed);
    // The difference is signed: negative for an early tap, positive for a late one.
    const NoteTimingAccuracy accuracy =
        f.alwaysPass ? NoteTimingAccuracy::Perfect : f.tuning.GetTimingAccuracy(t - f.startTime);
    f.noteState.timingAccuracy = accuracy;
    state.startNoteTimingAccuracy = accuracy;
    TrackGameplayLogic::AddScoreIfPossible(playState, f.worms.tapScore, 1, accuracy, t, section.firstNoteIndex);
    TrackGameplayEffects::PlayTimingFeedback(playState, section.firstNoteIndex, accuracy);
}

// Before the end: enter, follow, or miss the start.
void AdvanceHold(const HoldFrame& f) {
    // The order of the checks matters: an invalidated note is settled even if it was entered, and
    // an entered hold is never tested for a missed start.
    FreestyleSectionState& state = f.state;
    if (f.noteState.IsInvalidated()) {
        SettleInvalidatedHold(f);
    } else if (state.hasEntered) {
        FollowHeldWedge(f);
    } else if (state.hasPassedTime && f.t > f.startTime + f.after) {
        if (!f.alwaysPass) state.failed = true;
    } else if (f.t >= f.startTime - f.before) {
        TryToEnterHold(f);
    } else {
        // Before the window nothing counts as passed or entered, so a later pass through the
        // window starts afresh.
        state.hasPassedTime = false;
        state.hasEntered = false;
    }
}

// The end. A hold never entered cannot end well: one too short to
// fail for a missing tap first would otherwise pass untouched.
void JudgeHoldEnd(const HoldFrame& f) {
    FreestyleSectionState& state = f.state;
    const FreestyleSection& section = f.section;
    const float t = f.t;
    const float endTime = f.endTime;
    // The end opens early by the leniency, to accept a release slightly ahead of time. Invalidated
    // holds go on, so their release state is settled too, but without score.
    if (state.failed || !(state.hasEntered || f.noteState.IsInvalidated()) || !(t > endTime - f.before)) return;
    const bool scores = !f.noteState.IsInvalidated();
    if (section.endType == FreestyleSection::EndType::Release) {
        // Asks whether the wheel is free, not whether it was let go in this frame. With an end at
        // 20 and a leniency of 0.1, a wheel freed at 19.8 without failing the hold is judged in
        // the first frame after 19.9. With alwaysPass the release happens at the end itself.
        if (f.timeSinceHeld > 0.0f || (f.alwaysPass && t >= endTime)) {
            const NoteTimingAccuracy accuracy =
                f.alwaysPass ? NoteTimingAccuracy::Perfect : f.tuning.GetTimingAccuracy(t - endTime);
            state.releaseNoteTimingAccuracy = accuracy;
            state.doneWithAtTime = t;
            state.releaseState = ReleaseState::LetGoOnTime;
            if (scores) {
                TrackGameplayLogic::AddScoreIfPossible(f.playState, f.worms.releaseScore, 1, accuracy, t,
                                                       section.endNoteIndex);
                TrackGameplayEffects::PlayTimingFeedback(f.playState, section.endNoteIndex, accuracy);
            }
        } else if (t > endTime + f.after) {
            // Holding on too long ends the hold without failing it. The release accuracy stays
            // Pending, and SettleReleaseEndNote turns that into a failed end note.
            state.releaseState = ReleaseState::DidntLetGo;
            state.doneWithAtTime = t;
        }
    } else if (t > endTime) {
        // Stamped with the exact end, not the frame's time. An end at 0 would read as not done, so
        // the current time stands in for it.
        state.doneWithAtTime = endTime != 0.0f ? endTime : t;
        state.releaseState = ReleaseState::NotReleaseType;
    }
}

// Runs in the frame the failure is set, since the caller enters this path only while the hold is
// not done and this gives it a done time.
void FailHold(const HoldFrame& f) {
    FreestyleSectionState& state = f.state;
    PlayState& playState = f.playState;
    const int firstNote = f.section.firstNoteIndex;
    if (state.doneWithAtTime == 0.0f) state.doneWithAtTime = f.t;
    state.releaseState = ReleaseState::Failed;
    TrackGameplayLogic::AllowErrorToOccur(playState, firstNote);
    // A failure after entering shows the failed feedback only inside a rewind section; one without
    // entering shows it anywhere.
    if (f.chart.GetRewindSectionIndex(f.t) >= 0 || !state.hasEntered) {
        state.releaseNoteTimingAccuracy = NoteTimingAccuracy::Failed;
        TrackGameplayEffects::PlayTimingFeedback(playState, firstNote, NoteTimingAccuracy::Failed);
    }
    TrackGameplayLogic::SetClearType(f.noteState, NoteClearType::Failed, f.t);
    // A hold missed without its tap has no timing of its own.
    if (f.noteState.timingAccuracy == NoteTimingAccuracy::Pending)
        f.noteState.timingAccuracy = NoteTimingAccuracy::Failed;
}

// The caller reaches this only for holds not yet done at the start of the frame, so the particles
// appear once, in the frame the hold ends. Failed holds and those without a release spawn none.
void SpawnReleaseParticles(const HoldFrame& f) {
    if (!f.state.IsDoneWith() || !TrackGameplayLogic::GetAllowParticlesForPlayState(&f.playState)) return;
    const FreestyleSection& section = f.section;
    if (f.state.releaseState == ReleaseState::DidntLetGo)
        TrackGameplayEffects::SpawnParticleAtNote(f.playState, "holdReleaseFail", NoteColorType::Default,
                                                  section.endNoteIndex);
    else if (f.state.releaseState == ReleaseState::LetGoOnTime)
        TrackGameplayEffects::SpawnParticleAtNote(f.playState, "holdReleaseSuccess",
                                                  Note::ColorIndexToNoteColorType(section.color), section.endNoteIndex);
}

// The end note of a release is settled here, not by its own rule.
void SettleReleaseEndNote(const HoldFrame& f) {
    const FreestyleSectionState& state = f.state;
    // Relies on the order of the enum: a state that means settled has to be declared after
    // Waiting.
    if (f.section.endType != FreestyleSection::EndType::Release || !(state.releaseState > ReleaseState::Waiting))
        return;
    NoteState* endState = StateOfNote(f.playState, f.section.endNoteIndex);
    // Called each frame even after the end, so a note already done is left alone. The end note can
    // also be the hold's own note, which is cleared elsewhere.
    if (endState && endState != &f.noteState && !endState->IsDoneWith()) {
        TrackGameplayLogic::SetClearType(*endState, NoteClearType::Cleared, f.t);
        // Its judgement is the release's; a release not made on time is missed.
        endState->timingAccuracy = state.releaseNoteTimingAccuracy != NoteTimingAccuracy::Pending
                                       ? state.releaseNoteTimingAccuracy
                                       : NoteTimingAccuracy::Failed;
    }
}

// Points for the time held, paid out as they are earned; also once done,
// for the rest of a hold that ended well.
void PayHeldScore(const HoldFrame& f) {
    FreestyleSectionState& state = f.state;
    const GameplayVariables::Worms& worms = f.worms;
    const float endTime = f.endTime;
    float fill = 0.0f;
    if (!state.failed && state.hasEntered && !f.noteState.IsInvalidated() && state.changedPerfectStateAtTime > 0.0f) {
        // Once the hold has ended well, time counts to the full end: a release at 19.95 on a hold
        // ending at 20 is still paid up to 20.
        const float upTo =
            std::min(state.IsDoneWith() ? (state.failed ? state.doneWithAtTime : endTime) : f.t, endTime);
        const float held = upTo - state.changedPerfectStateAtTime;
        const FreestyleScoreRamp ramp = FreestyleScoreRamp::For(endTime - f.startTime, worms.scorePerSecond,
                                                                worms.reachMaxScoreRateAtTime, worms.curveStartTime);
        // This is the total owed since the start, not this frame's share, so fractions carry over
        // at any frame rate. With 7 owed and 5 given, the loop pays 2.
        const int earned = FloorToInt(ramp.Earned(held));
        fill = ramp.Fill(held);
        while (state.totalScoreGivenSinceChangedPerfectState < earned) {
            ++state.totalScoreGivenSinceChangedPerfectState;
            ++state.totalScoreGiven;
            TrackGameplayLogic::AddScoreIfPossible(f.playState, 1, 0, NoteTimingAccuracy::Valid, f.t,
                                                   f.section.firstNoteIndex);
            // One bounce on the grabbed wedge for each point paid.
            if (f.wheel) f.wheel->AddBounceBack(state.angleAroundWheelOfColourWedge, f.t, 0.75f);
        }
    }
    // For a failed or unentered hold the fill is 0, so the visual fades out instead of jumping.
    state.fullScoreVisualAmount = MathUtils::Lerp(fill, state.fullScoreVisualAmount, f.easeKeep);
}

} // namespace

bool TrackGameplaySections::UpdateFreestyleSection(PlayState& playState, const PlayableTrackData& chart,
                                                   const FreestyleSection& section, bool isTutorialNote,
                                                   NoteState& noteState, FreestyleSectionState& state,
                                                   const SectionFrame& frame) {
    const GameplayVariables& tuning = frame.tuning;
    Wheel* wheel = frame.wheel;
    const float dt = Time::deltaTime();
    // The same frame time every frame asks the same power: kept per argument.
    static PowMemo easeKeepOfFrame;
    // Scales the easing to the frame time: 0.8 is kept at 60 frames per second and 0.8 squared,
    // 0.64, at 30, so the motion takes the same time at both.
    const float easeKeep = easeKeepOfFrame(0.8f, dt * 60.0f);
    const HoldFrame f{
        .playState = playState,
        .chart = chart,
        .section = section,
        .isTutorialNote = isTutorialNote,
        .noteState = noteState,
        .state = state,
        .tuning = tuning,
        .worms = tuning.worms,
        .before = tuning.goodNoteLeniency.before,
        .after = tuning.goodNoteLeniency.after,
        .wheel = wheel,
        .t = playState.currentTrackTime,
        .dt = dt,
        .alwaysPass = playState.thisFrame.alwaysPassNotes,
        .startTime = section.Time(),
        .endTime = section.EndTime(),
        .easeKeep = easeKeep,
        .timeSinceHeld = wheel ? wheel->wheelState.timeSinceHeld() : std::numeric_limits<float>::infinity(),
    };

    // The order is needed: following may set the failure, the end is judged only without one,
    // FailHold sets the release state, and the particles read it.
    if (!state.IsDoneWith()) {
        AdvanceHold(f);
        JudgeHoldEnd(f);
        if (state.failed) FailHold(f);
        SpawnReleaseParticles(f);
    }
    // These two also run once the hold is done, as the end note may still need settling and the
    // fill still eases. Paying comes after the judging so that the last frame pays the rest.
    SettleReleaseEndNote(f);
    PayHeldScore(f);

    // Flags are only raised here, never lowered, and a colour other than 0 or 1 raises none.
    if (state.hasEntered && !state.failed && !state.IsDoneWith()) {
        if (section.color == 1) playState.activeStates.redFreestyle = true;
        else if (section.color == 0) playState.activeStates.blueFreestyle = true;
    }
    // Failed and invalidated notes already have their clear type by now, so this mostly clears
    // holds that ended well.
    if (state.IsDoneWith() && !noteState.IsDoneWith())
        TrackGameplayLogic::SetClearType(noteState, state.failed ? NoteClearType::Failed : NoteClearType::Cleared, f.t);
    return state.IsDoneWith();
}

} // namespace vurn
