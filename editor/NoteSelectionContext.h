#pragma once
// A problem note of a chart record that can bring the editor to it, and the
// list of them that a chart's invalid-note check keeps.

#include <memory>
#include <string>
#include <vector>

#include "chart/NoteSelectionContexts.h"
#include "chart/TrackData.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"

namespace vurn {

// One note with problems: the chart record that holds it, its index in that
// record and the problem texts (joined by line breaks; empty once fixed).
// Selecting it opens the editor on the playing chart, paused at the note.
class NoteSelectionContext : public engine::Asset {
public:
    static constexpr const char* AssetName = "NoteSelectionContext";

    engine::Handle<const TrackData> trackData;
    int noteIndex = 0;
    std::string issue;

    NoteSelectionContext() : engine::Asset(AssetName) {}
    virtual ~NoteSelectionContext() = default;

    // ---- The list, one context per record and note (empty while no list is installed) ----
    static const std::vector<std::unique_ptr<NoteSelectionContext>>& InvalidNoteContexts();
    // The context waiting for its chart to load; null when none waits.
    static NoteSelectionContext* s_selectWhenTrackDataLoaded();

    // Null without a record; else the record's context for the note (made
    // when missing), now naming the issue.
    static NoteSelectionContext* GetInvalidNoteContext(const TrackData* trackData, int noteIndex,
                                                       const std::string& issue);
    // A new context in the list; the caller fills it.
    static NoteSelectionContext* CreateInvalidNoteContext(const TrackData* trackData, int noteIndex);
    static void RemoveIssueOnAllWithTrackData(const TrackData* trackData);
    // Removes one context of the record that has no issue left: the first.
    static void DestroyNoteContextsWithNoIssue(const TrackData* trackData);
    // The per-frame step: the waiting context is selected once it can be.
    static void SelectWaitingContextIfPossible();

    // While a chart whose sections hold the record plays: the editor opens,
    // debug-paused, with this note alone selected. False when it cannot.
    bool BecomeSelectedNoteIfPossible();
    // Selects it now, or waits for the chart.
    virtual void Load();
    void LoadWithDialogIfNeeded();
    static std::string GetAssetPath(const engine::Object* object);
    void SelectionChanged() {}
};

// The list and the waiting context of one boot, and the chart's seam to them.
class NoteSelectionContextStore final : public INoteSelectionContexts {
public:
    // A fresh, empty store for this boot, in place of any before it.
    static void InstallServices();
    static NoteSelectionContextStore* Current();

    void RemoveIssueOnAllWithTrackData(const TrackData* trackData) override;
    void GetInvalidNoteContext(const TrackData* trackData, int noteIndex, const std::string& issue) override;
    void DestroyNoteContextsWithNoIssue(const TrackData* trackData) override;

    std::vector<std::unique_ptr<NoteSelectionContext>> invalidNoteContexts;
    NoteSelectionContext* selectWhenTrackDataLoaded = nullptr;
};

namespace detail {
inline const engine::RegisterType<NoteSelectionContext, engine::Asset> noteSelectionContextRegistration{
    "vurn::NoteSelectionContext"};
} // namespace detail

} // namespace vurn
