// TrackEditorGUI: the note editor mode, its commands in the handler's order and adding notes.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "editor/TrackEditorGUI.h"
#include "engine/input/Input.h"
#include "input/InputMapping.h"
#include "judging/Wheel.h"
#include "play/Track.h"

namespace vurn {

namespace {

using engine::Input;
using engine::KeyCode;
using Command = InputMapping::VurnCommands;

bool Pressed(Command command) { return InputMapping::GetKeyDown(command); }

// One test or the other, never both: with an upper bound below the lower one
// (0 outside freestyle sections) a value below 1 still gives 1.
int ClampNoteSize(int size, int upper) {
    // With an upper bound of 0, size 0 gives 1 while size 3 gives 0, the stored value for the
    // default size.
    if (size < 1) return 1;
    if (size > upper) return upper;
    return size;
}

// Columns keep the whole note on the track: size/2 - 4 .. 4 - size/2.
int ClampColumn(int column, int size) {
    // The division drops the remainder, so size 3 counts as half 1 and may sit from -3 to 3, while
    // size 8 fits only at 0.
    const int half = size / 2;
    const int lowest = half - Note::MaxColumnOffset;
    const int highest = Note::MaxColumnOffset - half;
    if (column < lowest) return lowest;
    if (column > highest) return highest;
    return column;
}

// Flicks and checkpoints are not offered by the type step.
int StepNoteType(int type, int delta) {
    // The second modulo keeps a step below zero in range: type 0 with delta -1 becomes the last
    // type. Skipped types are passed by repeating the same step, so delta should stay 1 or -1; a
    // larger one could circle without reaching every type.
    do {
        type = ((type + delta) % Note::TypeCount + Note::TypeCount) % Note::TypeCount;
    } while (type == Note::NoteToFlickDown || type == Note::NoteToFlickUp || type == Note::CheckpointNote);
    return type;
}

// Adds to the selection and never clears it. The flags are changed in a copy and handed back
// whole; indices outside the chart are ignored, and a first above last adds nothing.
void SelectRange(PlayableTrackData& chart, int first, int last) {
    std::vector<bool> selection = chart.NoteIsSelected();
    for (int i = std::max(first, 0); i <= last && static_cast<std::size_t>(i) < selection.size(); ++i)
        selection[static_cast<std::size_t>(i)] = true;
    chart.NoteIsSelected(std::move(selection));
}

// The clearing is needed because SelectRange keeps whatever was selected before.
void SelectAlone(PlayableTrackData& chart, int noteIndex) {
    chart.ClearNoteSelection();
    SelectRange(chart, noteIndex, noteIndex);
}

} // namespace

// One mode's handler runs per call, and none does while the track is not being edited or input is
// blocked. The handlers below rely on this gate and do not repeat the blocked test.
void TrackEditorGUI::HandleEditorModeInput() {
    if (!Track::IsEditing() || InputIsBlocked()) return;
    switch (editorMode()) {
    case EditorMode::NoteEditor: HandleNoteEditorInput(); break;
    case EditorMode::ClipSectionEditor: HandleClipSectionEditorInput(); break;
    case EditorMode::ClipInfoEditor: HandleClipInfoEditorInput(); break;
    case EditorMode::TrackTurnEditor: HandleTrackTurnEditorInput(); break;
    case EditorMode::VisualEditor: HandleVisualEditorInput(); break;
    case EditorMode::FeverTimeEditor: HandleFeverTimeEditorInput(); break;
    }
}

// Runs the commands in a fixed order, each testing its own keys, so several can act in one frame
// and later ones see the notes as earlier ones left them. The cursor moves even without a chart.
void TrackEditorGUI::HandleNoteEditorInput() {
    MoveCursor(true);
    PlayableTrackData* chart = frameInfo.trackData;
    if (!chart) return;
    MoveSelectedNotesInTime(*chart);
    ChangeSelectedNotesShape(*chart);
    ResetSelectedNoteSizes(*chart);
    MirrorSelectedNotes(*chart);
    SelectSectionThenAll(*chart);
    // The result is passed on so that a frame which copies does not also swap colours.
    const bool copied = CopySelectedNotes(*chart);
    SwapSelectedNoteColours(*chart, copied);
    // Editing was tested before this handler started; the second test keeps the remaining commands
    // from running if an earlier one has ended it.
    if (!Track::IsEditing()) return;
    PasteNotes(*chart);
    DeleteSelectedNotes(*chart);
    QuantizeSelectedNotes(*chart);
    SpreadSelectedNotesEqually(*chart);
    if (Pressed(Command::CycleDifficultyLayer))
        CycleDifficulty(InputMapping::GetKey(Command::AlternatePress) ? -1 : 1);
    HandleAddCommands(*chart);
}

// Applies one change to every selected note as a single edit. Each note is copied out, passed to
// the callback with its index and written back to that index, so the loop depends on SetNote
// leaving order and selection alone until it ends. The body is visible only in this source file,
// so callers belong here.
template <class Change>
void TrackEditorGUI::ChangeSelectedNotes(PlayableTrackData& chart, Change change) {
    BeginEditing();
    for (int i = 0; i < chart.NoteCount(); ++i) {
        if (!IsNoteSelected(i)) continue;
        Note note = chart.GetNote(i);
        change(note, i);
        chart.SetNote(note, i);
    }
    EndEditing();
}

// Ctrl/Cmd or the minute modifier with Up or Down moves notes by a fraction of a tick.
void TrackEditorGUI::MoveSelectedNotesInTime(PlayableTrackData& chart) {
    const bool up = Input::GetKeyDown(KeyCode::UpArrow);
    if (!up && !Input::GetKeyDown(KeyCode::DownArrow)) return;
    const bool minute = IsMinuteMovementModifierKeyDown();
    if (!(IsMovementModifierKeyDown() || minute) || !TrackDataIsAvailable()) return;
    // The factors multiply: Ctrl/Cmd alone moves by 1/8 tick, adding the multiple select modifier
    // makes it a whole tick, and the minute modifier divides either by eight. Minute with Up is
    // 0.125 * 0.125 = 1/64 tick.
    const float ticks =
        (IsMultipleSelectModifierKeyDown() ? 1.0f : 0.125f) * (minute ? 0.125f : 1.0f) * (up ? 1.0f : -1.0f);
    ChangeSelectedNotes(chart, [&](Note& note, int) { note.time = chart.GetTimeOffsetByTicks(note.time, ticks); });
    // The cursor moves by the same ticks as the notes, so it keeps its place among them. It moves
    // even if no note is selected.
    SetCurrentTrackTime(chart.GetTimeOffsetByTicks(frameInfo.currentTimeWithLatency, ticks), false, false);
}

// Left or Right changes the column, with Ctrl/Cmd the type, with Alt the size.
void TrackEditorGUI::ChangeSelectedNotesShape(PlayableTrackData& chart) {
    const bool right = Input::GetKeyDown(KeyCode::RightArrow);
    if (!right && !Input::GetKeyDown(KeyCode::LeftArrow)) return;
    if (!TrackDataIsAvailable()) return;
    const bool ctrl = IsMovementModifierKeyDown();
    const bool alt = IsSizeModifierKeyDown();
    // Right is the negative direction for column, type and size alike.
    int delta = right ? -1 : 1;
    // The step of four serves column and size only. Holding Ctrl/Cmd keeps it at one, as
    // StepNoteType needs.
    if (IsMultipleSelectModifierKeyDown() && !ctrl) delta *= 4;
    ChangeSelectedNotes(chart, [&](Note& note, int index) {
        // The column is worked out as an int and narrowed only after clamping. A size 2 note at
        // column 3 moved by 4 reaches 7 and is pulled back to 3. If Alt and Ctrl/Cmd are both
        // held, the size changes and the type does not.
        int column = note.column;
        if (alt)
            note.m_size = static_cast<std::uint8_t>(
                ClampNoteSize(static_cast<int>(note.m_size) + delta, chart.GetNumTypesForNoteIndex(index)));
        else if (ctrl)
            note.type = static_cast<std::uint8_t>(StepNoteType(note.type, delta));
        else
            column += delta;
        // The size after the change decides how far out the note may sit.
        note.column = static_cast<std::int8_t>(ClampColumn(column, note.size()));
    });
}

// Alt+D gives the default size.
void TrackEditorGUI::ResetSelectedNoteSizes(PlayableTrackData& chart) {
    if (!IsSizeModifierKeyDown() || !Input::GetKeyDown(KeyCode::D) || !TrackDataIsAvailable()) return;
    ChangeSelectedNotes(chart, [](Note& note, int) { note.m_size = 0; });
}

// Mirror across the track's centre; spins turn the other way.
void TrackEditorGUI::MirrorSelectedNotes(PlayableTrackData& chart) {
    if (!Pressed(Command::MirrorNotes) || !TrackDataIsAvailable()) return;
    ChangeSelectedNotes(chart, [](Note& note, int) {
        // The narrow column type holds -128 but not 128, so negating that one value is capped at
        // 127. Ordinary columns just change sign, 3 to -3.
        note.column = static_cast<std::int8_t>(std::min(-static_cast<int>(note.column), 127));
        if (note.IsSpinner()) note.SpinDirection(-note.SpinDirection());
    });
}

// A selects the current checkpoint section's scorable notes, then every note.
void TrackEditorGUI::SelectSectionThenAll(PlayableTrackData& chart) {
    // The first press takes the section. Once all of its notes are selected, the next press widens
    // to the whole chart. Notes selected elsewhere stay selected, since SelectRange only adds.
    if (!Input::GetKeyDown(KeyCode::A)) return;
    const std::vector<CheckpointSection>& sections = chart.CheckpointSections();
    const int allLast = chart.NoteCount() - 1;
    int first = 0;
    int last = allLast;
    if (!sections.empty()) {
        const float time = frameInfo.currentTimeWithLatency;
        // The first section stands in when the time lies in none of them. The end time is
        // exclusive, so a time on a boundary belongs to the later section, and if sections overlap
        // the last match is taken.
        const CheckpointSection* current = &sections.front();
        for (const CheckpointSection& section : sections)
            if (section.startTime <= time && time < section.endTime) current = &section;
        // The section's indices are limited to notes that exist before any flag is read.
        first = std::max(current->firstNoteIndex, 0);
        last = std::min(current->lastScorableNoteIndex, allLast);
        // A section without scorable notes leaves the loop with nothing to check, so the flag
        // stays true and the press selects everything.
        bool allSelected = true;
        for (int i = first; i <= last && allSelected; ++i) allSelected = IsNoteSelected(i);
        if (allSelected) {
            first = 0;
            last = allLast;
        }
    }
    SelectRange(chart, first, last);
}

// Ctrl/Cmd+C copies the selected notes.
bool TrackEditorGUI::CopySelectedNotes(PlayableTrackData& chart) {
    // True means the shortcut was pressed, even with nothing selected. In that case the pasteboard
    // holds an empty list, which PasteNotes treats as nothing to replace.
    if (!IsMovementModifierKeyDown() || !Input::GetKeyDown(KeyCode::C)) return false;
    std::vector<Note> copies;
    for (int i = 0; i < chart.NoteCount(); ++i)
        if (IsNoteSelected(i)) copies.push_back(chart.GetNote(i));
    pasteboard = std::move(copies);
    return true;
}

// The other colour for every selected note that has one (with Shift the command is the claps').
void TrackEditorGUI::SwapSelectedNoteColours(PlayableTrackData& chart, bool copiedThisFrame) {
    // Copying shares its frame with this command only through the flag, so a copy always wins over
    // a swap.
    if (copiedThisFrame || IsMultipleSelectModifierKeyDown() || !Pressed(Command::SwapColours)) return;
    if (!TrackDataIsAvailable()) return;
    ChangeSelectedNotes(chart, [](Note& note, int) {
        // Turns 0 into 1 and 1 into 0; notes without a colour are written back unchanged.
        if (note.HasColor()) note.colorIndex = static_cast<std::uint8_t>((note.colorIndex + 1) % 2);
    });
}

// Ctrl/Cmd+V pastes at the cursor over whatever lay in the pasted span.
void TrackEditorGUI::PasteNotes(PlayableTrackData& chart) {
    if (!IsMovementModifierKeyDown() || !Input::GetKeyDown(KeyCode::V) || !pasteboard) return;
    if (!TrackDataIsAvailable()) return;
    std::vector<Note> pasted;
    pasted.reserve(pasteboard->size());
    // Offsets from the first copied note are kept. Notes copied at 10, 10.5 and 12 with the cursor
    // at 30 land at 30, 30.5 and 32. The pasteboard itself is not altered, so it can be pasted
    // again.
    for (const Note& copy : *pasteboard) {
        Note note = copy;
        note.time = frameInfo.currentTimeWithLatency + (copy.time - pasteboard->front().time);
        pasted.push_back(note);
    }
    BeginEditing();
    if (!pasted.empty()) {
        // The copies were gathered in chart order, so the first and last bound the span as long as
        // the chart is sorted by time.
        const float from = pasted.front().time;
        const float to = pasted.back().time;
        // Walking down means a removal shifts only indices already visited. Both ends of the span
        // count, and the removal must precede AddNotes or the pasted notes would be removed too.
        for (int i = chart.NoteCount() - 1; i >= 0; --i) {
            const float time = chart.GetNote(i).time;
            if (from <= time && time <= to) chart.RemoveNote(i);
        }
        chart.AddNotes(pasted);
    }
    EndEditing();
}

// Every selected note goes, and the Shift range with them.
void TrackEditorGUI::DeleteSelectedNotes(PlayableTrackData& chart) {
    if (!Pressed(Command::DeleteNote) && !Input::GetKeyDown(KeyCode::Delete)) return;
    if (!TrackDataIsAvailable()) return;
    BeginEditing();
    // After a removal the next note moves into the same index, so the index advances only past
    // notes that stay. This needs the selection flags to move along with the notes.
    for (int i = 0; i < chart.NoteCount();) {
        if (IsNoteSelected(i)) chart.RemoveNote(i);
        else ++i;
    }
    EndEditing();
    selectionTimeBegin = -1.0f;
    selectionTimeEnd = -1.0f;
}

// The selected notes and the cursor snap to the quantisation grid.
void TrackEditorGUI::QuantizeSelectedNotes(PlayableTrackData& chart) {
    if (!Pressed(Command::QuantizeNote) || !TrackDataIsAvailable()) return;
    // Each note snaps on its own, so notes that lie close together can end on the same time.
    ChangeSelectedNotes(chart, [&](Note& note, int) { note.time = chart.GetQuantizedTime(note.time, Quantization); });
    SetCurrentTrackTime(chart.GetQuantizedTime(frameInfo.currentTimeWithLatency, Quantization), false, false);
}

// The selected notes evenly between the first and the last; notes on
// the time of the note before them (chords) stay.
void TrackEditorGUI::SpreadSelectedNotesEqually(PlayableTrackData& chart) {
    if (!Pressed(Command::SpreadNotesEqually) || !TrackDataIsAvailable()) return;
    std::vector<int> spread;
    for (int i = 0; i < chart.NoteCount(); ++i) {
        if (!IsNoteSelected(i)) continue;
        // The comparison is with the preceding note of the chart, selected or not. The first note
        // is compared with time 0, so one that sits at 0 is left out.
        const float before = i > 0 ? chart.GetNote(i - 1).time : 0.0f;
        if (std::fabs(chart.GetNote(i).time - before) > 0.001f) spread.push_back(i);
    }
    BeginEditing();
    // Two notes have nothing between them to move, so at least three are needed.
    if (spread.size() > 2) {
        const float first = chart.GetNote(spread.front()).time;
        const float last = chart.GetNote(spread.back()).time;
        // Three notes give two steps: times 10, 10.2 and 13 become 10, 11.5 and 13. The outer
        // notes keep their exact times because the interpolation is exact at 0 and 1.
        const float steps = static_cast<float>(spread.size() - 1);
        for (std::size_t n = 0; n < spread.size(); ++n) {
            Note note = chart.GetNote(spread[n]);
            note.time = std::lerp(first, last, static_cast<float>(n) / steps);
            chart.SetNote(note, spread[n]);
        }
    }
    EndEditing();
}

// An add command adds its note, or with 0 or 9 held goes to
// the next or previous note of that type; Ctrl+S saves in between.
void TrackEditorGUI::HandleAddCommands(PlayableTrackData& chart) {
    // The tests are not exclusive: if several add commands arrive in one frame, the last one
    // decides the type. A colour of -1 leaves the choice to AddNote.
    const bool alternate = InputMapping::GetKey(Command::AlternatePress);
    int type = -1;
    int colour = -1;
    if (Pressed(Command::AddNote)) {
        type = Note::NormalNoteCode;
        colour = alternate ? 1 : 0;
    }
    if (Pressed(Command::AddTapNote)) {
        type = Note::ColoredNoteToHit;
        colour = alternate ? 1 : 0;
    }
    if (Pressed(Command::AddSpinLeft)) type = alternate ? Note::PositiveSpinCode : Note::NegativeSpinCode;
    if (Pressed(Command::AddWorm)) type = alternate ? Note::SectionContinuationCode : Note::FreestyleSectionStart;
    if (Pressed(Command::AddDrumBeat)) type = alternate ? Note::HitExtendCode : Note::HitCode;
    if (Pressed(Command::AddScratchSection))
        type = alternate ? Note::SectionContinuationCode : Note::ScratchSectionStartCode;

    // This stands before the return below so that saving works in frames without an add command.
    if (InputMapping::IsCtrlOrCmdBeingHeld() && Input::GetKeyDown(KeyCode::S)) SaveChanges();

    if (type < 0) return;
    if (IsGoToNextModifierKeyDown() || IsGoToPreviousModifierKeyDown()) GoToNoteOfType(chart, type);
    else if (TrackDataIsAvailable()) AddNote(&chart, type, colour);
}

void TrackEditorGUI::GoToNoteOfType(PlayableTrackData& chart, int type) {
    // A spin in either direction answers a search for the other, so one command visits both.
    const auto wanted = [type](const Note& note) {
        return note.type == type || (type == Note::NegativeSpinCode && note.type == Note::PositiveSpinCode) ||
               (type == Note::PositiveSpinCode && note.type == Note::NegativeSpinCode);
    };
    // The search starts from the selected note if exactly one is selected, otherwise from the last
    // note before the cursor. If no note lies before the cursor, a forward search starts at index
    // 0.
    int start = -1;
    int selectedCount = 0;
    for (int i = 0; i < chart.NoteCount(); ++i)
        if (IsNoteSelected(i)) {
            start = i;
            ++selectedCount;
        }
    if (selectedCount != 1) start = chart.GetLastNoteIndexBeforeTime(frameInfo.currentTimeWithLatency);
    int found = -1;
    // The forward direction wins if both modifiers are held.
    if (IsGoToNextModifierKeyDown()) {
        for (int i = start + 1; i < chart.NoteCount() && found < 0; ++i)
            if (wanted(chart.GetNote(i))) found = i;
    } else {
        for (int i = start - 1; i >= 0 && found < 0; --i)
            if (wanted(chart.GetNote(i))) found = i;
    }
    // Without a match the cursor and the selection stay as they were.
    if (found < 0) return;
    SetCurrentTrackTime(chart.GetNote(found).time, true, false);
    SelectAlone(chart, found);
}

// Builds the note at the cursor, takes over colour and column from an earlier note of its kind,
// and for a freestyle section also works out the notes that close it. All of them go in as one
// edit.
void TrackEditorGUI::AddNote(PlayableTrackData* trackData, int type, int colour) {
    if (!trackData) return;
    PlayableTrackData& chart = *trackData;
    Note added;
    added.time = frameInfo.currentTimeWithLatency;
    added.type = static_cast<std::uint8_t>(type);
    const NoteType kind = added.MatchesNoteType(NoteType::IsDrum)    ? NoteType::IsDrum
                          : added.MatchesNoteType(NoteType::IsWheel) ? NoteType::IsWheel
                                                                     : NoteType::None;
    const int previous = kind == NoteType::None ? -1 : chart.GetLastNoteIndexBeforeTimeOfType(added.time, kind);
    // With no earlier note of the kind, the colour comes from the first player's wheel at angle
    // offset 0, or is 0 without a wheel, and the column keeps its default.
    if (previous < 0) {
        Track* track = Track::Instance();
        const PlayState* first = track ? track->playStateFirst() : nullptr;
        const Wheel* wheel = first ? first->wheel.Get() : nullptr;
        added.colorIndex = static_cast<std::uint8_t>(wheel ? wheel->GetColorForAngleOffset(0.0f) : 0);
    } else {
        const Note& before = chart.GetNote(previous);
        added.colorIndex = before.colorIndex;
        added.column = before.column;
    }
    // A colour given by the command replaces the inherited one; the column stays inherited.
    if (colour != -1) added.colorIndex = static_cast<std::uint8_t>(colour);

    std::vector<Note> notes{added};
    if (type == Note::FreestyleSectionStart) {
        // Finds the next note that takes part in section continuations, since what follows decides
        // where the new section may end.
        int next = -1;
        for (int i = previous + 1; i < chart.NoteCount() && next < 0; ++i)
            if (chart.GetNote(i).MatchesNoteType(NoteType::UsesSectionContinuation)) next = i;
        bool needsEnd = true;
        // By default the section lasts one beat, measured in beats so that its length follows the
        // tempo.
        float endTime = chart.GetTimeForBeat(chart.GetBeatAtTime(added.time) + 1.0f);
        std::int8_t endColumn = added.column;
        const Note nextNote = chart.GetNote(next);
        if (next >= 0 && nextNote.IsSectionContinuation()) {
            // That continuation ends the new section; an enclosing freestyle section ends just before it.
            needsEnd = false;
            const std::vector<int>& bindingForNote = chart.SectionContinuationBindingIndexForNoteIndex();
            const std::vector<SectionContinuationBinding>& bindings = chart.SectionContinuationBindings();
            const int binding = static_cast<std::size_t>(next) < bindingForNote.size()
                                    ? bindingForNote[static_cast<std::size_t>(next)]
                                    : -1;
            // The index of the note that the continuation closes at present, or -1 if the tables
            // hold no binding for it.
            const int boundTo =
                binding >= 0 && static_cast<std::size_t>(binding) < bindings.size()
                    ? bindings[static_cast<std::size_t>(binding)].boundToIndex
                    : -1;
            if (boundTo >= 0 && boundTo < chart.NoteCount() && chart.GetNote(boundTo).IsFreestyleSection()) {
                Note close;
                close.type = Note::SectionContinuationCode;
                close.column = added.column;
                // The gap is 0.01, or half the distance if the sections start closer together.
                // Starts at 5.0 and 5.008 put the end at 5.004, still after the enclosing start.
                close.time = added.time - std::min(0.01f, (added.time - chart.GetNote(boundTo).time) * 0.5f);
                notes.push_back(close);
            }
        } else if (next >= 0) {
            // The next section starts before any continuation, so the end must come ahead of it.
            // With a start at 10, a beat of 0.5 and the next section at 10.2, the end moves from
            // 10.5 to 10.19. It takes that section's column.
            endTime = std::min(endTime, nextNote.time - std::min(0.01f, (nextNote.time - added.time) * 0.5f));
            endColumn = nextNote.column;
        }
        if (needsEnd) {
            Note end;
            end.type = Note::SectionContinuationCode;
            end.column = endColumn;
            const std::vector<PlayableTrackDataSection>& sections = chart.TrackDataSections();
            // The end may not pass the end of the chart's last data section.
            end.time = sections.empty() ? endTime : std::min(endTime, sections.back().endTime);
            notes.push_back(end);
        }
    }
    BeginEditing();
    chart.AddNotes(notes);
    EndEditing();
}

} // namespace vurn
