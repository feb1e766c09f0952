// TrackEditorGUI: the modifier keys, the frame's snapshot of the conductor and the arrow-key cursor.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "editor/TrackEditorGUI.h"
#include "engine/input/Input.h"
#include "input/InputMapping.h"
#include "play/Track.h"
#include "play/TrackMusicScheduler.h"

namespace vurn {

namespace {

using engine::Input;
using engine::KeyCode;

bool EitherHeld(KeyCode left, KeyCode right) { return Input::GetKey(left) || Input::GetKey(right); }

// The play reads the chart through const views; the editor is its one writer.
PlayableTrackData* EditableChart(const PlayableTrackData* chart) { return const_cast<PlayableTrackData*>(chart); }

void SelectOnlyNote(PlayableTrackData& chart, int noteIndex) {
    chart.ClearNoteSelection();
    // Edits a copy and hands the whole vector back. An index outside it, such as -1, leaves no
    // note selected.
    std::vector<bool> selection = chart.NoteIsSelected();
    if (noteIndex >= 0 && static_cast<std::size_t>(noteIndex) < selection.size())
        selection[static_cast<std::size_t>(noteIndex)] = true;
    chart.NoteIsSelected(std::move(selection));
}

} // namespace

// ---- Modifier keys ----

bool TrackEditorGUI::IsMovementModifierKeyDown() {
    return EitherHeld(KeyCode::LeftCommand, KeyCode::RightCommand) ||
           EitherHeld(KeyCode::LeftControl, KeyCode::RightControl);
}
// Besides selecting, Shift also turns the clap toggle key into a switch in HandleClapNotes.
bool TrackEditorGUI::IsMultipleSelectModifierKeyDown() { return EitherHeld(KeyCode::LeftShift, KeyCode::RightShift); }
bool TrackEditorGUI::IsSizeModifierKeyDown() { return EitherHeld(KeyCode::LeftAlt, KeyCode::RightAlt); }
bool TrackEditorGUI::IsMinuteMovementModifierKeyDown() {
    return InputMapping::GetKey(InputMapping::VurnCommands::MinuteMovementModifier);
}
bool TrackEditorGUI::IsMoveToNextNoteModifierKeyDown() { return Input::GetKey(KeyCode::D); }
bool TrackEditorGUI::IsGoToNextModifierKeyDown() { return Input::GetKey(KeyCode::Alpha0); }
bool TrackEditorGUI::IsGoToPreviousModifierKeyDown() { return Input::GetKey(KeyCode::Alpha9); }

// ---- The frame's snapshot ----

void TrackEditorGUI::UpdateFrameInfo() {
    // Reset before the Track is looked up, so that without one no chart pointer or time of the
    // previous frame remains.
    frameInfo = FrameInfo();
    Track* track = Track::Instance();
    if (!track) return;
    frameInfo.trackData = EditableChart(track->PlayHandleData());
    // Two times are kept: this one, asked for with zero latency, drives the claps, while the first
    // play state's time below is the cursor that the arrow keys move from.
    frameInfo.currentTimeNoLatency = track->GetCurrentTrackTime(0.0, Track::MusicContext::Game);
    frameInfo.basePitch = track->basePitch();
    if (const PlayState* first = track->playStateFirst()) frameInfo.currentTimeWithLatency = first->currentTrackTime;
}

// ---- The arrow keys ----

void TrackEditorGUI::MoveCursor(int quantizationTicks, bool canChangeSelection) {
    SetCurrentTrackTime(GetQuantizedMoveTime(frameInfo.currentTimeWithLatency, quantizationTicks), canChangeSelection,
                        false);
}

// Tries the cases in a fixed order: playing music, keys that belong to moving notes, the jump to a
// note that selects it, the jump to a note with Shift, and last the plain step in ticks. Up wins
// if both arrows go down in one frame.
void TrackEditorGUI::MoveCursor(bool canChangeSelection) {
    const int d = Input::GetKeyDown(KeyCode::UpArrow) ? 1 : (Input::GetKeyDown(KeyCode::DownArrow) ? -1 : 0);
    if (d == 0) return;
    const int scale = IsSizeModifierKeyDown() ? 8 : 1;
    Track* track = Track::Instance();
    if (track && track->IsPlayingTrackMusic()) {
        // While music plays, up moves 8 ticks and down 16; with Alt held it is 64 and 128.
        MoveCursor((d > 0 ? d : 2 * d) * scale * 8, canChangeSelection);
        return;
    }
    PlayableTrackData* chart = frameInfo.trackData;
    // Those combinations move the selected notes instead.
    if (!chart || IsMovementModifierKeyDown() || IsMinuteMovementModifierKeyDown()) return;
    const float cursor = frameInfo.currentTimeWithLatency;
    if (IsMoveToNextNoteModifierKeyDown() && canChangeSelection) {
        // After the loop this is the last selected note; it is used only when the count is exactly
        // 1, so the -1 never reaches GetNote.
        int selected = -1;
        int selectedCount = 0;
        for (int i = 0; i < chart->NoteCount(); ++i)
            if (chart->IsNoteSelected(i)) {
                selected = i;
                ++selectedCount;
            }
        int target = 0;
        const int atCursor = chart->GetNoteIndexAtTime(cursor);
        // With the cursor on the single selected note, the step goes by index. Going by time would
        // skip the other notes at that same time, which could then never be reached one by one.
        if (selectedCount == 1 && atCursor >= 0 && std::fabs(chart->GetNote(atCursor).time - chart->GetNote(selected).time) < 0.001f)
            target = selected + d;
        else
            target = d > 0 ? chart->GetLastNoteIndexBeforeTime(cursor + 0.01f) + 1
                           : chart->GetLastNoteIndexBeforeTime(cursor - 0.01f);
        // Must precede the clamp, which would turn an empty chart's target into index 0, a note
        // that does not exist.
        if (chart->NoteCount() == 0) return;
        target = std::max(0, std::min(target, chart->NoteCount() - 1));
        SetCurrentTrackTime(chart->GetNote(target).time, true, false);
        // Done after the time change, which is allowed to alter the selection, so that exactly the
        // target ends up selected.
        SelectOnlyNote(*chart, target);
        return;
    }
    // Alt excludes this jump, so Shift with Alt falls through to the step of 8 ticks. Unlike the
    // jump above, it leaves the cursor where it is when no further note lies in that direction.
    if (IsMultipleSelectModifierKeyDown() && !IsSizeModifierKeyDown() && canChangeSelection) {
        if (d < 0) {
            const int before = chart->GetLastNoteIndexBeforeTime(cursor - 0.01f);
            if (before >= 0) SetCurrentTrackTime(chart->GetNote(before).time, true, false);
        } else {
            const int after = chart->GetLastNoteIndexBeforeTime(cursor + 0.01f) + 1;
            if (after < chart->NoteCount()) SetCurrentTrackTime(chart->GetNote(after).time, true, false);
        }
        return;
    }
    MoveCursor(d * scale, canChangeSelection);
    if (track) {
        // The snapshot was taken before the move, so the time is read again and written to both
        // the track and frameInfo; otherwise later code in this frame would still work with the
        // old cursor.
        track->currentAudioTrackTime = static_cast<float>(
            track->GetCurrentTrackTime(TrackMusicScheduler::AudioLatencySetting(), Track::MusicContext::Game));
        frameInfo.currentTimeWithLatency = track->currentAudioTrackTime;
    }
}

// ---- Selecting a note ----

void TrackEditorGUI::SelectNote(int noteIndex) {
    PlayableTrackData* chart = frameInfo.trackData;
    if (!chart || noteIndex < 0 || noteIndex >= chart->NoteCount()) return;
    SetCurrentTrackTime(chart->GetNote(noteIndex).time, true, true);
    // In other editor modes only the cursor moves and the selection is not narrowed to this note.
    if (editorMode() == EditorMode::NoteEditor) SelectOnlyNote(*chart, noteIndex);
}

bool TrackEditorGUI::IsNoteSelected(int noteIndex) {
    Track* track = Track::Instance();
    // Asks the play state directly instead of frameInfo, so the answer does not depend on
    // UpdateFrameInfo having run.
    const PlayState* first = track ? track->playStateFirst() : nullptr;
    const PlayableTrackData* chart = first ? first->trackData() : nullptr;
    return chart && Track::IsEditing() && chart->IsNoteSelected(noteIndex);
}

bool TrackEditorGUI::TrackDataIsAvailable() {
    Track* track = Track::Instance();
    const PlayState* first = track ? track->playStateFirst() : nullptr;
    return first && first->trackData();
}

void TrackEditorGUI::SaveChanges() {
    // This check covers the whole chain of Track, play state and chart, which is why the next line
    // can follow it without testing each pointer.
    if (!TrackDataIsAvailable()) return;
    if (PlayableTrackData* chart = EditableChart(Track::Instance()->playStateFirst()->trackData())) chart->SaveChanges();
}

} // namespace vurn
