// AIWheelInputMethod: the computer player's steering, holds, scratches, spins and taps each frame.
#include "judging/input/AIWheelInputMethod.h"

#include <cmath>
#include <optional>
#include <string>

#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "play/PlayStateNoteFilter.h"
#include "play/Track.h"

namespace vurn {

namespace {

const NoteState kNoNoteState{};

// A fresh state outside the records.
const NoteState& NoteStateAt(const std::vector<NoteState>& states, int noteIndex) {
    if (noteIndex < 0 || noteIndex >= static_cast<int>(states.size())) return kNoNoteState;
    return states[static_cast<std::size_t>(noteIndex)];
}

// Per second: the share of the error the approach push closes; two push
// windows' worth leaves under a fiftieth of a turn by the note.
constexpr float kClosingRate = 8.0f;

bool IsFriction(float factor) { return factor > 0.0f && factor < 1.0f; }

} // namespace

void AIWheelInputMethod::ReportBadFriction(const char* what, float factor) {
    if (m_reportedBadFriction) return;
    m_reportedBadFriction = true;
    engine::Log::Error(std::string("The computer player's ") + what + " friction " + std::to_string(factor) +
                       " is not between 0 and 1; the wheel's wheelFriction is expected below 0.01");
}

WheelInputState AIWheelInputMethod::CalculateWheelInputState(PlayState& playState, Wheel& wheel) {
    WheelInputState result;
    const PlayableTrackData* chart = playState.trackData();
    if (!chart) return result;

    const Track* track = Track::Instance();
    const float now = track ? track->currentAudioTrackTime : playState.currentTrackTime;
    const float f = wheel.wheelFriction * wheel.controllerFrictionScale;
    float a = wheel.controllerSensitivity;
    const float ca = wheel.colorAngle();
    const float cycle = 2.0f * ca;
    const int noteCount = chart->NoteCount();
    const PlayableNoteData& noteData = chart->NoteData();
    const std::vector<NoteState>& noteStates = playState.noteStates();
    Wheel::WheelState& wheelState = wheel.wheelState;

    // A friction factor outside (0, 1) has no damped motion: the logarithm
    // would make the cursor run away or stand at infinity.
    if (!IsFriction(f)) {
        ReportBadFriction("cursor", f);
        cursorRotationSpeed = 0.0f;
        return result;
    }

    // The latest tap and drum notes of the last second.
    const int last = chart->GetLastNoteIndexBeforeTime(now);
    int tapNote = -1;
    int drumNote = -1;
    for (int i = last; i >= 0 && (tapNote < 0 || drumNote < 0); --i) {
        const Note note = noteData.GetNote(i);
        if (now - note.time > 1.0f) break;
        if (tapNote < 0 && note.IsColoredNoteToHit()) tapNote = i;
        if (drumNote < 0 && note.IsDrumHit()) drumNote = i;
    }

    // The target: the next coloured note, past any spin in between (the
    // wheel is snapped onto it once the spin ends), or the one before it while
    // that is still to be played.
    float push = 0.0f;
    // The acceleration of the approach push; a scratch pushes with a.
    float approach = 0.0f;
    // The chart's coloured-note search, asking the play's records directly.
    const PlayStateNoteFilter counts(&playState, noteData);
    auto nextColored = [&](int from, int direction, bool stopAtSpin) {
        return noteData.NextNoteWithColor(from, direction, -1, stopAtSpin, counts);
    };
    const int next = nextColored(last, 1, false);
    if (next >= 0 && next < noteCount) {
        const int prev = nextColored(next, -1, true);
        const int target = prev >= 0 && !NoteStateAt(noteStates, prev).IsDoneWith() ? prev : next;
        float targetTime = noteData.GetNote(target).time;
        float wedgeOffset = 0.0f;
        float noteAngle = 0.0f;
        float desired = wheel.GetDesiredWheelAngleForNote(chart, &playState, target, wedgeOffset, noteAngle);

        // A running hold: follow its column range and hold on.
        const int hold = chart->GetLastFreestyleSectionIndexForTime(now);
        const auto& holds = noteData.freestyleSections();
        if (hold >= 0 && hold < static_cast<int>(holds.size()) && now >= holds[static_cast<std::size_t>(hold)].Time() &&
            now < holds[static_cast<std::size_t>(hold)].EndTime()) {
            const FreestyleSection& section = holds[static_cast<std::size_t>(hold)];
            targetTime = now + 0.05f;
            noteAngle = section.GetMinMaxColumnForTime(now + 0.05f, false).center * wheel.columnOffsetAngle();
            wedgeOffset = (static_cast<float>(section.color) + 0.5f) * ca;
            desired = noteAngle - wedgeOffset;
            result.holdingWheel = true;
            const auto& holdStates = playState.freestyleSectionState();
            const bool entered = hold < static_cast<int>(holdStates.size()) &&
                                 holdStates[static_cast<std::size_t>(hold)].hasEntered;
            if (!entered) result.tappedWheel = true;
        }

        // Fast enough to cover the turn from the note before at twice the average speed needed.
        // Aiming at next, the note before it is prev, found above with the same question.
        const int before = target == next ? prev : nextColored(target, -1, true);
        if (before >= 0) {
            const float gap = targetTime - noteData.GetNote(before).time;
            if (gap > 0.0f) {
                const float beforeDesired = wheel.GetDesiredWheelAngleForNote(chart, &playState, before);
                const float needed = std::fabs(MathUtils::DeltaRepeat(beforeDesired, desired, cycle)) / gap;
                const float terminal = MathUtils::GetTerminalVelocity(f, std::fabs(a));
                if (terminal > 0.0f && 2.0f * needed > terminal) a *= 2.0f * needed / terminal;
            }
        }

        approach = a;

        // Within a second, the hand goes onto the wedge position closest to the note.
        const float r = MathUtils::DeltaRepeat(wedgeOffset + wheel.currentAngle(), 0.0f, cycle);
        const float lead = targetTime - now;
        const bool near = lead < 1.0f;
        if (near) {
            float best = r;
            for (float candidate : {r - cycle, r + cycle})
                if (std::fabs(candidate - noteAngle) < std::fabs(best - noteAngle)) best = candidate;
            wheelState.cpuDesiredDragAngle = best;
        }

        // The error, without the whole cycles the wheel has passed the target by.
        float diff = MathUtils::DeltaRepeat(wheel.currentAngle(),
                                            MathUtils::DeltaRepeat(desired, 0.0f, 360.0f) + currentWheelBase, 360.0f);
        if (std::fabs(diff) > 0.6f * cycle) {
            const float n = MathUtils::RoundedNearest(diff, cycle);
            currentWheelBase += n;
            diff -= n;
        }
        if (std::fabs(diff) > 0.5f * cycle && near) wheelState.cpuDesiredDragAngle += MathUtils::RoundedNearest(diff, cycle);

        // Wants to grab within 0.75 s; pushes within 0.5 s.
        if (lead < 0.75f && std::fabs(diff) > 0.5f) wheelState.cpuLastWantedToGrabAtTime = Time::time();
        if (lead < 0.5f) {
            push = MathUtils::ClampMagnitude(diff / (3.0f * wheel.wedgeAngle()), 1.0f);
            wheelState.cpuLastMovedAtTime = Time::time();
            // The push is proportional to the error, so a small turn got too
            // little of it to be made in time and the note was missed (the
            // computer's play passes by rule, a player's does not): the push
            // must close the error at kClosingRate at least.
            const float closing = kClosingRate * 3.0f * wheel.wedgeAngle() * -std::log(f);
            if (std::fabs(a) < closing) approach = std::copysign(closing, a);
        }

        // Coasting would already carry the cursor past the target.
        float unused = 0.0f;
        const float coast =
            MathUtils::GetPositionOffsetForTime(m_coastStep(0.1f, f), 0.1f, 0.0f, cursorRotationSpeed, unused);
        if (std::fabs(coast) > std::fabs(diff) && MathUtils::Sign(coast) == MathUtils::Sign(a * push)) push = 0.0f;
    }

    // A scratch: the push flips every 0.1 s.
    // last is the note before now, so the section lookups by time start from it.
    const int scratch = chart->GetScratchSectionIndexForNote(last);
    const auto& scratches = noteData.scratchSections();
    if (scratch >= 0 && scratch < static_cast<int>(scratches.size()) &&
        now < scratches[static_cast<std::size_t>(scratch)].endsAtTime) {
        const float end = scratches[static_cast<std::size_t>(scratch)].endsAtTime;
        const float s = MathUtils::Repeat((now - end) * 5.0f, 1.0f) < 0.5f ? 1.0f : -1.0f;
        push = a * 50.0f * s;
        approach = a;
    }

    // Taps until the notes are hit.
    if (drumNote >= 0 && NoteStateAt(noteStates, drumNote).clearType < NoteClearType::ClearedInitialHit)
        result.tappedDrum = true;
    if (tapNote >= 0 && !NoteStateAt(noteStates, tapNote).IsDoneWith()) result.tappedWheel = true;
    // A beat with a length is held from its hit (judged in the frame of the
    // hit too) to its end, also when the computer's play has passed it early
    // by rule: a release before the end counts as early for a player.
    const int heldBeat = chart->GetDrumContainingTime(now, last);
    if (heldBeat >= 0 && NoteStateAt(noteStates, heldBeat).clearType <= NoteClearType::Cleared)
        result.holdingDrum = true;

    // The damped motion.
    const float dt = Time::deltaTime();
    float delta =
        MathUtils::GetPositionOffsetForTime(m_frameStep(dt, f), dt, approach * push, cursorRotationSpeed,
                                            cursorRotationSpeed);

    // The first half of a spin runs at the spin's terminal speed.
    const float spinFriction = wheel.spinningFrictionScale * wheel.wheelFriction;
    const int spinIndex = chart->GetSpinSectionIndexForNote(last);
    const auto& spins = noteData.spinnerSections();
    // From the middle of the section on nothing is done whatever the play's
    // records say, so they are gathered only before it.
    const bool beforeMiddle = spinIndex >= 0 && spinIndex < static_cast<int>(spins.size()) &&
                              !(now >= (spins[static_cast<std::size_t>(spinIndex)].startsAtTime +
                                        spins[static_cast<std::size_t>(spinIndex)].endsAtTime) *
                                           0.5f);
    if (const auto spin = beforeMiddle ? PlayStateHelpers::GetRenderableSpinSectionAndState(&playState, spinIndex, chart)
                                       : std::nullopt) {
        if (now >= (spin->spinSection.startsAtTime + spin->spinSection.endsAtTime) * 0.5f) {
            // The second half is the wheel's own.
        } else if (!IsFriction(spinFriction)) {
            ReportBadFriction("spin", spinFriction);
        } else {
            const GameplayVariables* variables = GameplayVariables::Instance();
            const float acceleration =
                variables ? variables->spins.spinAcceleration : GameplayVariables::Spins::defaultSettings().spinAcceleration;
            const float speed = MathUtils::GetTerminalVelocity(
                spinFriction, acceleration * static_cast<float>(spin->note.SpinDirection()) * 1.5f);
            cursorRotationSpeed = speed;
            delta = speed * Time::deltaTime();
        }
    }

    result.cursorAngleDelta = delta;
    result.cursorIsEngaged = std::fabs(delta) > 0.0001f;
    return result;
}

} // namespace vurn
