// TrackListManager: the per-frame update of the lists and the primary and activity views.
#include "chart/lists/TrackListManager.h"

#include <algorithm>
#include <string>

#include "chart/lists/TrackSortingMethods.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/MetadataHandleServices.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "framework/game/StartupServices.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

namespace {

// Keeps the registered track lists current and derives from the primary list one view per unlock
// type plus an activity view. Lists register through AddTrackList, which makes the manager if
// needed; Update then refreshes the lists, builds the views once a primary list exists, refreshes
// them and raises the change event. The views are therefore missing until the first Update that
// finds a primary list. The change counter and the event are function statics, so they can be used
// before a manager exists.
constexpr TrackUnlockType kUnlockTypes[] = {TrackUnlockType::LevelUp, TrackUnlockType::DailyReward,
                                            TrackUnlockType::Activity};

// The start-up waits until the primary list has its first set of handles.
class StartupTrackLists final : public IStartupTrackLists {
public:
    bool PrimaryTrackListExists() const override { return TrackList::PrimaryList() != nullptr; }
    bool PrimaryTrackListHandlesLoaded() const override {
        TrackList* primary = TrackList::PrimaryList();
        if (!primary || !primary->AreHandlesLoaded()) return false;
        // The start-up may ask this repeatedly; the flag keeps the summary to one log entry, and
        // is mutable because the query is const.
        if (!logged) {
            logged = true;
            std::string titles;
            for (const std::shared_ptr<MetadataHandle>& handle : primary->MetadataHandles()) {
                const TrackInfoMetadata* metadata = handle->TrackInfoMetadata();
                titles += (titles.empty() ? "" : ", ") + (metadata ? metadata->title : std::string("?"));
            }
            engine::Log::Info("Start-up: the primary track list \"" + primary->GetName() + "\" has loaded " +
                              std::to_string(primary->MetadataHandles().size()) + " track(s): " + titles);
        }
        return true;
    }

private:
    mutable bool logged = false;
};

int DayRewardsReceived() {
    // The tour is looked up on each call, so the activity view's counter can poll this function; a
    // missing tour counts as 0 rewards.
    ITourProgress* tour = engine::ProcessInstance<ITourProgress>::Get();
    return tour ? tour->DayRewardsReceived() : 0;
}

}  // namespace

TrackListManager* TrackListManager::ExistingInstance() { return engine::ProcessInstance<TrackListManager>::Get(); }

TrackListManager* TrackListManager::Instance() {
    if (TrackListManager* existing = ExistingInstance()) return existing;
    engine::GameObject* object = engine::GameObject::Create("TrackListManager");
    if (!object) return nullptr;
    object->SetHideFlags(engine::HideFlags::HideInHierarchy | engine::HideFlags::DontSave);
    engine::DontDestroyOnLoad(object);
    TrackListManager* manager = object->AddComponent<TrackListManager>();
    // Installing is what lets ExistingInstance find the manager, so a later Instance call returns
    // it instead of making a second object.
    if (manager) engine::ProcessInstance<TrackListManager>::Install(manager);
    return manager;
}

void TrackListManager::OnDestroy() {
    // A manager that is not the installed one must not clear the entry of the one that is.
    if (ExistingInstance() == this) engine::ProcessInstance<TrackListManager>::Remove(this);
}

void TrackListManager::AddTrackList(TrackList* list) {
    // A null list is turned away before Instance runs, so it can't bring a manager into being.
    TrackListManager* manager = list ? Instance() : nullptr;
    if (manager) manager->trackLists.emplace_back(list);
}

void TrackListManager::RemoveTrackList(TrackList* list) {
    TrackListManager* manager = ExistingInstance();
    if (!manager || !list) return;
    auto& lists = manager->trackLists;
    auto found = std::find_if(lists.begin(), lists.end(), [list](const engine::Handle<TrackList>& held) {
        return held.Get() == list;
    });
    if (found != lists.end()) lists.erase(found);
}

TrackList::FilteredTrackList* TrackListManager::GetPrimaryFilteredTrackList(TrackUnlockType unlockType) {
    TrackListManager* manager = ExistingInstance();
    // The views stand in the order of kUnlockTypes but are looked up by the enum's numeric value,
    // so that array must follow those values. Before the views are built the size is 0 and each
    // index is refused.
    const auto index = static_cast<std::size_t>(unlockType);
    if (!manager || index >= manager->primaryFilteredLists.size()) return nullptr;
    return manager->primaryFilteredLists[index].get();
}

TrackList::FilteredTrackList* TrackListManager::ActivityTracks() {
    TrackListManager* manager = ExistingInstance();
    return manager ? manager->_activityTrackList.get() : nullptr;
}

TrackListManager::PrimaryFiltersChanged& TrackListManager::OnPrimaryFiltersChanged() {
    static PrimaryFiltersChanged event;
    return event;
}

const std::shared_ptr<ChangeCountersCombined>& TrackListManager::PrimaryFilteredListsChangeCounter() {
    static const std::shared_ptr<ChangeCountersCombined> counter =
        std::make_shared<ChangeCountersCombined>(std::vector<std::shared_ptr<IChangeCounter>>{});
    return counter;
}

void TrackListManager::InstallServices() {
    static const auto lists = std::make_shared<StartupTrackLists>();
    engine::ProcessInstance<IStartupTrackLists>::Install(lists);
}

void TrackListManager::Update() {
    // A list may unload while listed: its entry reads as missing and is skipped.
    for (std::size_t i = 0; i < trackLists.size(); ++i)
        if (TrackList* list = trackLists[i].Get()) list->Update();
    if (TrackList* primary = TrackList::PrimaryList()) {
        if (primaryFilteredLists.empty()) CreatePrimaryViews(*primary);
        if (!_activityTrackList) CreateActivityView(*primary);
    }
    if (_activityTrackList) _activityTrackList->Update();
    for (const std::unique_ptr<TrackList::FilteredTrackList>& view : primaryFilteredLists) view->Update();
    // Checked after the views are refreshed, so listeners read current contents, and changes in
    // several views within one frame raise the event once.
    if (primaryFilteredListsChangeChecker.Check()) OnPrimaryFiltersChanged().Raise();
}

void TrackListManager::CreatePrimaryViews(TrackList& primary) {
    std::vector<std::shared_ptr<IChangeCounter>> counters;
    for (TrackUnlockType unlockType : kUnlockTypes) {
        primaryFilteredLists.push_back(primary.CreateFilteredList(unlockType));
        counters.push_back(primaryFilteredLists.back()->ChangeCounter());
    }
    // The checker member was built on this shared counter while it was empty; replacing the
    // contents lets the checker see the new views without being rebuilt.
    PrimaryFilteredListsChangeCounter()->SetCounters(counters);
}

void TrackListManager::CreateActivityView(TrackList& primary) {
    using View = TrackList::FilteredTrackList;
    ITourProgress* tour = engine::ProcessInstance<ITourProgress>::Get();
    View::SortingParameters parameters;
    parameters.filter = View::FilterDelegate::Of<&ActivityTrackList::FilterIn>();
    parameters.sorting = View::Comparison::Of<&ActivityTrackList::SortTrack>();
    // The filter and order depend on the tour day, the rewards received and player values, which
    // can change while the list itself doesn't; these counters let the view notice that.
    parameters.counter = std::make_shared<ChangeCountersCombined>(std::vector<std::shared_ptr<IChangeCounter>>{
        tour ? tour->DayUpdatedCounter() : nullptr, std::make_shared<ChangeCounterFromDelegate>(&DayRewardsReceived),
        PlayerServiceManager::CurrentGenerationChangeCounter()});
    _activityTrackList = std::make_unique<View>(&primary, std::move(parameters));
}

}  // namespace vurn
