// The operations every judging rule shares: colour tests, windows, errors,
// guarded scoring, haptics and the snap after a spin.
#include <cmath>
#include <vector>

#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/haptics/Haptics.h"
#include "judging/TrackGameplayEffects.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/Wheel.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"

namespace vurn {

namespace {

// Whether the angle around the wheel lies on a wedge of the colour.
NoteClearType ColourTest(const Wheel& wheel, float angleAroundWheel, int colorIndex) {
    // The returned centre is not wrapped to 0..360, so a plain difference works next to the seam.
    // If colorAngle() were 30, colour 0 would have centres at 15, 75 and 135: an angle of 70 is 5
    // from 75 and clears, while 100 is 25 away and fails. The comparison is strict, so an angle
    // exactly on a border fails.
    const float centre = wheel.GetAngleOfClosestColourWedgeCenterForColor(angleAroundWheel, colorIndex);
    return std::fabs(angleAroundWheel - centre) < wheel.colorAngle() * 0.5f ? NoteClearType::Cleared
                                                                            : NoteClearType::Failed;
}

// The least time in unscaled seconds between two haptics of one kind, and the pattern to play.
struct HapticKind {
    float minimumGap;
    engine::HapticPattern pattern;
};

// Indexed by the integer value of GameplayHapticType, so the rows must stay in that enum's order.
constexpr HapticKind HapticKinds[TrackGameplayLogic::HapticTypeCount] = {
    {0.08f, engine::HapticPattern::SelectionTick},  // Match
    {0.1f, engine::HapticPattern::HeavyImpact},     // Tap
    {0.1f, engine::HapticPattern::SelectionTick},   // Spin
    {0.1f, engine::HapticPattern::SelectionTick},   // Hold
    {0.1f, engine::HapticPattern::HeavyImpact},     // Failed
};

} // namespace

// The angle comes from noteIndex and the colour from note, so both must describe the same note.
// The wheel is tested before alwaysPassNotes: without a wheel the answer is Invalidated even when
// notes always pass.
NoteClearType TrackGameplayLogic::GetCurrentClearTypeForNote(const PlayState* playState, const Note& note,
                                                             int noteIndex) {
    const Wheel* wheel = playState ? playState->wheel.Get() : nullptr;
    if (!wheel) return NoteClearType::Invalidated;
    if (playState->thisFrame.alwaysPassNotes) return NoteClearType::Cleared;
    return GetCurrentClearTypeForNote(playState, wheel->GetCenterAngleOfNote(noteIndex, playState->trackData(), playState, false),
                                      note.colorIndex);
}

// angleCenter is a position across the track, not on the wheel. The wheel's current angle is
// subtracted from it before the colour is tested.
NoteClearType TrackGameplayLogic::GetCurrentClearTypeForNote(const PlayState* playState, float angleCenter,
                                                             int colorIndex) {
    const Wheel* wheel = playState ? playState->wheel.Get() : nullptr;
    if (!wheel) return NoteClearType::Invalidated;
    if (playState->thisFrame.alwaysPassNotes) return NoteClearType::Cleared;
    return ColourTest(*wheel, wheel->GetCurrentAngleAroundWheelForOffset(angleCenter), colorIndex);
}

// Takes note and centre from the trackData passed in, not from the play state's own chart.
NoteClearType TrackGameplayLogic::GetPredictedClearTypeForNote(const PlayState* playState,
                                                               const PlayableTrackData& trackData, int noteIndex,
                                                               float currentTime) {
    const Wheel* wheel = playState ? playState->wheel.Get() : nullptr;
    if (!wheel) return NoteClearType::Invalidated;
    if (playState->thisFrame.alwaysPassNotes) return NoteClearType::Cleared;
    return GetPredictedClearTypeForNote(playState, trackData.GetNote(noteIndex),
                                        wheel->GetCenterAngleOfNote(noteIndex, &trackData, playState, false),
                                        currentTime);
}

NoteClearType TrackGameplayLogic::GetPredictedClearTypeForNote(const PlayState* playState, const Note& note,
                                                               float angleCenter, float currentTime) {
    const Wheel* wheel = playState ? playState->wheel.Get() : nullptr;
    if (!wheel) return NoteClearType::Invalidated;
    if (playState->thisFrame.alwaysPassNotes) return NoteClearType::Cleared;
    // Carries the present speed forward unchanged to the note's time. At angle 40 and 90 degrees
    // per second, a note 0.5 s ahead meets the wheel at 85; a centre of 10 then gives -75, which
    // wraps to 285.
    const float wheelAngleThen = wheel->currentAngle() + (note.time - currentTime) * wheel->wheelState.rotationSpeed;
    return ColourTest(*wheel, MathUtils::Repeat(angleCenter - wheelAngleThen, 360.0f), note.colorIndex);
}

void TrackGameplayLogic::UseNormalNoteLeniency(PlayState& playState) {
    // Counted in track time. A further call overwrites the moment, so the wait starts again from
    // now.
    playState.normalNoteLeniencyValidAfterTime =
        playState.currentTrackTime + GameplayVariables::Current().normalNoteLeniencyRecoveryDuration;
}

// Returns whether the error counts. When notes always pass it returns false and leaves no trace in
// the play state.
bool TrackGameplayLogic::AllowErrorToOccur(PlayState& playState, int noteIndex) {
    if (playState.thisFrame.alwaysPassNotes) return false;
    playState.thisFrame.madeError = true;
    playState.madeErrorAtTime = playState.currentTrackTime;
    playState.madeErrorOnNotes.push_back(noteIndex);
    // A shield holds back only the recorded failure; the error's flag, time and note index are
    // kept either way.
    if (!playState.hasShield) playState.RecordFailure(noteIndex);
    return true;
}

void TrackGameplayLogic::AddScoreIfPossible(PlayState& playState, int pointsToAdd, int comboIncrease,
                                            NoteTimingAccuracy noteTimingAccuracy, float trackTime, int noteIndex) {
    const PlayableTrackData* chart = playState.trackData();
    // An index of zero or more means trackTime lies in a rewind section, where neither points nor
    // combo are given.
    if (!chart || !playState.score() || chart->GetRewindSectionIndex(trackTime) >= 0) return;
    playState.AddScore(pointsToAdd, comboIncrease, noteTimingAccuracy, noteIndex);
}

void TrackGameplayLogic::TriggerHaptic(GameplayHapticType gameplayHapticType) {
    auto profile = ProfilerBlock::Start("TriggerHaptic");
    const int kind = static_cast<int>(gameplayHapticType);
    // Must precede the lookups below, as kind indexes both the times and HapticKinds.
    if (kind < 0 || kind >= HapticTypeCount) return;
    const float now = Time::unscaledTime();
    float& last = s_lastHapticAtTime[static_cast<std::size_t>(kind)];
    // A refused call leaves the stored time alone, so a dense stream still gets through once per
    // gap. With a Match at 2.00, a call at 2.05 is dropped and one at 2.09 plays.
    if (!(now > last + HapticKinds[kind].minimumGap)) return;
    last = now;
    engine::Haptics::Play(HapticKinds[kind].pattern);
}

void TrackGameplayLogic::SnapWheelIntoPlaceIfSpinning(PlayState& playState, const PlayableTrackData& trackData,
                                                      int forNoteIndex) {
    Wheel* wheel = playState.wheel.Get();
    if (!wheel) return;
    // Most timed notes end no spin: the chart's record says so without a copy of the section and its states.
    const PlayableNoteData* notes = trackData.SharedNoteData().get();
    if (!notes) return;
    const int section = trackData.GetSpinSectionIndexForNote(forNoteIndex);
    const std::vector<SpinnerSection>& sections = notes->spinnerSections();
    // The section must exist and end with exactly this note; a note elsewhere in the section snaps
    // nothing.
    if (section < 0 || section >= static_cast<int>(sections.size()) ||
        sections[static_cast<std::size_t>(section)].endsWithTimedNote != forNoteIndex)
        return;
    const auto spin = PlayStateHelpers::GetRenderableSpinSectionAndState(&playState, section, &trackData);
    if (!spin || spin->spinSection.IsEmpty() || spin->spinSection.endsWithTimedNote != forNoteIndex) return;
    const SpinSectionState::State state = spin->spinSectionState.state;
    // Only a spin under way or already passed moves the wheel; in other states it stays where the
    // player has it.
    if (state != SpinSectionState::State::Passed && state != SpinSectionState::State::IsSpinning) return;
    wheel->SnapWheelToMatchNextColor(forNoteIndex, &trackData, &playState);
    // The snap above has already happened, so this affects the effect alone. A SpinDirection() of
    // 0 or below picks the right-hand particle, 1 or more the left.
    if (GetAllowParticlesForPlayState(&playState))
        TrackGameplayEffects::SpawnParticle(playState,
                                            spin->note.SpinDirection() < 1 ? "spinTapConfirmRight" : "spinTapConfirmLeft",
                                            spin->note.NoteColor());
}

void TrackGameplayLogic::SetClearType(NoteState& noteState, NoteClearType clearType, float time) {
    // Both fields are overwritten without a test, so a second call replaces the earlier result and
    // its time.
    noteState.clearedAtTime = time;
    noteState.clearType = clearType;
}

} // namespace vurn
