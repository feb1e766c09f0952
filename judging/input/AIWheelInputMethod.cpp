// AIWheelInputMethod: the computer player's steering, holds, scratches, spins and taps each frame.
#include "judging/input/AIWheelInputMethod.h"

#include <algorithm>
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

// Degrees per second: the terminal speed of the computer's scratch rub.
constexpr float kScratchRubSpeed = 2400.0f;

bool IsFriction(float factor) { return factor > 0.0f && factor < 1.0f; }

} // namespace

void AIWheelInputMethod::ReportBadFriction(const char* what, float factor) {
    if (m_reportedBadFriction) return;
    m_reportedBadFriction = true;
    engine::Log::Error(std::string("The computer player's ") + what + " friction " + std::to_string(factor) +
                       " is not between 0 and 1; the wheel's wheelFriction is expected below 0.01");
}

// The frame's working values, shared by the steps of CalculateWheelInputState.
struct AIWheelInputMethod::Frame {
    PlayState& playState;
    Wheel& wheel;
    const PlayableTrackData& chart;
    const PlayableNoteData& noteData;
    const std::vector<NoteState>& noteStates;
    WheelInputState& result;
    float now = 0.0f;
    // The cursor's friction factor.
    float friction = 0.0f;
    // The cursor's acceleration: raised for a turn that must be made fast.
    float a = 0.0f;
    float ca = 0.0f;
    float cycle = 0.0f;
    // The chart's last note at or before now.
    int last = -1;
    // The latest tap and drum notes of the last second.
    int tapNote = -1;
    int drumNote = -1;
    float push = 0.0f;
    // The acceleration of the approach push; a scratch pushes with a.
    float approach = 0.0f;
};

// The note aimed at, and where its colour's wedge must go.
struct AIWheelInputMethod::Target {
    int note = -1;
    float time = 0.0f;
    float wedgeOffset = 0.0f;
    float noteAngle = 0.0f;
    float desired = 0.0f;
};

WheelInputState AIWheelInputMethod::CalculateWheelInputState(PlayState& playState, Wheel& wheel) {
    WheelInputState result;
    const PlayableTrackData* chart = playState.trackData();
    if (!chart) return result;

    // While the wheel polls, it has looked up the scene's track and the frame's last note already.
    const Wheel::PollLookups& polled = wheel.pollLookups();
    const Track* track = polled.polling ? polled.sceneTrack : Track::Instance();
    Frame f{
        .playState = playState,
        .wheel = wheel,
        .chart = *chart,
        .noteData = chart->NoteData(),
        .noteStates = playState.noteStates(),
        .result = result,
        .now = track ? track->currentAudioTrackTime : playState.currentTrackTime,
        .friction = wheel.wheelFriction * wheel.controllerFrictionScale,
        .a = wheel.controllerSensitivity,
        .ca = wheel.colorAngle(),
        .cycle = 2.0f * wheel.colorAngle(),
    };

    // A friction factor outside (0, 1) has no damped motion: the logarithm
    // would make the cursor run away or stand at infinity.
    if (!IsFriction(f.friction)) {
        ReportBadFriction("cursor", f.friction);
        cursorRotationSpeed = 0.0f;
        return result;
    }

    f.last = polled.polling && polled.chart == chart && polled.audioTime == f.now
                 ? polled.lastNote
                 : chart->GetLastNoteIndexBeforeTime(f.now);
    FindRecentHits(f);
    SteerTowardsNextNote(f);
    ScratchBackAndForth(f);
    TapAndHoldBeats(f);
    const float delta = MoveCursor(f);
    result.cursorAngleDelta = delta;
    result.cursorIsEngaged = std::fabs(delta) > 0.0001f;
    return result;
}

void AIWheelInputMethod::FindRecentHits(Frame& f) {
    const std::shared_ptr<const PlayableNoteData>& shared = f.chart.SharedNoteData();
    if (!shared || !shared->TimesAreSorted()) {
        for (int i = f.last; i >= 0 && (f.tapNote < 0 || f.drumNote < 0); --i) {
            const Note note = f.noteData.GetNote(i);
            if (f.now - note.time > 1.0f) break;
            if (f.tapNote < 0 && note.IsColoredNoteToHit()) f.tapNote = i;
            if (f.drumNote < 0 && note.IsDrumHit()) f.drumNote = i;
        }
        return;
    }
    // In time order a note is of the last second exactly when the newest of
    // its kind is; notes two seconds old never are.
    RecentHits& r = m_recent;
    if (r.notes != shared.get() || r.alive.expired() || f.last < r.last || f.now < r.now)
        r = {shared.get(), shared, f.now, std::max(f.noteData.GetLastNoteIndexBeforeTime(f.now - 2.0f), -1), -1, -1};
    for (int i = r.last + 1; i <= f.last; ++i) {
        const Note note = f.noteData.GetNote(i);
        if (note.IsColoredNoteToHit()) r.tap = i;
        if (note.IsDrumHit()) r.drum = i;
    }
    r.last = std::max(r.last, f.last);
    r.now = f.now;
    auto ofLastSecond = [&](int i) { return i >= 0 && !(f.now - f.noteData.GetNote(i).time > 1.0f) ? i : -1; };
    f.tapNote = ofLastSecond(r.tap);
    f.drumNote = ofLastSecond(r.drum);
}

void AIWheelInputMethod::SteerTowardsNextNote(Frame& f) {
    // The target: the next coloured note, past any spin in between (the
    // wheel is snapped onto it once the spin ends), or the one before it while
    // that is still to be played.
    // The chart's coloured-note search, asking the play's records directly.
    const PlayStateNoteFilter counts(&f.playState, f.noteData);
    auto nextColored = [&](int from, int direction, bool stopAtSpin) {
        return f.noteData.NextNoteWithColor(from, direction, -1, stopAtSpin, counts);
    };
    const int next = nextColored(f.last, 1, false);
    if (next < 0 || next >= f.chart.NoteCount()) return;
    const int prev = nextColored(next, -1, true);
    Target target;
    target.note = prev >= 0 && !NoteStateAt(f.noteStates, prev).IsDoneWith() ? prev : next;
    target.time = f.noteData.GetNote(target.note).time;
    target.desired =
        f.wheel.GetDesiredWheelAngleForNote(&f.chart, &f.playState, target.note, target.wedgeOffset, target.noteAngle);
    FollowRunningHold(f, target);

    // Aiming at next, the note before it is prev, found above with the same question.
    SpeedUpForGap(f, target, target.note == next ? prev : nextColored(target.note, -1, true));
    f.approach = f.a;
    const float diff = PlaceHand(f, target);
    Push(f, target, diff);
}

void AIWheelInputMethod::FollowRunningHold(Frame& f, Target& target) {
    // A running hold: follow its column range and hold on.
    const float now = f.now;
    const int hold = f.wheel.LastHoldIndexAt(f.chart, now);
    const auto& holds = f.noteData.freestyleSections();
    if (!(hold >= 0 && hold < static_cast<int>(holds.size()) && now >= holds[static_cast<std::size_t>(hold)].Time() &&
          now < holds[static_cast<std::size_t>(hold)].EndTime()))
        return;
    const FreestyleSection& section = holds[static_cast<std::size_t>(hold)];
    target.time = now + 0.05f;
    target.noteAngle = section.GetMinMaxColumnForTime(now + 0.05f, false).center * f.wheel.columnOffsetAngle();
    target.wedgeOffset = (static_cast<float>(section.color) + 0.5f) * f.ca;
    target.desired = target.noteAngle - target.wedgeOffset;
    f.result.holdingWheel = true;
    const auto& holdStates = f.playState.freestyleSectionState();
    const bool entered =
        hold < static_cast<int>(holdStates.size()) && holdStates[static_cast<std::size_t>(hold)].hasEntered;
    if (!entered) f.result.tappedWheel = true;
}

void AIWheelInputMethod::SpeedUpForGap(Frame& f, const Target& target, int before) {
    // Fast enough to cover the turn from the note before at twice the average speed needed.
    if (before < 0) return;
    const float gap = target.time - f.noteData.GetNote(before).time;
    if (!(gap > 0.0f)) return;
    const float beforeDesired = f.wheel.GetDesiredWheelAngleForNote(&f.chart, &f.playState, before);
    const float needed = std::fabs(MathUtils::DeltaRepeat(beforeDesired, target.desired, f.cycle)) / gap;
    // MathUtils::GetTerminalVelocity, with the friction's logarithm kept.
    const float terminal = -1.0f / m_logFriction(f.friction, 0.0f) * std::fabs(f.a);
    if (terminal > 0.0f && 2.0f * needed > terminal) f.a *= 2.0f * needed / terminal;
}

float AIWheelInputMethod::PlaceHand(Frame& f, const Target& target) {
    Wheel& wheel = f.wheel;
    Wheel::WheelState& wheelState = wheel.wheelState;
    const float cycle = f.cycle;
    // Within a second, the hand goes onto the wedge position closest to the note.
    const float r = MathUtils::DeltaRepeat(target.wedgeOffset + wheel.currentAngle(), 0.0f, cycle);
    const bool near = target.time - f.now < 1.0f;
    if (near) {
        float best = r;
        for (float candidate : {r - cycle, r + cycle})
            if (std::fabs(candidate - target.noteAngle) < std::fabs(best - target.noteAngle)) best = candidate;
        wheelState.cpuDesiredDragAngle = best;
    }

    // The error, without the whole cycles the wheel has passed the target by.
    float diff = MathUtils::DeltaRepeat(wheel.currentAngle(),
                                        MathUtils::DeltaRepeat(target.desired, 0.0f, 360.0f) + currentWheelBase, 360.0f);
    if (std::fabs(diff) > 0.6f * cycle) {
        const float n = MathUtils::RoundedNearest(diff, cycle);
        currentWheelBase += n;
        diff -= n;
    }
    if (std::fabs(diff) > 0.5f * cycle && near) wheelState.cpuDesiredDragAngle += MathUtils::RoundedNearest(diff, cycle);
    return diff;
}

void AIWheelInputMethod::Push(Frame& f, const Target& target, float diff) {
    Wheel::WheelState& wheelState = f.wheel.wheelState;
    const float lead = target.time - f.now;
    // Wants to grab within 0.75 s; pushes within 0.5 s.
    if (lead < 0.75f && std::fabs(diff) > 0.5f) wheelState.cpuLastWantedToGrabAtTime = Time::time();
    if (lead < 0.5f) {
        f.push = MathUtils::ClampMagnitude(diff / (3.0f * f.wheel.wedgeAngle()), 1.0f);
        wheelState.cpuLastMovedAtTime = Time::time();
        // The push is proportional to the error, so a small turn got too
        // little of it to be made in time and the note was missed (the
        // computer's play passes by rule, a player's does not): the push
        // must close the error at kClosingRate at least.
        const float closing = kClosingRate * 3.0f * f.wheel.wedgeAngle() * -m_logFriction(f.friction, 0.0f);
        if (std::fabs(f.a) < closing) f.approach = std::copysign(closing, f.a);
    }

    // Coasting would already carry the cursor past the target.
    float unused = 0.0f;
    const float coast =
        MathUtils::GetPositionOffsetForTime(m_coastStep(0.1f, f.friction), 0.1f, 0.0f, cursorRotationSpeed, unused);
    if (std::fabs(coast) > std::fabs(diff) && MathUtils::Sign(coast) == MathUtils::Sign(f.a * f.push)) f.push = 0.0f;
}

void AIWheelInputMethod::ScratchBackAndForth(Frame& f) {
    // A scratch: the push flips every 0.1 s.
    // last is the note before now, so the section lookups by time start from it.
    const int scratch = f.chart.GetScratchSectionIndexForNote(f.last);
    const auto& scratches = f.noteData.scratchSections();
    if (scratch >= 0 && scratch < static_cast<int>(scratches.size()) &&
        f.now < scratches[static_cast<std::size_t>(scratch)].endsAtTime) {
        const float end = scratches[static_cast<std::size_t>(scratch)].endsAtTime;
        const float s = MathUtils::Repeat((f.now - end) * 5.0f, 1.0f) < 0.5f ? 1.0f : -1.0f;
        f.push = f.a * 50.0f * s;
        // That push alone turns the cursor a few degrees a second, far too slow to fill a scratch's heat
        // as a player's rub must, so a recorded play would fail the zone when played back: raised, as the
        // gap speed-up raises a turn, to a rub's terminal speed.
        const float terminal = -1.0f / m_logFriction(f.friction, 0.0f) * std::fabs(f.a * f.push);
        f.approach = terminal > 0.0f && terminal < kScratchRubSpeed ? f.a * (kScratchRubSpeed / terminal) : f.a;
    }
}

void AIWheelInputMethod::TapAndHoldBeats(Frame& f) {
    // Taps until the notes are hit.
    if (f.drumNote >= 0 && NoteStateAt(f.noteStates, f.drumNote).clearType < NoteClearType::ClearedInitialHit)
        f.result.tappedDrum = true;
    if (f.tapNote >= 0 && !NoteStateAt(f.noteStates, f.tapNote).IsDoneWith()) f.result.tappedWheel = true;
    // A beat with a length is held from its hit (judged in the frame of the
    // hit too) to its end, also when the computer's play has passed it early
    // by rule: a release before the end counts as early for a player.
    const int heldBeat = f.chart.GetDrumContainingTime(f.now, f.last);
    if (heldBeat >= 0 && NoteStateAt(f.noteStates, heldBeat).clearType <= NoteClearType::Cleared)
        f.result.holdingDrum = true;
}

float AIWheelInputMethod::MoveCursor(Frame& f) {
    // The damped motion.
    const float dt = Time::deltaTime();
    float delta = MathUtils::GetPositionOffsetForTime(m_frameStep(dt, f.friction), dt, f.approach * f.push,
                                                      cursorRotationSpeed, cursorRotationSpeed);

    // The first half of a spin runs at the spin's terminal speed.
    const float spinFriction = f.wheel.spinningFrictionScale * f.wheel.wheelFriction;
    const int spinIndex = f.chart.GetSpinSectionIndexForNote(f.last);
    const auto& spins = f.noteData.spinnerSections();
    // From the middle of the section on nothing is done whatever the play's
    // records say, so they are gathered only before it.
    const bool beforeMiddle = spinIndex >= 0 && spinIndex < static_cast<int>(spins.size()) &&
                              !(f.now >= (spins[static_cast<std::size_t>(spinIndex)].startsAtTime +
                                          spins[static_cast<std::size_t>(spinIndex)].endsAtTime) *
                                             0.5f);
    const auto spin = beforeMiddle ? PlayStateHelpers::GetRenderableSpinSectionAndState(&f.playState, spinIndex, &f.chart)
                                   : std::nullopt;
    if (!spin) return delta;
    if (f.now >= (spin->spinSection.startsAtTime + spin->spinSection.endsAtTime) * 0.5f) {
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
    return delta;
}

} // namespace vurn
