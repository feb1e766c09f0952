// PlayStateHelpers: renderable notes, the note filter, checkpoint sections and the next notes.
#include "play/PlayStateHelpers.h"

#include "chart/PlayableTrackCheckpoints.h"
#include "chart/PlayableTrackData.h"
#include "chart/metadata/MetadataHandle.h"
#include "engine/ProcessInstance.h"
#include "play/IWheelReadings.h"
#include "play/PlayState.h"
#include "play/PlayStateNoteFilter.h"

namespace vurn {

namespace {

// The result is a bare pointer into tables the chart shares, and it does not keep them alive. Use
// it within the call rather than storing it, because a rebuild of the chart can replace them.
const PlayableNoteData* NotesOf(const PlayableTrackData* chart) {
    return chart && chart->SharedNoteData() ? chart->SharedNoteData().get() : nullptr;
}

const PlayableNoteData* NotesOf(const PlayState* playState) {
    return playState ? NotesOf(playState->trackData()) : nullptr;
}

// The sign of the wheel's rotation speed: -1, 0 or 1.
int WheelDirection(const PlayState& playState) {
    // Without registered wheel readings the speed counts as 0, so the direction is 0 as for a
    // still wheel.
    const IWheelReadings* readings = engine::ProcessInstance<IWheelReadings>::Get();
    const float speed = readings ? readings->RotationSpeed(playState) : 0.0f;
    // Each comparison counts as 0 or 1: a speed of -2.5 gives 0 - 1 = -1.
    return (speed > 0.0f) - (speed < 0.0f);
}

// Returns a copy, and a value-initialised record for an index outside the list, so callers need no
// bounds check of their own.
template <class T>
T ValueAt(const std::vector<T>& records, int index) {
    return index >= 0 && index < static_cast<int>(records.size()) ? records[static_cast<std::size_t>(index)] : T{};
}

} // namespace

bool PlayStateHelpers::IsNoteRenderable(const PlayState* playState, int noteIndex) {
    const PlayableNoteData* notes = NotesOf(playState);
    // Null notes also cover a null play state, which the dereference below relies on. Without
    // notes no draw window is applied.
    if (!notes) return true;
    return IsNoteRenderable(*playState, noteIndex, notes->GetNote(noteIndex).time);
}

// For callers that already know the note's time, which saves the lookup. The time windows are
// half-open: with bounds 5 and 10, a note at 5 is inside and one at 10 is not.
bool PlayStateHelpers::IsNoteRenderable(const PlayState& playState, int noteIndex, float noteTime) {
    return playState.IsInsideDrawWindows(noteIndex, noteTime);
}

// The filter borrows everything it keeps: the play state, the searched notes and the raw array of
// note states. Resizing the records can move that array, so build a new filter after a resize.
PlayStateNoteFilter::PlayStateNoteFilter(const PlayState* playState, const PlayableNoteData& searched)
    : m_playState(playState), m_searched(&searched) {
    if (!playState) return;
    m_ownNotes = NotesOf(playState);
    const std::vector<NoteState>& states = playState->noteStates();
    m_states = states.data();
    m_stateCount = static_cast<int>(states.size());
}

PlayableTrackDataSection PlayStateHelpers::GetFirstTrackDataSectionOfCurrentCheckpoint(const PlayState* playState) {
    const PlayableTrackData* chart = playState ? playState->trackData() : nullptr;
    if (!chart) return {};
    return PlayableTrackCheckpoints::GetFirstTrackDataSectionForCheckpoint(chart->TrackDataSections(),
                                                                          playState->currentCheckpoint);
}

bool PlayStateHelpers::CurrentCheckpointHasTutorial(const PlayState* playState) {
    return GetFirstTrackDataSectionOfCurrentCheckpoint(playState).trackType == TrackType::Tutorial;
}

int PlayStateHelpers::GetTrackOrSetID(const PlayState* playState) {
    const PlayableTrackDataSetup* setup = playState ? playState->TrackDataSetup() : nullptr;
    if (!setup || !setup->userData) return 0;
    // This type is tried first, so an object matching both types gets its id without the offset.
    if (auto* standard = dynamic_cast<StandardPlayableTrackSetupUserData*>(setup->userData.get()))
        return standard->GetId();
    // The offset separates the two kinds of id: 7 becomes 10007 here but stays 7 above. They
    // cannot collide while the ids above stay below 10000 and these are not negative.
    if (auto* career = dynamic_cast<PlayableTrackSetupUserData*>(setup->userData.get()))
        return career->GetId() + 10000;
    return 0;
}

Note PlayStateHelpers::GetNote(const PlayState* playState, int noteIndex) {
    const PlayableNoteData* notes = NotesOf(playState);
    return notes ? notes->GetNote(noteIndex) : Note();
}

// Looks only at the note standing at the done-with mark; the note states are not consulted.
bool PlayStateHelpers::IsNextUnfinishedNoteSpin(const PlayState* playState) {
    return playState && GetNote(playState, playState->doneWithAllNotesBefore).IsSpinner();
}

std::pair<Note, int> PlayStateHelpers::GetNextValidNote(const PlayState* playState, float time) {
    const PlayableNoteData* notes = NotesOf(playState);
    if (!notes) return {Note(), -1};
    // Starts one past the last note before the time: if that is note 4, the search begins at 5.
    for (int i = notes->GetLastNoteIndexBeforeTime(time) + 1; i < notes->noteCount(); ++i) {
        const Note note = notes->GetNote(i);
        // Note states are not checked, so a note already judged can still be returned. Callers
        // recognise "none" by the index -1.
        if (!note.IsSectionContinuation() && IsNoteRenderable(playState, i)) return {note, i};
    }
    return {Note(), -1};
}

std::pair<Note, int> PlayStateHelpers::GetNextValidNote(const PlayState* playState) {
    return GetNextValidNote(playState, playState ? playState->currentTrackTime : 0.0f);
}

bool PlayStateHelpers::IsInSpinOfWheelDirection(const PlayState* playState, float time) {
    const PlayableNoteData* notes = NotesOf(playState);
    if (!notes) return false;
    const int index = playState->trackData()->GetSpinSectionIndexForTime(time);
    if (index < 0 || index >= static_cast<int>(notes->spinnerSections().size())) return false;
    const SpinnerSection& section = notes->spinnerSections()[static_cast<std::size_t>(index)];
    // The end time is exclusive, and finding a section index does not by itself rule out that the
    // section has ended. A still wheel has direction 0, so it matches no section whose direction
    // is 1 or -1.
    return time < section.endsAtTime && IsNoteRenderable(playState, section.noteIndex) &&
           section.direction == WheelDirection(*playState);
}

bool PlayStateHelpers::IsSpinOfWheelDirectionInRange(const PlayState* playState, FloatRange timeRange) {
    const PlayableNoteData* notes = NotesOf(playState);
    if (!notes) return false;
    const int direction = WheelDirection(*playState);
    const IntRange range = notes->GetNotesInTimeRange(timeRange);
    // The range excludes its max, so an empty range with min equal to max skips the loop and gives
    // false.
    for (int i = range.min; i < range.max; ++i) {
        const Note note = notes->GetNote(i);
        if (note.IsSpinner() && note.SpinDirection() == direction && IsNoteRenderable(playState, i)) return true;
    }
    return false;
}

bool PlayStateHelpers::IsColoredNoteInRange(const PlayState* playState, FloatRange timeRange) {
    const PlayableNoteData* notes = NotesOf(playState);
    if (!notes) return false;
    const std::vector<NoteState>& states = playState->noteStates();
    const IntRange range = notes->GetNotesInTimeRange(timeRange);
    for (int i = range.min; i < range.max; ++i) {
        if (!notes->GetNote(i).IsColoredNote() || !IsNoteRenderable(playState, i)) continue;
        // A note without a record is judged by a default state.
        if (!ValueAt(states, i).IsDoneWith()) return true;
    }
    return false;
}

std::optional<PlayStateHelpers::RenderableSpinSection> PlayStateHelpers::GetRenderableSpinSectionAndState(
    const PlayState* playState, int index, const PlayableTrackData* playableTrackData) {
    // A chart passed in wins over the play state's own, with no fallback if it has no notes. Draw
    // windows and records still come from the play state, so both charts must number notes and
    // spin sections alike.
    const PlayableNoteData* notes =
        playableTrackData ? NotesOf(playableTrackData) : NotesOf(playState);
    if (!notes) return std::nullopt;
    const std::vector<SpinnerSection>& sections = notes->spinnerSections();
    if (index < 0 || index >= static_cast<int>(sections.size())) return std::nullopt;
    const SpinnerSection& section = sections[static_cast<std::size_t>(index)];
    RenderableSpinSection result{section, notes->GetNote(section.noteIndex), {}, {}};
    // Without a play state the section is returned with default states and no draw window test.
    if (!playState) return result;
    // A hidden section gives the same empty result as a missing one.
    if (!IsNoteRenderable(playState, section.noteIndex)) return std::nullopt;
    // Both states are copies, so later changes to the records do not show in the result.
    result.spinSectionState = ValueAt(playState->spinSectionStates(), index);
    result.noteState = ValueAt(playState->noteStates(), section.noteIndex);
    return result;
}

} // namespace vurn
