// Checkpoints (shake the wheel in the bonus stretch to win back health) and
// tutorial starts (perform one wheel gesture while the window is open).

#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "judging/TrackGameplayEffects.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/TrackGameplaySections.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"

namespace vurn {

namespace {

// The gesture a tutorial start asks for, by its note's raw size byte.
enum class TutorialGesture : int { HoldWheel = 0, TurnLeft = 1, TurnRight = 2 };

} // namespace

// Moves the note from Pending through PassedTime to Cleared and returns true once it is done. The
// stages are separate ifs, so one call can open the bonus and also count that frame's shaking.
bool TrackGameplaySections::UpdateCheckpointSection(PlayState& playState, const PlayableTrackData& chart,
                                                    const CheckpointSection& section, int noteIndex, int sectionIndex,
                                                    bool /*isTutorialNote*/, NoteState& noteState,
                                                    CheckpointSectionState& state) {
    const float t = playState.currentTrackTime;
    const float length = section.bonusEndTime - section.bonusTime;

    // Starting from checkpoint 2 invalidates sections 0 and 1, while section 2 plays as usual.
    if (sectionIndex < playState.startedFromCheckpoint) {
        TrackGameplayLogic::SetClearType(noteState, NoteClearType::Invalidated, t);
        return true;
    }
    if (noteState.clearType == NoteClearType::Pending) {
        // Written as a negation so that a NaN length is caught along with zero and negative ones.
        // Such a section clears at once, without waiting for its time.
        if (!(length > 0.0f)) {
            state.percentThroughCheckpoint = 1.0f;
            TrackGameplayLogic::SetClearType(noteState, NoteClearType::Cleared, t);
        } else if (t >= section.bonusTime) {
            // Health is captured once, on entry. It is the fixed base for the target below, so the
            // bonus does not compound from frame to frame.
            noteState.clearType = NoteClearType::PassedTime;
            state.startingHealth = playState.health();
        }
    }
    if (noteState.clearType == NoteClearType::PassedTime) {
        const GameplayVariables::Checkpoints& tuning = GameplayVariables::Current().checkpoints;
        const Wheel* wheel = playState.wheel.Get();
        const float dt = Time::deltaTime();
        const bool shaking = wheel && wheel->IsWheelShaking();
        // Read from the strength before this frame's gain, so the resistance follows how far the
        // bonus has already come.
        const float pushback = tuning.pushbackStrengthCurve.Evaluate(state.bonusStrength);
        // Steady shaking at intensity 1 would fill the bonus in buildupDuration seconds if nothing
        // pushed back. With a duration of 2 and a frame of 0.5 s the gain is 0.25. A duration of
        // zero gives no gain instead of a division by zero.
        const float gain =
            shaking && tuning.buildupDuration > 0.0f ? wheel->WheelShakeIntensity() * dt / tuning.buildupDuration : 0.0f;
        if (shaking) state.timeSpentShaking += dt;
        const float strengthBefore = state.bonusStrength;
        // The strength only ever builds up: the pushback slows it, never undoes it.
        state.bonusStrength =
            MathUtils::Clamp01(state.bonusStrength + std::max(gain - tuning.pushbackStrength * pushback * dt, 0.0f));

        const int maxHealth = playState.MaxHealth();
        const int current = playState.health();
        // The bonus fills a share of the health missing at the start. With 40 of 100 and a
        // strength of 0.5, the target is 40 + 30 = 70; a player now at 55 gets 15.
        const int target = state.startingHealth +
                           static_cast<int>(std::lround(state.bonusStrength *
                                                        static_cast<float>(std::max(maxHealth - state.startingHealth, 0))));
        // Health regained meanwhile is kept: a bonus never takes health away.
        if (target > current)
            playState.ChangeHealth(target - current, t, chart.GetNote(noteIndex).time, TutorialMechanic::Checkpoint);

        // The looping shake is renewed each frame below full strength. The closing shake plays
        // only in the frame that crosses to 1, which strengthBefore detects.
        if (state.bonusStrength < 1.0f)
            TrackGameplayEffects::ShakeTrackLooping(playState, "BonusBuildup", state.bonusStrength);
        else if (strengthBefore < 1.0f)
            TrackGameplayEffects::ShakeTrack(playState, "BonusComplete");

        state.percentThroughCheckpoint = length > 0.0f ? std::max(t - section.bonusTime, 0.0f) / length : 1.0f;
        // The end clears the note at whatever strength was reached; too little shaking costs only
        // the missing health.
        if (t >= section.bonusEndTime) {
            state.percentThroughCheckpoint = 1.0f;
            TrackGameplayLogic::SetClearType(noteState, NoteClearType::Cleared, t);
        }
    }
    return noteState.IsDoneWith();
}

// Adds up the requested gesture while the window is open, then judges it once, in the first frame
// past the end. Later calls return at the first line.
bool TrackGameplaySections::UpdateTutorialStartSection(PlayState& playState, const PlayableTrackData& chart,
                                                       const TutorialStartSection& section, bool /*isTutorialNote*/,
                                                       NoteState& noteState, TutorialStartSectionState& state) {
    if (state.IsDoneWith()) return true;
    const GameplayVariables::TutorialNote& tuning = GameplayVariables::Current().tutorialNotes;
    const Wheel* wheel = playState.wheel.Get();
    const float t = playState.currentTrackTime;
    // A size byte above 2 matches no case in either switch, so nothing is measured and the failed
    // flag is left as it was.
    const auto gesture = static_cast<TutorialGesture>(chart.GetNote(section.noteIndex).unfilteredSize());

    // There is no upper bound here: the frame that passes the end still adds its movement before
    // it is judged below.
    if (t > section.startsAtTime && wheel) {
        // A positive change counts as left and a negative one as right. Turning back takes nothing
        // off: changes of 10, -4 and 5 give 15 to the left.
        const float delta = wheel->wheelState.angleChange();
        switch (gesture) {
            case TutorialGesture::TurnLeft: state.amountMovedLeft += std::max(delta, 0.0f); break;
            case TutorialGesture::TurnRight: state.amountMovedRight += std::max(-delta, 0.0f); break;
            case TutorialGesture::HoldWheel:
                if (wheel->IsBeingHeld()) state.holdDuration += Time::deltaTime();
                break;
        }
    }
    if (t > section.endsAtTime) {
        state.doneWithAtTime = t;
        // The requirement grows with the window up to a cap. For a 4 s window, a percentage of 0.5
        // and a cap of 1.5 s, min(2, 1.5) asks for 1.5 s.
        const float requiredHold = std::min(tuning.minRequiredHoldPercentage * (section.endsAtTime - section.startsAtTime),
                                            tuning.maxRequiredHoldDuration);
        switch (gesture) {
            // The comparisons are strict, so reaching exactly the required amount passes.
            case TutorialGesture::TurnLeft: state.failed = state.amountMovedLeft < tuning.requiredMoveLeftAmount; break;
            case TutorialGesture::TurnRight:
                state.failed = state.amountMovedRight < tuning.requiredMoveRightAmount;
                break;
            case TutorialGesture::HoldWheel: state.failed = state.holdDuration < requiredHold; break;
        }
        // An invalidated note still records the failure in the section state but raises no error
        // and keeps its accuracy.
        if (state.failed && !noteState.IsInvalidated()) {
            TrackGameplayLogic::AllowErrorToOccur(playState, section.noteIndex);
            noteState.timingAccuracy = NoteTimingAccuracy::Failed;
        }
    }
    return state.IsDoneWith();
}

} // namespace vurn
