// PlayableTrackData: the edit bracket, note edits and the note selection.
#include <algorithm>
#include <numeric>

#include "chart/ClipInfoAssetReference.h"
#include "chart/PlayableTrackData.h"
#include "chart/UndoRedoStack.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/Log.h"
#include "framework/assets/LoadingHandleAsset.h"

namespace vurn {

// ---- Edit bracket ----

void PlayableTrackData::BeginEditing(double trackTime) { BeginEditing(trackTime, nullptr, false); }

void PlayableTrackData::BeginEditingWithObject(double trackTime, engine::Object* extraObjectToRecord) {
    BeginEditing(trackTime, extraObjectToRecord, false);
}

void PlayableTrackData::BeginEditingJustObject(double trackTime, engine::Object* extraObjectToRecord) {
    BeginEditing(trackTime, extraObjectToRecord, true);
}

// Opens the bracket that SetNote, AddNotes and RemoveNote require; outside it they return without
// changing anything. With justObject, only the undo store and the extra object are recorded, so
// EndEditing sorts and writes notes back only if that object is itself a chart.
void PlayableTrackData::BeginEditing(double trackTime, engine::Object* extraObjectToRecord, bool justObject) {
    ProfilerBlock block = ProfilerBlock::Start("PlayableTrackData_BeginEditing");
    m_editorCache.isEditingAllowed = true;
    TrackEditorUndoRedoStore& store = *m_undoRedoStore;
    // Stored before the objects are recorded, so the record carries the count, time and selection
    // from before the edit. NoteIsSelected also creates the flag array here if it is still empty,
    // which lets AddNotes select just the new notes.
    store.SetStateForUndo(store.undoRedoCount, trackTime, NoteIsSelected());

    // Each object once: a second entry would keep the first's restored state as its "after".
    std::vector<engine::Object*> objects;
    const auto add = [&objects](engine::Object* object) {
        if (object && std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
    };
    add(&store);
    if (!justObject) {
        for (const engine::Handle<TrackData>& chart : m_trackDataList) add(chart.Get());
        for (const std::shared_ptr<ClipInfoAssetReference>& reference : m_individualClipInfos)
            add(reference ? reference->assetWithoutLoading() : nullptr);
    }
    add(extraObjectToRecord);
    UndoRedoStack::RecordObjects(objects, "TrackEdit");

    m_editorCache.currentEditingObjects.assign(objects.begin(), objects.end());
    // Raised after the recording, so the store is handed over with the old number. With a count of
    // 4, the store is recorded at 4, then store and cache both move on to 5.
    ++store.undoRedoCount;
    m_editorCache.undoRedoCount = store.undoRedoCount;
    // The section bounds are frozen as the edit starts, one range per section in section order.
    // WriteNotesBackToCharts matches and shifts notes by these.
    m_editorCache.trackDataTimeRanges.clear();
    for (const PlayableTrackDataSection& section : m_trackDataSections)
        m_editorCache.trackDataTimeRanges.push_back(FloatRange(section.startTime, section.endTime));
}

void PlayableTrackData::EndEditing(double trackTime) {
    ProfilerBlock block = ProfilerBlock::Start("PlayableTrackData_EndEditing");
    // Without an open bracket nothing happens, so a second call neither rewrites charts nor
    // replaces the stored undo state.
    if (!m_editorCache.isEditingAllowed) return;
    bool anyChart = false;
    for (const engine::Handle<engine::Object>& handle : m_editorCache.currentEditingObjects) {
        engine::Object* object = handle.Get();
        if (dynamic_cast<TrackData*>(object)) anyChart = true;
        else if (auto* clip = dynamic_cast<ClipInfo*>(object)) clip->SetDirty();
        else if (auto* asset = dynamic_cast<LoadingHandleAsset*>(object)) asset->SetDirty();
    }
    // The sort comes first so that charts receive ordered notes, and the write must run before the
    // ranges are cleared below: with no ranges it would write no section.
    if (anyChart) {
        SortNotes();
        WriteNotesBackToCharts();
    }
    m_editorCache.trackDataTimeRanges.clear();
    m_editorCache.currentEditingObjects.clear();
    m_editorCache.isEditingAllowed = false;
    // Comes after the sort, so the stored flags match the final note order.
    m_undoRedoStore->SetStateForUndo(m_undoRedoStore->undoRedoCount, trackTime, NoteIsSelected());
}

// Splits the playable list among the charts and turns track time into time from the section's
// start. With sections 0 to 10 and 10 to 20, a note at 12.5 goes to the second chart as 2.5. A
// note at exactly 10 fits both ranges and goes to the first, because `taken` keeps it from the
// second. A note inside no range is written to no chart.
void PlayableTrackData::WriteNotesBackToCharts() {
    const std::vector<Note>& notes = Notes();
    std::vector<bool> taken(notes.size(), false);
    const std::vector<FloatRange>& ranges = m_editorCache.trackDataTimeRanges;
    for (std::size_t i = 0; i < m_trackDataSections.size() && i < ranges.size(); ++i) {
        TrackData* chart = m_trackDataSections[i].trackData.Get();
        if (!chart) continue;
        const FloatRange range = ranges[i];
        std::vector<Note> sectionNotes;
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const Note& note = notes[n];
            // Checkpoint notes are the build's own.
            if (taken[n] || note.type == Note::CheckpointNote) continue;
            // Written as a negation so that a NaN time, which fails both comparisons, is skipped
            // too.
            if (!(range.min <= note.time && note.time <= range.max)) continue;
            taken[n] = true;
            Note relative = note;
            relative.time = note.time - range.min;
            sectionNotes.push_back(relative);
        }
        if (engine::Status written = chart->SetNotes(sectionNotes); !written)
            engine::Log::Error("The notes of '" + chart->Name() + "' were not written back: " + written.message);
    }
}

// ---- Notes ----

void PlayableTrackData::ReplaceNotes(std::vector<Note> notes) {
    // A new table, not an edit in place: readers holding the old one keep a consistent list.
    m_noteData = std::make_shared<const PlayableNoteData>(std::move(notes));
}

// A changed time does not move the note at once: the list is reordered by EndEditing, so indexes
// hold until then.
void PlayableTrackData::SetNote(const Note& note, int noteIndex) {
    if (!m_editorCache.isEditingAllowed || noteIndex < 0 || noteIndex >= NoteCount()) return;
    std::vector<Note> notes = Notes();
    notes[static_cast<std::size_t>(noteIndex)] = note;
    ReplaceNotes(std::move(notes));
}

void PlayableTrackData::AddNotes(const std::vector<Note>& notesToAdd) {
    if (!m_editorCache.isEditingAllowed || notesToAdd.empty()) return;
    // Existing notes at the new times go before anything is inserted, so two added notes that
    // share a time both stay. The inner loop ends because RemoveNote really removes inside a
    // bracket, which the guard above has checked.
    for (const Note& note : notesToAdd)
        for (int at = GetNoteIndexAtTime(note.time); at >= 0; at = GetNoteIndexAtTime(note.time)) RemoveNote(at);
    std::vector<Note> notes = Notes();
    notes.insert(notes.end(), notesToAdd.begin(), notesToAdd.end());
    ReplaceNotes(std::move(notes));
    ResizeNoteIsSelectedArray(true);
}

void PlayableTrackData::RemoveNote(int index) {
    if (!m_editorCache.isEditingAllowed || index < 0 || index >= NoteCount()) return;
    std::vector<Note> notes = Notes();
    notes.erase(notes.begin() + index);
    ReplaceNotes(std::move(notes));
    std::vector<bool>& selection = m_editorCache.noteIsSelected;
    // The flag goes with its note, or later flags would describe the wrong notes. Indexes above
    // the removed one drop by one, so remove several from the highest down.
    if (static_cast<std::size_t>(index) < selection.size()) selection.erase(selection.begin() + index);
}

void PlayableTrackData::SortNotes() {
    ProfilerBlock block = ProfilerBlock::Start("PlayableTrackData_SortNotes");
    const std::vector<Note>& notes = Notes();
    // Indexes are sorted instead of notes, so the flags can follow the same order; notes that
    // compare equal keep their sequence. If the order becomes 1, 2, 0, the note and flag once at 0
    // both end at 2.
    std::vector<int> order(notes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&notes](int a, int b) {
        return Note::CompareNotes(notes[static_cast<std::size_t>(a)], notes[static_cast<std::size_t>(b)]) < 0;
    });
    bool moved = false;
    for (std::size_t i = 0; i < order.size() && !moved; ++i) moved = order[i] != static_cast<int>(i);
    if (!moved) return;
    // The notes and their flags take the one permutation.
    const std::vector<bool> oldSelection = NoteIsSelected();
    std::vector<Note> sorted;
    sorted.reserve(notes.size());
    std::vector<bool> selection(notes.size(), false);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t from = static_cast<std::size_t>(order[i]);
        sorted.push_back(notes[from]);
        selection[i] = from < oldSelection.size() && oldSelection[from];
    }
    // `notes` refers to the table being replaced here, so it must not be read after this call.
    ReplaceNotes(std::move(sorted));
    m_editorCache.noteIsSelected = std::move(selection);
}

// ---- Selection ----

const std::vector<bool>& PlayableTrackData::NoteIsSelected() {
    std::vector<bool>& selection = m_editorCache.noteIsSelected;
    // Fills only an empty array; one of another length is left as it is, and
    // ResizeNoteIsSelectedArray or ClearNoteSelection fits it to the note count.
    if (selection.empty()) selection.assign(static_cast<std::size_t>(std::max(NoteCount(), 0)), false);
    return selection;
}

bool PlayableTrackData::IsNoteSelected(int noteIndex) const {
    // Does not create the array: an index it does not cover counts as unselected.
    const std::vector<bool>& selection = m_editorCache.noteIsSelected;
    return noteIndex >= 0 && static_cast<std::size_t>(noteIndex) < selection.size() &&
           selection[static_cast<std::size_t>(noteIndex)];
}

void PlayableTrackData::ClearNoteSelection() {
    m_editorCache.noteIsSelected.assign(static_cast<std::size_t>(std::max(NoteCount(), 0)), false);
}

void PlayableTrackData::ResizeNoteIsSelectedArray(bool selectNewAdditions) {
    // resize fills only the new entries, and a missing array is all new.
    m_editorCache.noteIsSelected.resize(static_cast<std::size_t>(std::max(NoteCount(), 0)), selectNewAdditions);
}

}  // namespace vurn
