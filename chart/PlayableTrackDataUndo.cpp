// PlayableTrackData: restoring the editor's note selection after an undo or redo, and saving.
#include <algorithm>

#include "chart/PlayableTrackData.h"
#include "chart/TranslationReference.h"
#include "engine/ProcessInstance.h"
#include "framework/states/MenuFrameworkServices.h"
#include "playerdata/save/ISaveDataFile.h"

namespace vurn {

namespace {

// Brings the editor's cached selection in line with the undo store and writes the charts' custom
// files. The store's undo count links the two jobs: ProcessRedoUndo acts when it differs from the
// count last seen, and SaveChanges records it as the saved point. Saving and the dirty check both
// take their files from GetCustomFiles.
constexpr float NoticeSeconds = 3.0f;

}  // namespace

void PlayableTrackData::ProcessRedoUndo() {
    const TrackEditorUndoRedoStore& store = *m_undoRedoStore;
    if (m_editorCache.undoRedoCount == store.undoRedoCount) return;
    // Recorded before the lookup, so a count without a stored state is not looked up again on the
    // next call.
    m_editorCache.undoRedoCount = store.undoRedoCount;
    const TrackEditorUndoRedoStore::EditorStateForUndo* state = store.StateForUndo(store.undoRedoCount);
    if (!state) return;
    // Sized by the present notes, not the stored flags: with 5 notes and 3 flags the last two stay
    // unselected, and surplus flags are dropped.
    std::vector<bool> selection(static_cast<std::size_t>(std::max(NoteCount(), 0)), false);
    for (std::size_t i = 0; i < selection.size() && i < state->selectedNotes.size(); ++i)
        selection[i] = state->selectedNotes[i];
    m_editorCache.noteIsSelected = std::move(selection);
    // Raised last, so listeners already see the restored selection.
    OnUndoRedoPerformed.Raise(state->trackTime);
}

void PlayableTrackData::GetCustomFiles(std::vector<std::shared_ptr<IMultiAssetSaveFile>>& listForCustomsSaveFiles) const {
    listForCustomsSaveFiles.clear();
    for (const engine::Handle<TrackData>& chart : m_trackDataList) {
        std::shared_ptr<IMultiAssetSaveFile> file = chart ? chart->CustomFile() : nullptr;
        // Charts can share a file; the search keeps its first appearance only, in chart order.
        if (file && std::find(listForCustomsSaveFiles.begin(), listForCustomsSaveFiles.end(), file) ==
                        listForCustomsSaveFiles.end())
            listForCustomsSaveFiles.push_back(std::move(file));
    }
}

bool PlayableTrackData::AnyCustomFileIsDirty() const {
    std::vector<std::shared_ptr<IMultiAssetSaveFile>> files;
    GetCustomFiles(files);
    return std::any_of(files.begin(), files.end(), [](const std::shared_ptr<IMultiAssetSaveFile>& file) {
        // A file that is not an ISaveDataFile fails the cast and counts as not dirty.
        const auto* saveFile = dynamic_cast<const ISaveDataFile*>(file.get());
        return saveFile && saveFile->IsDirty();
    });
}

void PlayableTrackData::SaveChanges() {
    std::vector<std::shared_ptr<IMultiAssetSaveFile>> files;
    GetCustomFiles(files);
    if (!HasUnsavedChanges() && !AnyCustomFileIsDirty()) {
        std::string path = files.empty() ? m_name : files.front()->FilePath();
        if (path.empty() && !files.empty()) path = files.front()->FileNameNoExtension();
        TranslationReference upToDate("FileUpToDate");
        engine::ProcessInstance<IMenuFrameworkServices>::GetOrBase().AddNotice(upToDate.Formatted(path),
                                                                              NoticeSeconds);
        return;
    }
    // Each file once, though several charts may live in it; the file shows its own notice.
    for (const std::shared_ptr<IMultiAssetSaveFile>& file : files) {
        // The write depends on the dirty flag, so it is set first to include files not yet marked.
        file->MarkDirty();
        file->WriteToDiskIfDirty(true);
    }
    m_editorCache.savedAtUndoCount = m_undoRedoStore->undoRedoCount;
}

}  // namespace vurn
