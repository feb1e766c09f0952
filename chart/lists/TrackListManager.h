#pragma once
// The keeper of the loaded track lists: updates each once per frame, owns the
// primary list's view per unlock type and the activity view, and says when a
// primary view has been re-sorted. Lives on its own hidden scene object.

#include <memory>
#include <vector>

#include "chart/lists/TrackList.h"
#include "core/counters/ChangeCounters.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vurn {

class TrackListManager final : public engine::MonoBehaviour {
public:
    using PrimaryFiltersChanged = engine::Event<>;

    // Made on first use, on the scene object "TrackListManager".
    static TrackListManager* Instance();
    // The manager when one exists; never makes one.
    static TrackListManager* ExistingInstance();

    // A list may be added twice; a removal takes its first entry.
    static void AddTrackList(TrackList* list);
    static void RemoveTrackList(TrackList* list);

    // None until the primary list exists.
    static TrackList::FilteredTrackList* GetPrimaryFilteredTrackList(TrackUnlockType unlockType);
    static TrackList::FilteredTrackList* ActivityTracks();
    static PrimaryFiltersChanged& OnPrimaryFiltersChanged();
    // The change counter combined over every primary view.
    static const std::shared_ptr<ChangeCountersCombined>& PrimaryFilteredListsChangeCounter();

    // Installs the start-up's wait for the primary list's handles.
    static void InstallServices();

    const std::vector<engine::Handle<TrackList>>& TrackLists() const { return trackLists; }

    void Update() override;
    void OnDestroy() override;

private:
    void CreatePrimaryViews(TrackList& primary);
    void CreateActivityView(TrackList& primary);

    std::vector<engine::Handle<TrackList>> trackLists;
    std::vector<std::unique_ptr<TrackList::FilteredTrackList>> primaryFilteredLists;
    ImplicitChangeCountChecker primaryFilteredListsChangeChecker{PrimaryFilteredListsChangeCounter()};
    std::unique_ptr<TrackList::FilteredTrackList> _activityTrackList;
};

}  // namespace vurn
