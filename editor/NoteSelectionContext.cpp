// NoteSelectionContext: the invalid-note contexts of chart records and selecting one in the editor.
#include "editor/NoteSelectionContext.h"

#include <algorithm>

#include "chart/PlayableTrackData.h"
#include "editor/TrackEditorGUI.h"
#include "engine/ProcessInstance.h"
#include "play/Track.h"

namespace vurn {

namespace {

// Records are matched by identity, not by content, so two equal records still have separate
// contexts.
bool IsOf(const NoteSelectionContext& context, const TrackData* trackData) {
    return context.trackData.Get() == trackData;
}

} // namespace

// ---- The store of one boot ----

void NoteSelectionContextStore::InstallServices() {
    // Held here: the slots only watch it. The last boot's contexts go with its store.
    static std::shared_ptr<NoteSelectionContextStore> owned;
    owned = std::make_shared<NoteSelectionContextStore>();
    // Both slots get the same object, so contexts reported through the interface are the ones that
    // Current() leads to.
    engine::ProcessInstance<NoteSelectionContextStore>::Install(owned);
    engine::ProcessInstance<INoteSelectionContexts>::Install(owned);
}

// Callers must allow for null, which is what they get when no store is installed; each function
// below then does nothing or returns an empty result.
NoteSelectionContextStore* NoteSelectionContextStore::Current() {
    return engine::ProcessInstance<NoteSelectionContextStore>::Get();
}

// The interface methods forward to the static functions, which work on the installed store rather
// than on this object.
void NoteSelectionContextStore::RemoveIssueOnAllWithTrackData(const TrackData* trackData) {
    NoteSelectionContext::RemoveIssueOnAllWithTrackData(trackData);
}

void NoteSelectionContextStore::GetInvalidNoteContext(const TrackData* trackData, int noteIndex,
                                                      const std::string& issue) {
    NoteSelectionContext::GetInvalidNoteContext(trackData, noteIndex, issue);
}

void NoteSelectionContextStore::DestroyNoteContextsWithNoIssue(const TrackData* trackData) {
    NoteSelectionContext::DestroyNoteContextsWithNoIssue(trackData);
}

// ---- The list ----

const std::vector<std::unique_ptr<NoteSelectionContext>>& NoteSelectionContext::InvalidNoteContexts() {
    // A lasting empty list, so the returned reference stays valid when there is no store.
    static const std::vector<std::unique_ptr<NoteSelectionContext>> none;
    NoteSelectionContextStore* store = NoteSelectionContextStore::Current();
    return store ? store->invalidNoteContexts : none;
}

NoteSelectionContext* NoteSelectionContext::s_selectWhenTrackDataLoaded() {
    NoteSelectionContextStore* store = NoteSelectionContextStore::Current();
    return store ? store->selectWhenTrackDataLoaded : nullptr;
}

// Finds or creates the context for a record and note index, so reporting the same note again only
// replaces its issue text. The store owns the result. The pointer survives growth of the list,
// because the list holds pointers to separately allocated contexts, but not removal of the entry.
NoteSelectionContext* NoteSelectionContext::GetInvalidNoteContext(const TrackData* trackData, int noteIndex,
                                                                  const std::string& issue) {
    NoteSelectionContextStore* store = NoteSelectionContextStore::Current();
    if (!trackData || !store) return nullptr;
    NoteSelectionContext* context = nullptr;
    for (const std::unique_ptr<NoteSelectionContext>& entry : store->invalidNoteContexts)
        if (IsOf(*entry, trackData) && entry->noteIndex == noteIndex) {
            context = entry.get();
            break;
        }
    // A new context comes back blank, which is why record, index and issue are filled in below for
    // both cases.
    if (!context) context = CreateInvalidNoteContext(trackData, noteIndex);
    context->trackData = trackData;
    context->noteIndex = noteIndex;
    context->issue = issue;
    return context;
}

NoteSelectionContext* NoteSelectionContext::CreateInvalidNoteContext(const TrackData*, int) {
    NoteSelectionContextStore* store = NoteSelectionContextStore::Current();
    if (!store) return nullptr;
    store->invalidNoteContexts.push_back(std::make_unique<NoteSelectionContext>());
    return store->invalidNoteContexts.back().get();
}

// Empties the texts but keeps the contexts, so pointers to them stay valid. A note reported again
// gets a new text through GetInvalidNoteContext; an entry still empty is what
// DestroyNoteContextsWithNoIssue looks for.
void NoteSelectionContext::RemoveIssueOnAllWithTrackData(const TrackData* trackData) {
    NoteSelectionContextStore* store = NoteSelectionContextStore::Current();
    if (!store) return;
    for (const std::unique_ptr<NoteSelectionContext>& entry : store->invalidNoteContexts)
        if (IsOf(*entry, trackData)) entry->issue.clear();
}

void NoteSelectionContext::DestroyNoteContextsWithNoIssue(const TrackData* trackData) {
    NoteSelectionContextStore* store = NoteSelectionContextStore::Current();
    if (!store) return;
    std::vector<std::unique_ptr<NoteSelectionContext>>& list = store->invalidNoteContexts;
    const auto found = std::find_if(list.begin(), list.end(), [trackData](const auto& entry) {
        return IsOf(*entry, trackData) && entry->issue.empty();
    });
    if (found == list.end()) return;
    // A destroyed context no longer waits.
    if (store->selectWhenTrackDataLoaded == found->get()) store->selectWhenTrackDataLoaded = nullptr;
    list.erase(found);
}

// A failed attempt leaves the context waiting, so this can be called repeatedly until the chart is
// ready.
void NoteSelectionContext::SelectWaitingContextIfPossible() {
    NoteSelectionContextStore* store = NoteSelectionContextStore::Current();
    if (!store || !store->selectWhenTrackDataLoaded) return;
    if (store->selectWhenTrackDataLoaded->BecomeSelectedNoteIfPossible()) store->selectWhenTrackDataLoaded = nullptr;
}

// ---- Selecting ----

bool NoteSelectionContext::BecomeSelectedNoteIfPossible() {
    // The playing state must be both the current and the wanted one, so nothing is selected while
    // the game is on its way into or out of it. The chart must be loaded as well.
    Track* track = Track::Instance();
    if (!track || !track->IsInGameState(Track::TrackGameState::PlayingGameRoot) ||
        !track->ShouldBeInGameState(Track::TrackGameState::PlayingGameRoot) || !track->IsPlayHandleLoaded())
        return false;
    const PlayableTrackData* chart = track->PlayHandleData();
    const TrackData* record = trackData.Get();
    if (!chart || !record) return false;
    const std::vector<PlayableTrackDataSection>& sections = chart->TrackDataSections();
    // A chart can consist of several records, so the section that came from this context's record
    // has to be found first. If the chart has none, the selection fails and the track is left
    // untouched.
    const auto section = std::find_if(sections.begin(), sections.end(), [record](const PlayableTrackDataSection& s) {
        return s.trackData.Get() == record;
    });
    if (section == sections.end()) return false;
    // From here on the call succeeds. The track is switched to recording and paused before the
    // note is selected.
    track->SwitchToRecording();
    track->SetDebugPaused(true);
    if (TrackEditorGUI* editor = engine::ProcessInstance<TrackEditorGUI>::Get()) {
        // The editor may not have updated since the chart loaded.
        editor->UpdateFrameInfo();
        // The stored index counts within the record, the editor's within the whole chart. A
        // section starting at note 120 with index 5 selects note 125.
        editor->SelectNote(section->firstNoteIndex + noteIndex);
    }
    // Also reached without an editor, so a waiting context is then cleared as done.
    return true;
}

// Selects at once or becomes the waiting context. There is one waiting place, so a later call
// replaces an earlier context that has not been selected yet.
void NoteSelectionContext::Load() {
    if (BecomeSelectedNoteIfPossible()) return;
    if (NoteSelectionContextStore* store = NoteSelectionContextStore::Current()) store->selectWhenTrackDataLoaded = this;
}

void NoteSelectionContext::LoadWithDialogIfNeeded() {
    // Unlike Load, a failed attempt is not remembered for later.
    if (trackData) BecomeSelectedNoteIfPossible();
}

std::string NoteSelectionContext::GetAssetPath(const engine::Object*) { return {}; }

} // namespace vurn
