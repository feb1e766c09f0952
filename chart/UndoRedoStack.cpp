// UndoRedoStack: recording snapshots, undo and redo.
#include "chart/UndoRedoStack.h"

#include "chart/TrackData.h"

#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"
#include "framework/assets/AssetReference.h"
#include "framework/assets/IMultiAssetSaveFile.h"

namespace vurn {

void UndoRedoStack::InstallNew() {
    // Kept here: the slot holds only a weak pointer.
    static std::shared_ptr<UndoRedoStack> s_stack;
    s_stack = std::make_shared<UndoRedoStack>();
    engine::ProcessInstance<UndoRedoStack>::Install(s_stack);
}

UndoRedoStack* UndoRedoStack::Current() { return engine::ProcessInstance<UndoRedoStack>::Get(); }

// Call this before the edit, since the snapshot taken here is what undo restores. A frame is added
// even if every object was null, and undoing it then changes no record.
void UndoRedoStack::RecordObjects(std::span<engine::Object* const> objectsToRecord, std::string_view) {
    UndoRedoStack* self = Current();
    if (!self) return;
    UndoRedoStackFrame frame;
    frame.recordedOnFrame = Time::frameCount();
    frame.recordedObjects.reserve(objectsToRecord.size());
    for (engine::Object* object : objectsToRecord) {
        if (!object) continue;
        frame.recordedObjects.push_back(RecordedObject{engine::ObjectToJson(*object), std::string(), object});
    }
    // The index counts the frames currently applied; those at or past it are the ones to redo.
    // With three frames and two undos the index is 1, so two frames are dropped, the new one lands
    // at position 1 and the index becomes 2.
    self->m_stack.resize(static_cast<std::size_t>(self->m_currentStackFrameIndex));
    self->m_stack.push_back(std::move(frame));
    ++self->m_currentStackFrameIndex;
}

void UndoRedoStack::PerformUndo() {
    UndoRedoStack* self = Current();
    if (!self || self->m_currentStackFrameIndex < 1) return;
    // The index moves first because the latest applied frame sits just below it: from 3, undo
    // restores frame 2 and leaves the index at 2, where redo will find that same frame.
    --self->m_currentStackFrameIndex;
    UndoRedoStackFrame& frame = self->m_stack[static_cast<std::size_t>(self->m_currentStackFrameIndex)];
    for (RecordedObject& recorded : frame.recordedObjects) {
        // A record destroyed since (a chart unloaded) has nothing to restore.
        engine::Object* object = recorded.objectReference.Get();
        if (!object) continue;
        // The state after the edit is kept once, at its first undo.
        if (recorded.serializedBeforeUndo.empty()) recorded.serializedBeforeUndo = engine::ObjectToJson(*object);
        Overwrite(*object, recorded.serialized);
    }
    self->m_hasPerformedUndoRedo = true;
    // Raised after the index has moved, so a handler that reads the index sees the position after
    // the step.
    self->RaiseOverwritten(frame);
}

void UndoRedoStack::PerformRedo() {
    UndoRedoStack* self = Current();
    if (!self || self->m_currentStackFrameIndex >= static_cast<int>(self->m_stack.size())) return;
    UndoRedoStackFrame& frame = self->m_stack[static_cast<std::size_t>(self->m_currentStackFrameIndex)];
    for (RecordedObject& recorded : frame.recordedObjects) {
        engine::Object* object = recorded.objectReference.Get();
        // An empty text means the object was already gone when the frame was undone, so there is
        // no later state to bring back.
        if (!object || recorded.serializedBeforeUndo.empty()) continue;
        Overwrite(*object, recorded.serializedBeforeUndo);
    }
    // Redo reads the frame at the index and only then advances, the mirror of undo.
    ++self->m_currentStackFrameIndex;
    self->m_hasPerformedUndoRedo = true;
    self->RaiseOverwritten(frame);
}

void UndoRedoStack::ClearHistory() {
    UndoRedoStack* self = Current();
    if (!self) return;
    self->m_hasPerformedUndoRedo = false;
    self->m_currentStackFrameIndex = 0;
    self->m_stack.clear();
}

bool UndoRedoStack::HasPerformedUndoRedo() {
    UndoRedoStack* self = Current();
    return self && self->m_hasPerformedUndoRedo;
}

void UndoRedoStack::UsePerformedUndoRedo() {
    if (UndoRedoStack* self = Current()) self->m_hasPerformedUndoRedo = false;
}

// The links and the file must be gathered before the read, which overwrites the record they are
// taken from.
void UndoRedoStack::Overwrite(engine::Object& object, const std::string& text) {
    // References read back into a record of a custom file point into that file again.
    std::shared_ptr<IMultiAssetSaveFile> file;
    if (auto* custom = dynamic_cast<ICustomSaveData*>(&object)) file = custom->CustomFile();
    auto* chart = dynamic_cast<TrackData*>(&object);
    // A chart not yet told its file still has references into it.
    if (chart && !file)
        for (const std::shared_ptr<ClipInfoAssetReference>& reference : chart->clipInfoAssetReferences)
            if (reference && !file) file = reference->CustomFile();
    // A chart's path and fever-time links live only in this run: a snapshot holds them as none.
    SplinePathData* path = chart ? chart->SplineData() : nullptr;
    FeverTimeData* feverTime = chart ? chart->FeverTime() : nullptr;
    // The current file is shared state of AssetReference, so it is set just for this read and
    // reset straight after; left in place, it would still be current for later reads of other
    // objects.
    AssetReference<>::SetCurrentDeserialisingCustomFile(file);
    const engine::Status read = engine::ObjectFromJsonOverwrite(object, text);
    AssetReference<>::SetCurrentDeserialisingCustomFile({});
    // The links are put back before the status is looked at, so a chart keeps its path and fever
    // time after a failed read as well.
    if (chart) {
        chart->splinePathData.Set(path);
        chart->_feverTime.Set(feverTime);
    }
    if (!read) engine::Log::Error("An undo step could not restore '" + object.GetName() + "': " + read.message);
}

// Handles are resolved again here, so objects destroyed since are left out. The span views
// m_overwritten, which the next undo or redo refills, so a handler must copy whatever it wants to
// keep.
void UndoRedoStack::RaiseOverwritten(const UndoRedoStackFrame& frame) {
    m_overwritten.clear();
    for (const RecordedObject& recorded : frame.recordedObjects)
        if (engine::Object* object = recorded.objectReference.Get()) m_overwritten.push_back(object);
    OnRecordsOverwritten.Raise(std::span<engine::Object* const>(m_overwritten));
}

}  // namespace vurn
