// TrackGameplayLogic: judging each note against the wheel every frame, hit windows and forced fails.
#include "judging/TrackGameplayLogic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/ProcessInstance.h"
#include "judging/TrackGameplayEffects.h"
#include "judging/TrackGameplaySections.h"
#include "judging/Wheel.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "play/ScoreState.h"
#include "play/Track.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

namespace {

using Leniency = GameplayVariables::TimingLeniency;

// Gives null for an index outside the list, including the -1 that EntryOrNone hands back, so the
// two can be chained without a check between them. The pointer leads into the vector itself and
// holds only while that is not resized.
template <class T>
const T* At(const std::vector<T>& records, int index) {
    return index >= 0 && index < static_cast<int>(records.size()) ? &records[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

// Only the position in the table is checked here. The entry found is passed on as it stands and
// may itself be -1 or lie outside another list, so callers send it through At or test the pointer
// they get for it.
int EntryOrNone(const std::vector<int>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : -1;
}

// A hold end or continuation passed by its own rule takes the outcome of its
// hold, so that every note done with carries a judgement.
NoteTimingAccuracy AccuracyOfHoldNote(PlayState& ps, const PlayableTrackData& chart, int noteIndex,
                                      const Note& note) {
    if (note.IsDrumHitExtension()) {
        const int beat = EntryOrNone(chart.DrumIndexForNoteIndex(), noteIndex);
        const NoteState* beatState = At(ps.noteStates(), beat);
        // The null test has to come first: it also covers a beat index of -1, which must not reach
        // GetNote. An extension that is not the recorded end of its beat takes nothing from that
        // beat and counts as Valid.
        if (!beatState || chart.GetNote(beat).endNoteIndex != noteIndex) return NoteTimingAccuracy::Valid;
        if (beatState->IsInvalidated()) return NoteTimingAccuracy::Invalidated;
        // A beat let go too early or held too long does not show up here as a failure.
        // UpdateBeatHold has by then written Failed on the end note itself, and JudgeLikeItsHold
        // leaves a judgement that is already set alone.
        return beatState->clearType == NoteClearType::Failed ? NoteTimingAccuracy::Failed : NoteTimingAccuracy::Valid;
    }
    // A continuation that belongs to no section gets index -1, hence a null state and Valid. The
    // failed flag is read as it stands at this moment, so a hold that fails later does not change
    // a note already judged.
    const int hold = EntryOrNone(chart.FreestyleSectionIndexForNoteIndex(), noteIndex);
    const FreestyleSectionState* holdState = At(ps.freestyleSectionState(), hold);
    return holdState && holdState->failed ? NoteTimingAccuracy::Failed : NoteTimingAccuracy::Valid;
}

// Does nothing until the note is done with, and fills in only a Pending accuracy. It can therefore
// be called on every update, and what the hold's own rule has written is kept.
void JudgeLikeItsHold(PlayState& ps, const PlayableTrackData& chart, int noteIndex, const Note& note, NoteState& s) {
    if (s.IsDoneWith() && s.timingAccuracy == NoteTimingAccuracy::Pending)
        s.timingAccuracy = AccuracyOfHoldNote(ps, chart, noteIndex, note);
}

// The track type is tested as a set of bits, so a type that carries Tutorial together with other
// bits counts too.
bool IsTutorialPlay(const PlayState& playState) {
    return (static_cast<std::int32_t>(playState.trackType()) & static_cast<std::int32_t>(TrackType::Tutorial)) != 0;
}

float SpinSpeedThreshold() {
    const Track* track = Track::Instance();
    return track ? track->spinSpeedThreshold : TrackGameplayLogic::DefaultSpinSpeedThreshold;
}

// What every note of one frame's judging reads alike, found once per frame:
// no note rule changes the chart, the tuning, the chart's type, which wheel
// plays or whether the computer controls it.
struct JudgingFrame {
    // The frame keeps references and a plain pointer, so it must not outlive the chart, the tuning
    // or the wheel. It is built on the stack for one judging call and not stored.
    const PlayableTrackData& chart;
    const GameplayVariables& tuning;
    Wheel* wheel;
    bool calibration;
    bool cpuControlled;
    float spinSpeedThreshold;
    // Members are initialised in the order of declaration. As cpuControlled and sections are built
    // from wheel and tuning, those two have to stay declared above them.
    SectionFrame sections;

    JudgingFrame(const PlayState& playState, const PlayableTrackData& trackData)
        : chart(trackData),
          tuning(GameplayVariables::Current()),
          wheel(playState.wheel.Get()),
          calibration(trackData.TrackType() == TrackType::Calibration),
          cpuControlled(wheel && wheel->IsCpuControlled()),
          spinSpeedThreshold(SpinSpeedThreshold()),
          sections{tuning, wheel} {}
};

// GetWindowsForNote for a note of the frame's chart.
Leniency WindowsForNote(const PlayState& playState, const JudgingFrame& frame, int noteIndex, const Note& note,
                        bool& isPaired) {
    // The steps below build on each other: the note kind's windows, then the calibration window in
    // their place, then the match note rules, and last the cut for the computer player, which
    // therefore applies whatever came before.
    Leniency windows = frame.tuning.GetLeniencyForNote(note);
    if (frame.calibration) windows = Leniency(TrackGameplayLogic::CalibrationWindow);
    isPaired = false;
    // A match note whose partner is Cleared counts as paired and keeps its windows, even while the
    // leniency is spent. An unpaired one gets zero windows until normalNoteLeniencyValidAfterTime
    // is reached, so it has to match in the frame in which its time is passed. A partner index
    // below zero means there is no partner.
    if (note.IsNormalNote()) {
        const int partner = frame.chart.GetPairedNoteIndex(noteIndex);
        const std::vector<NoteState>& states = playState.noteStates();
        if (partner >= 0 && partner < static_cast<int>(states.size()) &&
            states[static_cast<std::size_t>(partner)].clearType == NoteClearType::Cleared)
            isPaired = true;
        else if (playState.currentTrackTime < playState.normalNoteLeniencyValidAfterTime)
            windows = Leniency(0.0f);
    }
    // With nothing left after the note's time, a computer-controlled wheel has the frame that
    // passes the note to clear it. In the next frame the offset is above zero and the note times
    // out. A beat hold likewise counts as late right after its end.
    if (frame.cpuControlled) windows.after = 0.0f;
    return windows;
}

// The game music's track time now, for calibration; the play's own time without a conductor.
float AudioTrackTime(const PlayState& playState) {
    const Track* track = Track::Instance();
    return track ? static_cast<float>(track->GetCurrentTrackTime(0.0, Track::MusicContext::Game))
                 : playState.currentTrackTime;
}

// What one note update works with.
struct NoteContext {
    PlayState& playState;
    const JudgingFrame& frame;
    const PlayableTrackData& chart;
    const GameplayVariables& tuning;
    Wheel* wheel;
    int noteIndex;
    const Note& note;
    NoteState& state;
    // Copied from the play's track time when the context is built, so all rules for this note work
    // with one time.
    float trackTime;
};

void Resolve(NoteContext& c, float timeOffset);
void UpdateBeatHold(NoteContext& c, const Leniency& windows);

// Moves a match note or tap towards the wedge of its colour, a fifth of the
// remaining excess each frame.
void AttractNote(NoteContext& c, float timeOffset) {
    // The wheel is used without a null test because IsAttracted, which UpdateHitNote asks first,
    // is false without a wheel.
    Wheel& wheel = *c.wheel;
    const float o = wheel.GetCenterAngleOfNote(c.noteIndex, &c.chart, &c.playState, false);
    const float around = wheel.GetCurrentAngleAroundWheelForOffset(o);
    const float centre = wheel.GetAngleOfClosestColourWedgeCenterForColor(around, c.note.colorIndex);
    const float block = wheel.colorAngle();
    float target = o + (centre - around);
    const float limit = block * 0.125f + wheel.trackWidthAngle * 0.5f;
    // Colours repeat every two blocks, so a target too far to one side is swapped for the same
    // colour on the other side. With a block of 40 and a track width angle of 30 the limit is 5 +
    // 15 = 20, and a target of 50 becomes -30. One shift at most is made.
    if (target > limit) target -= 2.0f * block;
    else if (target < -limit) target += 2.0f * block;
    const float size = static_cast<float>(c.note.size());
    // Only the distance beyond a tolerance pulls, and wider notes have a smaller tolerance. With
    // size 2 and a column angle of 4 the tolerance is 6 - 4 = 2, so a target 12 away leaves an
    // excess of 10 and, at full ramp, a move of 2 in this frame.
    const float excess = std::max(std::fabs(target - o) - (6.0f - 0.5f * size * wheel.columnOffsetAngle()), 0.0f);
    // The pull fades in instead of starting with a jump: 0 at 0.2 seconds before the note, half at
    // 0.175 and full at 0.15.
    const float ramp = MathUtils::LinearMap(timeOffset, -0.2f, -0.15f, 0.0f, 1.0f);
    // Keeps the note's centre on the track with room for its width: size 2 with a column angle of
    // 4 may go as far as (4 - 1) * 4 = 12 to either side.
    const float bound = (4.0f - 0.5f * size) * wheel.columnOffsetAngle();
    const float moved = MathUtils::Clamp(o + MathUtils::Sign(target - o) * excess * ramp * 0.2f, -bound, bound);
    // Only this frame's movement is added, so the offset the note already carries is kept.
    c.state.centerOffset += moved - o;
}

// The attraction modifier's pull applies to this note now.
bool IsAttracted(PlayState& ps, const Wheel* wheel, const Note& note) {
    // The null tests guard the calls after them, and ShouldAttractNote is asked last, only for
    // match notes and coloured taps on a wheel that is not spinning. Without modifiers the answer
    // is always false, which SkipNotesOutOfReach relies on for its short path.
    return wheel && ps.modifiers && (note.IsNormalNote() || note.IsColoredNoteToHit()) &&
           !wheel->wheelState.isSpinning() && ps.modifiers->ShouldAttractNote(ps, note);
}

// The widest window, either side, any hit note of the chart can be judged
// with now: its kind's, or a calibration track's (as GetWindowsForNote).
float WidestHitWindow(const JudgingFrame& frame) {
    // The result is an upper bound on purpose. Windows of {0.08, 0.10} for notes and {0.06, 0.12}
    // for beats give 0.12 for both kinds. Too wide a value merely costs some updates that change
    // nothing, while too narrow a one would skip notes that can already be hit.
    const auto widest = [](const Leniency& l) { return std::max(std::fabs(l.before), std::fabs(l.after)); };
    const float kinds = std::max(widest(frame.tuning.goodNoteLeniency), widest(frame.tuning.goodBeatLeniency));
    return frame.calibration ? std::max(kinds, TrackGameplayLogic::CalibrationWindow) : kinds;
}

constexpr std::uint32_t KindBit(int type) { return 1u << type; }
// The range test comes before the shift because shifting a 32-bit value by 32 or more is
// undefined. A type code of 32 or above is thus never a waiting kind and goes through the full
// update.
constexpr bool HasKind(std::uint32_t kinds, std::uint8_t type) { return type < 32 && ((kinds >> type) & 1u) != 0; }

// Kinds a pending note of may wait, untouched, until its window is near.
constexpr std::uint32_t WaitingKinds = KindBit(Note::NormalNoteCode) | KindBit(Note::HitCode) |
                                       KindBit(Note::NoteToFlickDown) | KindBit(Note::NoteToFlickUp) |
                                       KindBit(Note::ColoredNoteToHit) | KindBit(Note::SectionContinuationCode) |
                                       KindBit(Note::HitExtendCode);

// A pending hit note whose earliest window is still ahead, that nothing
// attracts, has nothing to update: its rule would leave it as it is. So has a
// pending hold continuation or drum-hold extension before its time.
bool IsPendingOutOfReach(PlayState& ps, const Wheel* wheel, int noteIndex, const Note& note, const NoteState& state,
                         float widestWindow) {
    // With a widest window of 0.1, a note at 5.0 is skipped at 4.85 and updated from about 4.9 on.
    // A note outside the draw windows is not skipped even when it is far ahead, so that
    // UpdateNoteStateInternal can still force it to fail.
    return HasKind(WaitingKinds, note.type) && state.clearType == NoteClearType::Pending &&
           ps.currentTrackTime - note.time < -widestWindow && ps.IsInsideDrawWindows(noteIndex, note.time) &&
           !IsAttracted(ps, wheel, note);
}

// The first note from `i` that is in reach and not pending out of it: the
// notes before it have nothing to update. `end` bounds both lists. Without
// attraction modifiers the run neither stores nor calls out, so the play's
// values are read once for it rather than once a note.
int SkipNotesOutOfReach(PlayState& ps, const Wheel* wheel, const Note* notes, const NoteState* states, int i, int end,
                        float reach, float widestWindow) {
    // With modifiers present ShouldAttractNote may be called for each note, so every note is
    // tested afresh through IsPendingOutOfReach.
    if (ps.modifiers) {
        while (i < end && !(notes[i].time > reach) &&
               IsPendingOutOfReach(ps, wheel, i, notes[i], states[i], widestWindow))
            ++i;
        return i;
    }
    const float trackTime = ps.currentTrackTime;
    const float ahead = -widestWindow;
    // PlayState::IsInsideDrawWindows, with the windows held in locals for the run.
    const float drawnBefore = ps.dontDrawNotesBeyondTime;
    const float drawnFrom = ps.dontDrawNotesBeforeTime;
    const int firstDrawn = ps.dontDrawNotesBeforeIndex;
    // A limit of zero or below means there is no limit on that side. The index limit has no such
    // switch and is compared for each note.
    const bool endsDrawing = drawnBefore > 0.0f;
    const bool startsDrawing = drawnFrom > 0.0f;
    for (; i < end; ++i) {
        const float time = notes[i].time;
        // Must stay in step with IsPendingOutOfReach, whose tests are repeated here without the
        // attraction part. Stopping at a note beyond reach lets UpdateGameplay see it and end its
        // loop.
        if (time > reach || !HasKind(WaitingKinds, notes[i].type) || states[i].clearType != NoteClearType::Pending ||
            !(trackTime - time < ahead))
            return i;
        if ((endsDrawing && time >= drawnBefore) || (startsDrawing && time < drawnFrom) || i < firstDrawn) return i;
    }
    return i;
}

void UpdateMatchNote(NoteContext& c, const Leniency& windows, bool isPaired, bool justPassed, bool spinningFast) {
    PlayState& ps = c.playState;
    Wheel& wheel = *c.wheel;
    // The approach entry carries the wheel's distance from one frame to the next. It goes away
    // once the note is decided, through Resolve or ForceFailNoteState.
    NormalNoteState& approach = ps.GetNormalNoteState(c.noteIndex);
    // The note's centre, found once for both colour tests (nothing moves it in between); every note passes without.
    const float centre =
        ps.thisFrame.alwaysPassNotes ? 0.0f : wheel.GetCenterAngleOfNote(c.noteIndex, &c.chart, &ps, false);
    NoteClearType current = TrackGameplayLogic::GetCurrentClearTypeForNote(&ps, centre, c.note.colorIndex);
    // The order settles which rule wins. A cleared partner makes this note match whatever the
    // wheel shows, but a shaking wheel turns even that into a failure, unless notes always pass.
    if (isPaired) current = NoteClearType::Cleared;
    if (wheel.IsWheelShaking() && !ps.thisFrame.alwaysPassNotes) current = NoteClearType::Failed;
    const float desired = wheel.GetDesiredWheelAngleForNote(&c.chart, &ps, c.noteIndex);
    // Measured with a period of two colour blocks, since the same colour comes round again after
    // that. A wheel standing on another repeat of the right colour is near the note, not far from
    // it.
    const float distance =
        std::fabs(MathUtils::DeltaRepeat(wheel.currentAngle(), desired, 2.0f * wheel.colorAngle()));
    // During a fast free spin nothing is decided, but the distance is still recorded below. A note
    // that passes its time meanwhile stays in PassedTime and can still be met if the spin slows
    // before its window closes.
    if (!spinningFast) {
        NoteState& s = c.state;
        // The frame in which the note's time is passed. A match now clears without spending
        // leniency. Otherwise a stamp left in the approach can save the note: for a note at 10.0
        // with 0.08 before it, a stamp of 9.95 clears and one of 9.90 does not. With zero windows
        // no earlier stamp is enough.
        if (justPassed) {
            if (current == NoteClearType::Cleared) {
                s.clearType = NoteClearType::Cleared;
            } else if (current == NoteClearType::Failed && s.HasClearedAtTime() &&
                       s.clearedAtTime >= c.note.time - windows.before) {
                // Met only by a prediction in the approach.
                s.clearType = NoteClearType::Cleared;
                TrackGameplayLogic::UseNormalNoteLeniency(ps);
            }
        } else if (s.clearType == NoteClearType::PassedTime) {
            if (current == NoteClearType::Cleared) {
                s.clearType = NoteClearType::Cleared;
                TrackGameplayLogic::UseNormalNoteLeniency(ps);
            } else if (current == NoteClearType::Failed && distance > approach.previousDistanceToNote) {
                // A note past its time is given up once the wheel moves away from it. Distances of
                // 6 and then 4 keep it open, while a 5 after that fails it before its window has
                // closed.
                s.clearType = NoteClearType::Failed;
            }
        } else if (s.clearType == NoteClearType::Pending) {
            // The stamp is provisional: the note stays Pending, and Resolve later overwrites the
            // time with that of the decision. The wheel has to match now and also be predicted to
            // match, so merely sweeping over the colour leaves no stamp.
            if (current == NoteClearType::Cleared &&
                TrackGameplayLogic::GetPredictedClearTypeForNote(&ps, c.note, centre, c.trackTime) ==
                    NoteClearType::Cleared)
                s.clearedAtTime = c.trackTime;
        }
    }
    // Written last, because the test above needs the distance of the frame before.
    approach.previousDistanceToNote = distance;
}

// The hit rules of match notes, coloured taps, beats and flicks.
void UpdateHitNote(NoteContext& c) {
    PlayState& ps = c.playState;
    NoteState& s = c.state;
    const bool alwaysPass = ps.thisFrame.alwaysPassNotes;
    bool isPaired = false;
    // Taken once for the whole update, so the hit and a hold that begins in this same frame are
    // measured with the same windows.
    const Leniency windows = WindowsForNote(ps, c.frame, c.noteIndex, c.note, isPaired);
    const float timeOffset = c.trackTime - c.note.time;

    if (s.clearType == NoteClearType::Pending || s.clearType == NoteClearType::PassedTime) {
        if (IsAttracted(ps, c.wheel, c.note)) AttractNote(c, timeOffset);

        // After a hitch, a note whose window closed within the frame was never
        // within reach of a hit: it times out as if it had passed.
        const float frame = ps.currentGameplayTime() - ps.previousGameplayTime;
        // Say one long frame carries a note from 0.3 before its time to 0.2 after it, with 0.1
        // allowed. It is moved to PassedTime here and fails just below. Otherwise it would enter
        // the hit branch, where a tap in this late frame could still clear it.
        if (s.clearType == NoteClearType::Pending && frame > TrackGameplayLogic::HitchFrameDuration &&
            timeOffset > windows.after)
            s.clearType = NoteClearType::PassedTime;

        bool resolved = false;
        if (timeOffset > windows.after && s.clearType == NoteClearType::PassedTime) {
            s.clearType = alwaysPass ? NoteClearType::Cleared : NoteClearType::Failed;
            resolved = true;
        } else {
            bool justPassed = false;
            // True in just one frame per note, the one in which it leaves Pending here. The
            // automatic hits of alwaysPassNotes hang on it, which puts them at the note's time and
            // not at the start of its window.
            if (timeOffset >= 0.0f && s.clearType == NoteClearType::Pending) {
                s.clearType = NoteClearType::PassedTime;
                justPassed = true;
            }
            Wheel* wheel = c.wheel;
            // The input is asked about only inside the window, so a note that is still too early
            // makes no claim on a tap. Without a wheel nothing can be hit, and the note runs into
            // its timeout.
            if (timeOffset >= -windows.before && wheel) {
                if (c.note.IsDrumHit()) {
                    if (wheel->inputState.CheckAndUseTapFromThisFrameForBeatType(0) || (justPassed && alwaysPass)) {
                        TrackGameplayLogic::SnapWheelIntoPlaceIfSpinning(ps, c.chart, c.noteIndex);
                        // A beat with a length is only half done at the hit. ClearedInitialHit
                        // sends it on to UpdateBeatHold, in this frame and in those that follow.
                        s.clearType = c.note.length > 0.0f ? NoteClearType::ClearedInitialHit : NoteClearType::Cleared;
                    }
                } else if (c.note.IsColoredNoteToHit()) {
                    if (wheel->inputState.wheelTap.CheckAndUseTapFromThisFrame() || (justPassed && alwaysPass)) {
                        // The snap comes before the colour is read, so the tap is judged on the
                        // wheel as the snap leaves it.
                        TrackGameplayLogic::SnapWheelIntoPlaceIfSpinning(ps, c.chart, c.noteIndex);
                        NoteClearType result = TrackGameplayLogic::GetCurrentClearTypeForNote(&ps, c.note, c.noteIndex);
                        if (wheel->IsWheelShaking() && !alwaysPass) result = NoteClearType::Failed;
                        s.clearType = result;
                    }
                } else if (c.note.IsNormalNote()) {
                    // Only match notes are kept from clearing by a fast free spin.
                    const bool spinningFast = std::fabs(wheel->wheelState.rotationSpeed) > c.frame.spinSpeedThreshold &&
                                              !wheel->IsAnyCursorEngaged() && !alwaysPass;
                    UpdateMatchNote(c, windows, isPaired, justPassed, spinningFast);
                }
            }
            // Relies on the order of the enum: Pending and PassedTime must rank below
            // ClearedInitialHit, and decided values, Failed among them, at or above it.
            resolved = s.clearType >= NoteClearType::ClearedInitialHit;
        }
        if (resolved) Resolve(c, timeOffset);
    }
    // Stands outside the block above because a held beat is no longer Pending there. The state is
    // read again, so the frame of the hit already counts towards the hold.
    if (s.clearType == NoteClearType::ClearedInitialHit) UpdateBeatHold(c, windows);
}

// A note reached a hit, a clear or a miss in this frame.
void Resolve(NoteContext& c, float timeOffset) {
    PlayState& ps = c.playState;
    NoteState& s = c.state;
    const Note& note = c.note;
    const bool alwaysPass = ps.thisFrame.alwaysPassNotes;

    if (ps.IsCalibration() && s.IsCleared() && (note.IsDrumHit() || note.IsColoredNoteToHit()) &&
        ps.previewState() == PreviewState::NotPreview) {
        // Counted before the division below, which keeps the divisor above zero. Each hit stores
        // the running mean: offsets of 0.04 and 0.06 leave 0.05 in the settings. Previews and
        // misses are left out.
        ++ps.calibrationState.inputsCount;
        ps.calibrationState.totalOffset += AudioTrackTime(ps) - note.time;
        if (PlayerSettingsData* settings = PlayerSettingsData::Instance())
            settings->AudioLatencyFloat(ps.calibrationState.totalOffset /
                                        static_cast<float>(ps.calibrationState.inputsCount));
    }
    if (note.IsNormalNote()) ps.RemoveNormalNoteState(c.noteIndex);
    // Replaces any provisional stamp from the approach with the time of the actual decision.
    s.clearedAtTime = c.trackTime;
    s.wheelAngleWhenCleared = c.wheel ? c.wheel->currentAngle() : 0.0f;

    NoteTimingAccuracy accuracy = NoteTimingAccuracy::Valid;
    if (s.clearType == NoteClearType::Failed) {
        accuracy = NoteTimingAccuracy::Failed;
        // Set before the error is raised, so that code reached from there finds the note already
        // judged. A miss earns no points here.
        s.timingAccuracy = accuracy;
        TrackGameplayLogic::AllowErrorToOccur(ps, c.noteIndex);
    } else {
        // Only beats and taps are graded by their offset, which is negative for an early hit.
        // Match notes stay at Valid, however close they were.
        if (note.IsDrumHit())
            accuracy = alwaysPass ? NoteTimingAccuracy::Perfect : c.tuning.GetTimingAccuracyForBeat(timeOffset);
        else if (note.IsColoredNoteToHit())
            accuracy = alwaysPass ? NoteTimingAccuracy::Perfect : c.tuning.GetTimingAccuracy(timeOffset);
        s.timingAccuracy = accuracy;

        if (note.IsColoredNoteToHit()) {
            TrackGameplayEffects::ShakeTrack(ps, "HitNote");
        } else if (note.IsDrumHit()) {
            TrackGameplayEffects::ShakeTrack(ps, "HitBeat");
            if (c.wheel) {
                c.wheel->AnimateBeatPads("BeatHit");
                if (note.length > 0.0f) c.wheel->SetBeatPadAnimationBool("BeatHold", true);
            }
            ps.lastHitNoteAtTrackTime = c.trackTime;
        }

        const int points = note.IsDrumHit()            ? c.tuning.pointsPerDrumBeat
                           : note.IsColoredNoteToHit() ? c.tuning.pointsPerTapNote
                                                       : c.tuning.pointsPerNormalNote;
        // Adds one to the combo along with the points. A beat with a length is paid for its hit
        // right here, and keeps that even if the hold is dropped later.
        TrackGameplayLogic::AddScoreIfPossible(ps, points, 1, accuracy, c.trackTime, c.noteIndex);
        if (s.IsCleared()) {
            // A coloured tap asks for both haptics, a match note only for Match and a beat only
            // for Tap.
            if (note.IsNormalNote() || note.IsColoredNoteToHit()) TrackGameplayLogic::TriggerHaptic(GameplayHapticType::Match);
            if (note.IsDrumHit() || note.IsColoredNoteToHit()) TrackGameplayLogic::TriggerHaptic(GameplayHapticType::Tap);
        }
    }
    // Also reached by a miss, with Failed as the accuracy.
    TrackGameplayEffects::PlayTimingFeedback(ps, c.noteIndex, accuracy);
    TrackGameplayEffects::SpawnCachedParticleForNote(ps, c.noteIndex);
}

// A hit beat with a length while it is held, including the frame of the hit.
void UpdateBeatHold(NoteContext& c, const Leniency& windows) {
    PlayState& ps = c.playState;
    NoteState& s = c.state;
    const Note& note = c.note;
    const float t = c.trackTime;
    const bool alwaysPass = ps.thisFrame.alwaysPassNotes;
    const float end = note.time + note.length;
    // With alwaysPassNotes the beat counts as held, which carries it past the early release test
    // to the branch that completes it.
    const bool held = (c.wheel && c.wheel->inputState.drumTap.isHeldDown()) || alwaysPass;
    NoteState* endState = ps.EditNoteState(note.endNoteIndex);
    // Not the beat's own state: a hold always ends on a later note.
    if (endState == &s) endState = nullptr;

    // For a beat at 10 with length 2 and windows of 0.1, letting go before 11.9 is early, letting
    // go from then on clears, and still holding after 12.1 is late. The release is tested before
    // the lateness, so one first seen in a frame beyond 12.1 still clears.
    if (t < end - windows.before) {
        if (!held) {
            s.clearType = NoteClearType::ClearedEarly;
            // Only tutorials treat an early release as an error. Elsewhere it costs the multiplier
            // and the release points.
            if (IsTutorialPlay(ps)) TrackGameplayLogic::AllowErrorToOccur(ps, c.noteIndex);
            ps.DropMultiplier(c.noteIndex);
            if (endState) {
                // The release was missed: no release points, no timing.
                endState->timingAccuracy = NoteTimingAccuracy::Failed;
                // The end note is settled together with its beat, its accuracy first. When its own
                // turn comes, it is done with and JudgeLikeItsHold has nothing left to fill in.
                TrackGameplayLogic::SetClearType(*endState, NoteClearType::ClearedEarly, t);
            }
            TrackGameplayEffects::SpawnParticle(ps, "drumHitHoldReleasedEarlyParticle", NoteColorType::Default);
        }
    } else if (!held || alwaysPass) {
        s.clearType = NoteClearType::Cleared;
        const NoteTimingAccuracy accuracy =
            alwaysPass ? NoteTimingAccuracy::Perfect : c.tuning.GetTimingAccuracyForBeat(t - end);
        if (endState) {
            endState->timingAccuracy = accuracy;
            TrackGameplayLogic::SetClearType(*endState, NoteClearType::Cleared, t);
        }
        // The release is booked on the end note, not on the beat, so each of the two carries its
        // own points and combo.
        TrackGameplayLogic::AddScoreIfPossible(ps, c.tuning.pointsPerDrumHoldRelease, 1, accuracy, t,
                                               note.endNoteIndex);
        TrackGameplayEffects::SpawnParticle(ps, "drumHitHoldEndParticle", NoteColorType::Beat);
        TrackGameplayEffects::PlayTimingFeedback(ps, note.endNoteIndex, accuracy);
    } else if (t > end + windows.after) {
        s.clearType = NoteClearType::ClearedLate;
        if (endState) {
            endState->timingAccuracy = NoteTimingAccuracy::Failed;
            TrackGameplayLogic::SetClearType(*endState, NoteClearType::ClearedLate, t);
        }
        ps.DropMultiplier(c.noteIndex);
        TrackGameplayEffects::SpawnParticle(ps, "drumHitHoldDidntReleaseParticle", NoteColorType::Default);
    }

    // A cleared hold is paid for its full length even when the release came slightly before the
    // end. In other cases the time held counts, and the clamp gives zero for a hit ahead of the
    // note's time and no more than the length for a late release.
    const float heldFor = s.clearType == NoteClearType::Cleared ? note.length
                                                                 : MathUtils::Clamp(t - note.time, 0.0f, note.length);
    const double target = std::ceil(static_cast<double>(heldFor) * c.tuning.pointsPerDrumHoldSecond);
    // Pays only the difference to what was given before. At 10 points a second, 0.55 seconds held
    // makes a target of 6, so a hold that already got 5 receives one more. The points come singly
    // and add no combo.
    while (static_cast<double>(s.pointsGivenForHold) < target) {
        TrackGameplayLogic::AddScoreIfPossible(ps, 1, 0, NoteTimingAccuracy::Valid, t, c.noteIndex);
        ++s.pointsGivenForHold;
    }
}

// The note is handed to its section's rule with the section's state; a
// section note without its section is finished with.
template <class State>
bool UpdateSection(State* state, auto&& rule) {
    return state ? rule(*state) : true;
}

// The index lies within both the chart's notes and the play's note states.
// `note` is the chart's note at noteIndex.
// `s` is the play's state of that note.
bool UpdateNoteStateInternal(PlayState& ps, const JudgingFrame& frame, int noteIndex, const Note& note, NoteState& s) {
    auto profile = ProfilerBlock::Start("TrackGameplayLogic.UpdateNoteState");
    const PlayableTrackData& chart = frame.chart;
    // ForceFailNoteState refuses checkpoints, so a checkpoint that cannot be rendered still goes
    // on to its own rule below.
    if (!PlayStateHelpers::IsNoteRenderable(ps, noteIndex, note.time) &&
        TrackGameplayLogic::ForceFailNoteState(ps, noteIndex, s))
        return true;

    const GameplayVariables& tuning = frame.tuning;
    const float t = ps.currentTrackTime;
    switch (note.type) {
        case Note::HitExtendCode: {
            // Covers the end note of a beat that was never hit, for which UpdateBeatHold does not
            // run. It is stamped with the closing time rather than the frame's time, so the result
            // does not depend on the frame rate, and then takes Failed from its beat.
            const float closesAt = note.time + tuning.goodBeatLeniency.after;
            // The hold's own rule may already have decided it.
            if (!s.IsDoneWith() && t > closesAt) TrackGameplayLogic::SetClearType(s, NoteClearType::Cleared, closesAt);
            JudgeLikeItsHold(ps, chart, noteIndex, note, s);
            return s.IsDoneWith();
        }
        case Note::SectionContinuationCode: {
            const int holdIndex = EntryOrNone(chart.FreestyleSectionIndexForNoteIndex(), noteIndex);
            const bool releaseHold = note.FreestyleEndType() == FreestyleSection::EndType::Release && holdIndex >= 0 &&
                                     holdIndex < static_cast<int>(chart.FreestyleSections().size());
            // The end note of a hold that asks for a release is left to the hold's own rule, and
            // here it is only reported whether that is done. Other continuations clear by
            // themselves as soon as their time has passed.
            const bool settledByHold =
                releaseHold && chart.FreestyleSections()[static_cast<std::size_t>(holdIndex)].endNoteIndex == noteIndex;
            if (!settledByHold && !s.IsDoneWith() && t > note.time)
                TrackGameplayLogic::SetClearType(s, NoteClearType::Cleared, note.time);
            if (!settledByHold) JudgeLikeItsHold(ps, chart, noteIndex, note, s);
            return s.IsDoneWith();
        }
        case Note::TutorialStartNote:
            return UpdateSection(ps.EditTutorialSectionState(
                                     EntryOrNone(chart.TutorialStartSectionIndexForNoteIndex(), noteIndex)),
                                 [&](TutorialStartSectionState& state) {
                                     return TrackGameplayLogic::UpdateTutorialStartSectionState(
                                         ps, chart, EntryOrNone(chart.TutorialStartSectionIndexForNoteIndex(), noteIndex),
                                         false, s, state);
                                 });
        case Note::NegativeSpinCode:
        case Note::PositiveSpinCode: {
            const int section = chart.GetSpinSectionIndexForNote(noteIndex);
            return UpdateSection(ps.EditSpinSectionState(section), [&](SpinSectionState& state) {
                const SpinnerSection* record = At(chart.SpinnerSections(), section);
                // A section state without a matching chart record counts as finished, since there
                // is nothing to judge it by. The scratch and freestyle cases below do the same.
                return !record || TrackGameplaySections::UpdateSpinSection(ps, chart, *record, section, false, s, state,
                                                                           frame.sections);
            });
        }
        case Note::ScratchSectionStartCode: {
            const int section = EntryOrNone(chart.ScratchSectionIndexForNoteIndex(), noteIndex);
            return UpdateSection(ps.EditScratchSectionState(section), [&](ScratchSectionState& state) {
                const ScratchSection* record = At(chart.ScratchSections(), section);
                return !record ||
                       TrackGameplaySections::UpdateScratchSection(ps, chart, *record, false, s, state, frame.sections);
            });
        }
        case Note::FreestyleSectionStart: {
            const int section = EntryOrNone(chart.FreestyleSectionIndexForNoteIndex(), noteIndex);
            return UpdateSection(ps.EditFreestyleSectionState(section), [&](FreestyleSectionState& state) {
                const FreestyleSection* record = At(chart.FreestyleSections(), section);
                return !record || TrackGameplaySections::UpdateFreestyleSection(ps, chart, *record, false, s, state,
                                                                                frame.sections);
            });
        }
        case Note::CheckpointNote: {
            const int section = EntryOrNone(chart.CheckpointSectionIndexForNoteIndex(), noteIndex);
            return UpdateSection(ps.EditCheckpointSectionState(section), [&](CheckpointSectionState& state) {
                return TrackGameplayLogic::UpdateCheckpointSectionState(ps, chart, noteIndex, section, false, s,
                                                                        state);
            });
        }
        default: break;
    }

    // Keeps a decided hit note from being judged or scored twice. ClearedInitialHit must not count
    // as done with, or a held beat would never be updated again.
    if (s.IsDoneWith()) return true;
    // Filled by position, so the values have to follow the order of the members in NoteContext.
    NoteContext context{ps, frame, chart, tuning, frame.wheel, noteIndex, note, s, t};
    UpdateHitNote(context);
    return s.IsDoneWith();
}

} // namespace

void TrackGameplayLogic::UpdateGameplay(PlayState& playState) {
    playState.EnsureBuffersAreSizedCorrectly();
    // Saved even when the function returns just below, so that a frame without progress has a
    // length of zero. UpdateHitNote uses the difference to recognise a hitch.
    playState.previousGameplayTime = playState.currentGameplayTime();
    // Judging only moves forwards: when the track time stands still, runs backwards or is being
    // rewound, no note is touched.
    if (!(playState.currentTrackTime > playState.currentGameplayTime()) || playState.isDoingRewind) return;
    playState.currentGameplayTime(playState.currentTrackTime);
    playState.maxReachedGameplayTime = std::max(playState.maxReachedGameplayTime, playState.currentTrackTime);

    const PlayableTrackData* chart = playState.trackData();
    if (!chart || !playState.score()) return;
    const JudgingFrame frame(playState, *chart);
    // Bounds the walk through the notes. A note later than this ends the loop, which depends on
    // the notes being in order of time.
    const float reach = playState.currentGameplayTime() + frame.tuning.goodNoteLeniency.before + NoteReachAhead;
    const PlayState::ScoreState* best = playState.maxPossibleScoreState();
    const std::vector<Note>& notes = chart->Notes();
    // The chart's note count is its note list's size.
    const int count = std::min(static_cast<int>(notes.size()), static_cast<int>(playState.noteStates().size()));
    const float widestWindow = WidestHitWindow(frame);
    // No rule replaces or resizes the note states: the list stays the one read here.
    const std::vector<NoteState>& states = playState.noteStates();
    for (int i = std::max(playState.doneWithAllNotesBefore, 0); i < count; ++i) {
        // Moves the loop's own index ahead, possibly to the end, hence the second bounds test.
        i = SkipNotesOutOfReach(playState, frame.wheel, notes.data(), states.data(), i, count, reach, widestWindow);
        if (i >= count) break;
        const Note& note = notes[static_cast<std::size_t>(i)];
        if (note.time > reach) break;
        NoteState& state = *playState.EditNoteState(i);
        const bool finished = UpdateNoteStateInternal(playState, frame, i, note, state);
        // Compares with the best possible result for the same note. If 80 of 100 points were
        // gained with the full combo, only the perfect full combo is lost, while missing combo
        // loses the full combo as well. Without a best score to compare with, both stay as they
        // are.
        if (state.IsDoneWith() && best) {
            const NoteState most = best->GetNoteState(i);
            if (playState.fullComboState() == FullComboState::PerfectFullCombo &&
                state.totalScoreGainedWithoutMultiplier() < most.totalScoreGainedWithoutMultiplier())
                playState.PerfectFullComboLost();
            if (playState.fullComboState() > FullComboState::None && state.totalComboAdded < most.totalComboAdded)
                playState.FullComboLost();
        }
        // Follows the rule's answer and not the note's state, since a section's rule may return
        // false for a note whose state is already done with.
        if (finished) playState.FinishedWithNote(i);
    }
}

// Judges one note at the play's present time. Unlike UpdateGameplay it neither advances the
// gameplay time nor checks the full combo nor calls FinishedWithNote. False can mean that the note
// is still open or that it could not be judged at all.
bool TrackGameplayLogic::UpdateNoteState(PlayState* playState, int noteIndex) {
    if (!playState || !playState->score()) return false;
    const PlayableTrackData* chart = playState->trackData();
    if (!chart || noteIndex < 0 || noteIndex >= static_cast<int>(playState->noteStates().size()) ||
        noteIndex >= chart->NoteCount())
        return false;
    return UpdateNoteStateInternal(*playState, JudgingFrame(*playState, *chart), noteIndex, chart->GetNote(noteIndex),
                                   *playState->EditNoteState(noteIndex));
}

TrackGameplayLogic::TimingLeniency TrackGameplayLogic::GetWindowsForNote(const PlayState& playState,
                                                                         const PlayableTrackData& trackData,
                                                                         int noteIndex, bool& isPaired) {
    // The index goes to the chart unchecked, so callers must pass a valid one.
    return WindowsForNote(playState, JudgingFrame(playState, trackData), noteIndex, trackData.GetNote(noteIndex),
                          isPaired);
}

// Returns false for a checkpoint, before anything is changed, and true for any other note. Unlike
// Resolve it adds no score and plays no effects itself.
bool TrackGameplayLogic::ForceFailNoteState(PlayState& playState, int noteIndex, NoteState& state) {
    const float atTime = playState.currentGameplayTime();
    const PlayableTrackData* chart = playState.trackData();
    const Note note = chart ? chart->GetNote(noteIndex) : Note();
    switch (note.type) {
        case Note::CheckpointNote: return false;
        case Note::HitExtendCode: break;
        // A hold continuation is cleared at its own time rather than failed, and its accuracy
        // further down comes from the hold. A drum-hold extension gets no such treatment and fails
        // below if it is still open.
        case Note::SectionContinuationCode: SetClearType(state, NoteClearType::Cleared, note.time); break;
        case Note::TutorialStartNote:
            if (TutorialStartSectionState* section = playState.EditTutorialSectionState(
                    EntryOrNone(chart->TutorialStartSectionIndexForNoteIndex(), noteIndex)))
                section->ForceFailIfNoteDoneWith(atTime);
            break;
        case Note::NegativeSpinCode:
        case Note::PositiveSpinCode:
            if (SpinSectionState* section =
                    playState.EditSpinSectionState(chart->GetSpinSectionIndexForNote(noteIndex)))
                section->ForceFailIfNoteDoneWith(atTime);
            break;
        case Note::ScratchSectionStartCode:
            if (ScratchSectionState* section =
                    playState.EditScratchSectionState(EntryOrNone(chart->ScratchSectionIndexForNoteIndex(), noteIndex)))
                section->ForceFailIfNoteDoneWith(atTime);
            break;
        case Note::FreestyleSectionStart:
            if (FreestyleSectionState* section = playState.EditFreestyleSectionState(
                    EntryOrNone(chart->FreestyleSectionIndexForNoteIndex(), noteIndex)))
                section->ForceFailIfNoteDoneWith(atTime);
            break;
        default: break;
    }
    // A time of about zero is treated as not set. A real earlier time is kept, even the
    // provisional stamp of a match note.
    if (!state.HasClearedAtTime() || MathUtils::IsAbout(state.clearedAtTime, 0.0f)) state.clearedAtTime = atTime;
    // A note already decided keeps its clear type. Since Resolve does not run for a forced fail,
    // the approach entry of a match note has to be removed here.
    if (!state.IsDoneWith()) {
        state.clearType = NoteClearType::Failed;
        if (note.IsNormalNote()) playState.RemoveNormalNoteState(noteIndex);
    }
    // Hold notes take the judgement of their hold, so their accuracy can differ from their clear
    // type. Other notes get Failed only while their accuracy is still Pending.
    if (chart && (note.IsSectionContinuation() || note.IsDrumHitExtension()))
        JudgeLikeItsHold(playState, *chart, noteIndex, note, state);
    else if (state.clearType == NoteClearType::Failed && state.timingAccuracy == NoteTimingAccuracy::Pending)
        state.timingAccuracy = NoteTimingAccuracy::Failed;
    return true;
}

} // namespace vurn
