// What track play asks of judging outside the frame step: health losses,
// scoring checks, aim help, continues and the reset after a rewind.
#include <algorithm>

#include "chart/PlayableTrackCheckpoints.h"
#include "chart/PlayableTrackData.h"
#include "core/time/Time.h"
#include "core/debug/DebugOptions.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/Wheel.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "play/Track.h"

namespace vurn {

namespace {

// Maps a note index to its entry in one of the chart's per-note tables. An index outside the table
// gives -1, which Copy below in turn answers with a default state, so the two can be chained
// without a check between them.
int ServiceEntryOrNone(const std::vector<int>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : -1;
}

template <class T>
T* At(std::vector<T>& records, int index) {
    return index >= 0 && index < static_cast<int>(records.size()) ? &records[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

// Returns a record by value, or a value-initialised one when the index is out of range. Changes to
// the result never reach the play state; code that has to change a record uses the Edit functions
// of PlayState instead.
template <class T>
T Copy(const std::vector<T>& records, int index) {
    return index >= 0 && index < static_cast<int>(records.size()) ? records[static_cast<std::size_t>(index)] : T{};
}

} // namespace

// Picks a base loss from the note's type and hands it to the modifiers last, so they see the
// finished figure. Types without a case start from 0 but still go through the modifiers.
int TrackGameplayLogic::GetHealthLossForNote(const PlayState& playState, int noteIndex) {
    const GameplayVariables& tuning = GameplayVariables::Current();
    const PlayableTrackData* chart = playState.trackData();
    const Note note = chart ? chart->GetNote(noteIndex) : Note();
    int loss = 0;
    switch (note.type) {
        case Note::NormalNoteCode: {
            // Errors in quick succession cost more along the table.
            int recent = 0;
            // The whole list is walked, so its order does not affect the count, and a change
            // exactly at the window's edge still counts. With a window of 2, a track time of 10
            // and changes at 7, 8 and 9, recent becomes 2.
            for (auto it = playState.healthChanges().rbegin(); it != playState.healthChanges().rend(); ++it)
                if (playState.currentTrackTime - it->noteTime <= tuning.rapidHealthLossWindow) ++recent;
            const std::vector<int>& table = tuning.healthLossPerNormalNote;
            // The count is the table index, capped at the last entry: for a table of 5, 10, 20, no
            // recent change costs 5, one costs 10 and four cost 20. An empty table must be skipped
            // because the cap would then be -1; the loss stays 0.
            if (!table.empty()) loss = table[static_cast<std::size_t>(std::min(recent, static_cast<int>(table.size()) - 1))];
            break;
        }
        case Note::ColoredNoteToHit: loss = tuning.healthLossPerTapNote; break;
        case Note::HitCode: loss = tuning.healthLossPerDrumBeat; break;
        case Note::NegativeSpinCode:
        case Note::PositiveSpinCode: loss = tuning.spins.healthLoss; break;
        case Note::FreestyleSectionStart: {
            const FreestyleSectionState hold =
                chart ? Copy(playState.freestyleSectionState(), ServiceEntryOrNone(chart->FreestyleSectionIndexForNoteIndex(), noteIndex))
                      : FreestyleSectionState{};
            // A hold already entered costs the let-go loss, and one not yet entered costs the tap
            // loss.
            loss = hold.hasEntered ? tuning.worms.healthLossLetGo : tuning.worms.healthLossTap;
            break;
        }
        default: break;
    }
    if (playState.modifiers) playState.modifiers->GetDamageForNoteOverride(playState, noteIndex, loss);
    return loss;
}

// Each recorded error is paid as a valid hit with a combo step of 1. The time passed is the
// present track time, not the note's own, so the rewind test in AddScoreIfPossible applies to now.
// The list is not emptied here, so a second call with the same list would pay again.
void TrackGameplayLogic::AddScoreWhenShieldBreak(PlayState& playState) {
    const GameplayVariables& tuning = GameplayVariables::Current();
    const PlayableTrackData* chart = playState.trackData();
    // Scoring never touches the list, but a copy keeps the walk safe whatever it does.
    const std::vector<int> errors = playState.madeErrorOnNotes;
    for (const int noteIndex : errors) {
        const bool beat = chart && chart->GetNote(noteIndex).IsDrumHit();
        AddScoreIfPossible(playState, beat ? tuning.pointsPerDrumBeat : tuning.pointsPerNormalNote, 1,
                           NoteTimingAccuracy::Valid, playState.currentTrackTime, noteIndex);
    }
}

// Resolves a continuation note to its section's start, then asks the state that decides for that
// kind of note: the section state for spins and holds, the note state for the others.
bool TrackGameplayLogic::HasBeenScored(const PlayState* playState, const PlayableTrackData* trackData, int noteIndex) {
    if (!playState || !trackData) return false;
    if (trackData->GetNote(noteIndex).IsSectionContinuation()) {
        // A continuation counts as its section's start.
        int start = -1;
        const int spin = trackData->GetSpinSectionIndexForNote(noteIndex);
        if (spin >= 0 && spin < static_cast<int>(trackData->SpinnerSections().size()))
            start = trackData->SpinnerSections()[static_cast<std::size_t>(spin)].noteIndex;
        const int hold = ServiceEntryOrNone(trackData->FreestyleSectionIndexForNoteIndex(), noteIndex);
        // When the note belongs to both a spin and a hold, the later start wins: starts at 40 and
        // 52 give 52. If neither section is found, start stays -1 and the note is judged under its
        // own index.
        if (hold >= 0 && hold < static_cast<int>(trackData->FreestyleSections().size()))
            start = std::max(start, trackData->FreestyleSections()[static_cast<std::size_t>(hold)].firstNoteIndex);
        if (start >= 0) noteIndex = start;
    }
    const NoteState state = GetNoteState(playState, noteIndex);
    // Tested before the section states, so an invalidated start note counts as scored even if its
    // spin or hold never finished.
    if (state.IsInvalidated()) return true;
    const Note note = trackData->GetNote(noteIndex);
    if (note.IsSpinner())
        return Copy(playState->spinSectionStates(), trackData->GetSpinSectionIndexForNote(noteIndex)).HasScored();
    if (note.IsFreestyleSection())
        return Copy(playState->freestyleSectionState(), ServiceEntryOrNone(trackData->FreestyleSectionIndexForNoteIndex(), noteIndex))
            .IsDoneWith();
    // Being done with is not enough: a note whose timing accuracy is still pending does not count
    // yet.
    return state.IsDoneWith() && state.timingAccuracy != NoteTimingAccuracy::Pending;
}

bool TrackGameplayLogic::HasScoredNoteRange(const PlayState* playState, const PlayableTrackData* trackData,
                                            IntRange noteRange) {
    bool scored = true;
    // Every index is asked, even after the first that is not scored.
    for (int i = noteRange.min; i <= noteRange.max; ++i) scored = HasBeenScored(playState, trackData, i) && scored;
    return scored;
}

NoteState TrackGameplayLogic::GetNoteState(const PlayState* playState, int index) {
    return playState ? Copy(playState->noteStates(), index) : NoteState{};
}

int TrackGameplayLogic::GetNextNoteThatHasColor(const PlayState* playState) {
    const PlayableTrackData* chart = playState ? playState->trackData() : nullptr;
    if (!chart) return -1;
    // The search is anchored at the gameplay time, which can differ from the track time.
    return chart->GetNextNoteThatHasColorAfterIndex(chart->GetLastNoteIndexBeforeTime(playState->currentGameplayTime()),
                                                    1, -1, playState, true);
}

// Without a chart, a wheel or a coming coloured note the wheel stays where it is. The -1 from
// GetNextNoteThatHasColor is caught by the range test.
void TrackGameplayLogic::SnapWheelToNextNote(PlayState& playState) {
    const PlayableTrackData* chart = playState.trackData();
    Wheel* wheel = playState.wheel.Get();
    if (!chart || !wheel) return;
    const int next = GetNextNoteThatHasColor(&playState);
    if (next < 0 || next >= chart->NoteCount()) return;
    wheel->SnapWheelToWheelAngle(wheel->GetDesiredWheelAngleForNote(chart, &playState, next));
}

void TrackGameplayLogic::AidWithTargetingNextNote(PlayState& playState, bool animateRetargeting) {
    if (!animateRetargeting) {
        SnapWheelToNextNote(playState);
        return;
    }
    const PlayableTrackData* chart = playState.trackData();
    const int next = GetNextNoteThatHasColor(&playState);
    if (!chart || next < 0 || next >= chart->NoteCount()) return;
    // Only the target and the end of the hold are recorded here; the wheel is not turned. At track
    // time 12.0 it is held until 12.5. If no note was found, both fields keep their earlier
    // values.
    playState.helpAimingAtNoteIndex = next;
    playState.disableWheelUntilTime = playState.currentTrackTime + 0.5f;
}

// Clears the pending completion and any aim help in progress. AidWithTargetingNextNote with
// animation writes two of the same fields, so it has to be called after this, or its target and
// hold are wiped. The item flag affects only the revival count.
void TrackGameplayLogic::ContinueUsed(PlayState& playState, bool useItem) {
    playState.completeAtUnscaledTime = 0.0f;
    playState.helpAimingAtNoteIndex = -1;
    playState.usedContinueOnCheckpoint = playState.currentCheckpoint;
    playState.disableWheelUntilTime = -1.0f;
    if (useItem) ++playState.revivalUsedCount;
}

// Returns true only if the note was reset, which RestartGameplayAndResetUnenteredNotes uses to
// decide whether to resume earlier. Each section test comes before any write, so a refused note
// keeps both its note state and its section state.
bool TrackGameplayLogic::ResetNoteIfNoteDoneWithInitialPart(PlayState& playState, int noteIndex) {
    const PlayableTrackData* chart = playState.trackData();
    if (!playState.score() || !chart) return false;
    NoteState* state = playState.EditNoteState(noteIndex);
    if (!state || !PlayStateHelpers::IsNoteRenderable(&playState, noteIndex) || state->IsDoneWith()) return false;
    const Note note = chart->GetNote(noteIndex);
    if (note.IsFreestyleSection()) {
        FreestyleSectionState* hold =
            playState.EditFreestyleSectionState(ServiceEntryOrNone(chart->FreestyleSectionIndexForNoteIndex(), noteIndex));
        // A hold that was entered or has failed already has a result, so it is kept as it is.
        if (!hold || hold->failed || hold->hasEntered) return false;
        *hold = FreestyleSectionState{};
    } else if (note.IsSpinner()) {
        SpinSectionState* spin = playState.EditSpinSectionState(chart->GetSpinSectionIndexForNote(noteIndex));
        // This comparison relies on the declaration order of the spin states: everything up to and
        // including WaitingOnFirstSpinTest counts as merely begun. A new state has to be placed
        // with that in mind.
        if (!spin || spin->state > SpinSectionState::State::WaitingOnFirstSpinTest) return false;
        *spin = SpinSectionState{};
    } else if (note.IsScratchSection()) {
        ScratchSectionState* scratch =
            playState.EditScratchSectionState(ServiceEntryOrNone(chart->ScratchSectionIndexForNoteIndex(), noteIndex));
        if (!scratch || scratch->hasEntered) return false;
        *scratch = ScratchSectionState{};
    }
    *state = NoteState{};
    // Its approach starts over too.
    if (note.IsNormalNote()) playState.RemoveNormalNoteState(noteIndex);
    return true;
}

// Starts from the furthest gameplay time reached and moves back just far enough that every note
// reset here can be played again from before its window opens. The checkpoint's begin time is
// applied last, so it wins over any note: a result of 29.7 with a checkpoint at 29.8 gives 29.8.
float TrackGameplayLogic::RestartGameplayAndResetUnenteredNotes(PlayState& playState) {
    float resume = playState.maxReachedGameplayTime;
    const PlayableTrackData* chart = playState.trackData();
    if (!chart) return resume;
    const GameplayVariables& tuning = GameplayVariables::Current();
    const float floor =
        PlayableTrackCheckpoints::GetCheckpointBeginTime(chart->TrackDataSections(), playState.currentCheckpoint);
    // The walk reaches past the gameplay time by 0.2 plus the largest after-window, so it also
    // covers notes slightly ahead that may have been begun early.
    const int last = chart->GetLastNoteIndexBeforeTime(playState.currentGameplayTime() + 0.2f +
                                                       tuning.GetLargestAfterLeniency());
    // Notes before doneWithAllNotesBefore are skipped, and a negative value there is raised to 0.
    for (int i = std::max(playState.doneWithAllNotesBefore, 0); i <= last; ++i) {
        if (!ResetNoteIfNoteDoneWithInitialPart(playState, i)) continue;
        const Note note = chart->GetNote(i);
        // The minimum is taken over all reset notes because a later note with a wider window can
        // need the earlier start: a note at 10.0 with a before-window of 0.1 gives 9.85, while one
        // at 10.1 with 0.3 gives 9.75.
        resume = std::min(resume, note.time - tuning.GetLeniencyForNote(note).before - 0.05f);
    }
    return std::max(resume, floor);
}

// The answer is the same for every play state, null included: it depends on a process-wide frame
// threshold and a debug switch, and both must allow particles.
bool TrackGameplayLogic::GetAllowParticlesForPlayState(const PlayState* /*playState*/) {
    return Time::frameCount() >= Track::DisableParticlesUntilFrame && DebugOptions::EnableNoteParticles;
}

} // namespace vurn
