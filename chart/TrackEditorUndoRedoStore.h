#pragma once
// The editor's undo history of one playable chart: the edit count and the state saved for each.

#include <cstdint>
#include <vector>

namespace vurn {

// The editor's undo history of one playable chart: the count of begun edits
// (restored by an undo or redo) and the editor's state saved for each count.
struct TrackEditorUndoRedoStore {
    struct EditorStateForUndo {
        double trackTime = 0.0;
        std::vector<bool> selectedNotes;
    };

    std::int32_t undoRedoCount = 0;
    std::vector<EditorStateForUndo> editorStateForUndos;

    // Grows the list to hold `count` and keeps the time and a copy of the selection there.
    void SetStateForUndo(std::int32_t count, double trackTime, const std::vector<bool>& selectedNotes) {
        if (count < 0) return;
        if (editorStateForUndos.size() <= static_cast<std::size_t>(count))
            editorStateForUndos.resize(static_cast<std::size_t>(count) + 1);
        editorStateForUndos[static_cast<std::size_t>(count)] = EditorStateForUndo{trackTime, selectedNotes};
    }
    const EditorStateForUndo* StateForUndo(std::int32_t count) const {
        if (count < 0 || static_cast<std::size_t>(count) >= editorStateForUndos.size()) return nullptr;
        return &editorStateForUndos[static_cast<std::size_t>(count)];
    }
};

}  // namespace vurn
