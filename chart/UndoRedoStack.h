#pragma once
// The track editor's undo history: whole-record JSON snapshots per edit, overwritten back on undo and redo.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/scene/Event.h"

namespace vurn {

// One object of an edit: its JSON before the edit and, from the first undo
// on, its JSON after it.
struct RecordedObject {
    std::string serialized;
    std::string serializedBeforeUndo;
    engine::Handle<engine::Object> objectReference;
};

struct UndoRedoStackFrame {
    int recordedOnFrame = 0;
    std::vector<RecordedObject> recordedObjects;
};

// The editor's undo history: one frame per edit, each holding a JSON snapshot
// of every record the edit may touch. Undo and redo overwrite the records with
// the snapshot from before or after the edit. One stack per boot (installed
// through engine::ProcessInstance by InstallNew); the static calls do nothing
// while none is installed.
class UndoRedoStack {
public:
    // Raised after an undo or redo overwrote records, with the objects it overwrote.
    static inline engine::Event<std::span<engine::Object* const>> OnRecordsOverwritten;

    // A fresh, empty stack for this boot, in place of any before it.
    static void InstallNew();
    static UndoRedoStack* Current();

    // A frame holding each object's current JSON; the frames that could be
    // redone are dropped. Missing objects are skipped. The name is not kept.
    static void RecordObjects(std::span<engine::Object* const> objectsToRecord, std::string_view name);
    static void PerformUndo();
    static void PerformRedo();
    static void ClearHistory();
    static bool HasPerformedUndoRedo();
    static void UsePerformedUndoRedo();

    const std::vector<UndoRedoStackFrame>& stack() const { return m_stack; }
    int currentStackFrameIndex() const { return m_currentStackFrameIndex; }

private:
    // Writes the text into the object; a read the object refuses leaves it as it was.
    static void Overwrite(engine::Object& object, const std::string& text);
    void RaiseOverwritten(const UndoRedoStackFrame& frame);

    std::vector<UndoRedoStackFrame> m_stack;
    int m_currentStackFrameIndex = 0;
    bool m_hasPerformedUndoRedo = false;
    std::vector<engine::Object*> m_overwritten;
};

}  // namespace vurn
