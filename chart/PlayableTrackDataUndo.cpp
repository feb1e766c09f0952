// PlayableTrackData: restoring the editor's note selection after an undo or redo.
#include "chart/PlayableTrackData.h"

#include <algorithm>

namespace vurn {

void PlayableTrackData::ProcessRedoUndo() {
    const TrackEditorUndoRedoStore& store = *m_undoRedoStore;
    if (m_editorCache.undoRedoCount == store.undoRedoCount) return;
    m_editorCache.undoRedoCount = store.undoRedoCount;
    const TrackEditorUndoRedoStore::EditorStateForUndo* state = store.StateForUndo(store.undoRedoCount);
    if (!state) return;
    std::vector<bool> selection(static_cast<std::size_t>(std::max(NoteCount(), 0)), false);
    for (std::size_t i = 0; i < selection.size() && i < state->selectedNotes.size(); ++i)
        selection[i] = state->selectedNotes[i];
    m_editorCache.noteIsSelected = std::move(selection);
    OnUndoRedoPerformed.Raise(state->trackTime);
}

}  // namespace vurn
