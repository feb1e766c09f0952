#pragma once
// The editor's undo history of one playable chart: the edit count and the state saved for each.

#include <cstdint>
#include <vector>

#include "engine/content/Asset.h"

namespace vurn {

// The editor's undo history of one playable chart: the count of begun edits
// and the editor's state saved for each count. Only the count is stored, so an
// undo or redo of the store restores it while the saved states stay.
class TrackEditorUndoRedoStore : public engine::Asset {
public:
    static constexpr const char* AssetName = "TrackEditorUndoRedoStore";

    struct EditorStateForUndo {
        double trackTime = 0.0;
        std::vector<bool> selectedNotes;
        // False for an entry made only to grow the list.
        bool written = false;
    };

    TrackEditorUndoRedoStore() : engine::Asset(AssetName) {}

    std::int32_t undoRedoCount = 0;
    std::vector<EditorStateForUndo> editorStateForUndos;

    static void DescribeFields(engine::FieldList<TrackEditorUndoRedoStore>& f) {
        f.Base<engine::Asset>();
        f.Add("undoRedoCount", &TrackEditorUndoRedoStore::undoRedoCount);
    }

    // Grows the list to hold `count` and keeps the time and a copy of the selection there.
    void SetStateForUndo(std::int32_t count, double trackTime, const std::vector<bool>& selectedNotes) {
        if (count < 0) return;
        if (editorStateForUndos.size() <= static_cast<std::size_t>(count))
            editorStateForUndos.resize(static_cast<std::size_t>(count) + 1);
        editorStateForUndos[static_cast<std::size_t>(count)] = EditorStateForUndo{trackTime, selectedNotes, true};
    }
    // Null for a count whose state was never written.
    const EditorStateForUndo* StateForUndo(std::int32_t count) const {
        if (count < 0 || static_cast<std::size_t>(count) >= editorStateForUndos.size()) return nullptr;
        const EditorStateForUndo& state = editorStateForUndos[static_cast<std::size_t>(count)];
        return state.written ? &state : nullptr;
    }
};

inline const engine::RegisterType<TrackEditorUndoRedoStore, engine::Asset> trackEditorUndoRedoStoreType{
    "vurn::TrackEditorUndoRedoStore"};

}  // namespace vurn
