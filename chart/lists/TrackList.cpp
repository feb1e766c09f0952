// TrackList: the list's metadata handles, its default views and its tallies.
#include "chart/lists/TrackList.h"

#include <algorithm>

#include "chart/lists/TrackListManager.h"
#include "chart/lists/TrackSortingMethods.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/MetadataHandleServices.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/ProcessInstance.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/game/BuildSettingsSystem.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"

namespace vurn {

namespace {

// Gives back one borrow per entry, so a handle that was borrowed for two sets has to be returned
// through both.
void ReturnAll(AssetLoadingSystem* system, const MetadataHandleArray& handles) {
    if (!system) return;
    for (const std::shared_ptr<MetadataHandle>& handle : handles)
        if (handle) system->ReturnHandle(handle.get());
}

// One of the build settings' list references, copied into a reference of
// the list type so that its first load registers the list.
class BuildSettingsListReference {
public:
    // The member pointer picks which of the settings' list references this object follows, so one
    // class serves both the primary and the utility list.
    explicit BuildSettingsListReference(AssetReference<> BuildSettingsAsset::*field_) : field(field_) {}

    TrackList* List() {
        BuildSettingsAsset* settings = BuildSettingsAsset::Instance();
        if (!settings) return nullptr;
        // Copies only when the settings object differs from the one copied last. The old reference
        // is unloaded before it is overwritten, so that its load of the previous list is released.
        if (copiedFrom.Get() != settings) {
            reference.Unload();
            reference.CopyFrom(&(settings->*field));
            copiedFrom = settings;
        }
        if (reference.AssetName().empty()) return nullptr;
        return reference.asset();
    }

private:
    AssetReference<> BuildSettingsAsset::*field;
    engine::Handle<BuildSettingsAsset> copiedFrom;
    TrackListAssetReference reference;
};

// Writes the tour unlock information of every track of a sorted primary view.
void WriteTourLevelInfo(MetadataHandle* handle, int coinCost, int level, int day) {
    TrackInfoMetadata* metadata = handle ? handle->TrackInfoMetadata() : nullptr;
    if (!metadata) return;
    metadata->tourLevelInfo = TrackInfoMetadata::TourLevelInfo{coinCost, level, day};
}

// A track's position in the sorted view is its track index for the unlock level, so the result
// depends on the view's comparer. These tracks unlock by level, and their day is written as 0.
void OnMainTrackListComplete(const void*, const MetadataHandleArray& handles) {
    ITourProgress* tour = engine::ProcessInstance<ITourProgress>::Get();
    if (!tour || !tour->HasLevelUpUnlocks()) return;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const int level = tour->GetUnlockLevelForTrackIndex(static_cast<int>(i));
        WriteTourLevelInfo(handles[i].get(), tour->FirstNewTrackCoinCostOfLevel(level), level, 0);
    }
}

void OnDailyRewardTrackListComplete(const void*, const MetadataHandleArray& handles) {
    ITourProgress* tour = engine::ProcessInstance<ITourProgress>::Get();
    const std::vector<ITourProgress::TrackUnlock>* unlocks = tour ? tour->TrackUnlocks() : nullptr;
    if (!unlocks) return;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        // Tracks and unlocks are paired by position. With five tracks and three unlocks, the
        // tracks at 3 and 4 get a default unlock rather than a read past the end.
        const ITourProgress::TrackUnlock unlock = i < unlocks->size() ? (*unlocks)[i] : ITourProgress::TrackUnlock{};
        WriteTourLevelInfo(handles[i].get(), unlock.coinCost, 0, unlock.day);
    }
}

// The cost comes from each track's own settings, so unlike the two callbacks above this one does
// not depend on the order of the view.
void OnActivityTrackListComplete(const void*, const MetadataHandleArray& handles) {
    for (const std::shared_ptr<MetadataHandle>& handle : handles) {
        TrackInfoMetadata* metadata = handle ? handle->TrackInfoMetadata() : nullptr;
        if (metadata) WriteTourLevelInfo(handle.get(), metadata->tourSettings.coinCost, 0, 0);
    }
}

}  // namespace

TrackList::TrackList() : TrackList(std::string()) {}

// The default view has no filter, comparer or callback, so it shows every distinct handle in list
// order.
TrackList::TrackList(std::string name) : engine::Asset(std::move(name)) {
    allTrackHandles = std::make_unique<FilteredTrackList>(this);
}

TrackList::~TrackList() {
    // The views first: they hold borrows of the current set.
    allTrackHandles.reset();
    AssetLoadingSystem* system = AssetLoadingSystem::Instance();
    // Current handles are borrowed twice, once for each set, so both sets are returned.
    ReturnAll(system, _metadataHandles);
    if (_loadingHandles) ReturnAll(system, *_loadingHandles);
}

TrackList* TrackList::PrimaryList() {
    ProfilerBlock block = ProfilerBlock::Start("TrackList.PrimaryList");
    // The static reference is made on the first call and kept between calls, so the list it loaded
    // stays loaded.
    static BuildSettingsListReference reference(&BuildSettingsAsset::primaryTracklist);
    return reference.List();
}

TrackList* TrackList::UtilityList() {
    static BuildSettingsListReference reference(&BuildSettingsAsset::utilityTrackList);
    return reference.List();
}

// Updating the view first runs UpdateHandles, which may set the flag that UpdateStats then acts
// on.
void TrackList::Update() {
    allTrackHandles->Update();
    UpdateStats();
}

// Works in two phases over repeated calls: it builds and starts loading a new set, then makes that
// set current once every handle has loaded. Until then the views go on using the previous set.
void TrackList::UpdateHandles() {
    AssetLoadingSystem* system = AssetLoadingSystem::Instance();
    if (!system) return;
    const std::size_t loadingLength = _loadingHandles ? _loadingHandles->size() : 0;
    // Only a changed length is noticed here. Replacing one of ten tracks with another leaves the
    // length at ten, so the caller must use SetHandlesDirty for the change to show.
    if (!_loadingHandles || loadingLength != tracks.size() || _handlesDirty) {
        MetadataHandleArray old = _loadingHandles ? std::move(*_loadingHandles) : MetadataHandleArray();
        _handlesDirty = false;
        _loadingHandles.emplace();
        _loadingHandles->reserve(tracks.size());
        handlesAreLoading = true;
        for (const TrackInfoAssetReference& track : tracks) {
            std::shared_ptr<MetadataHandle> handle = system->BorrowHandle<MetadataHandle>(track);
            handle->LoadIfNeeded();
            _loadingHandles->push_back(std::move(handle));
        }
        // Returned after the new borrows, so tracks in both sets keep their handles borrowed
        // across the rebuild.
        ReturnAll(system, old);
    }
    if (!handlesAreLoading) return;
    // One handle that is not yet loaded holds back the whole swap, so views don't see a partly
    // loaded set.
    for (const std::shared_ptr<MetadataHandle>& handle : *_loadingHandles)
        if (handle->State() != HandleState::Loaded) return;
    // The loading set becomes current; it stays borrowed as the loading set too.
    MetadataHandleArray old = std::move(_metadataHandles);
    handlesAreLoading = false;
    _metadataHandles = *_loadingHandles;
    // Second borrow, for the current set. A track listed once now has two borrows from the list,
    // plus one from each view that keeps it.
    for (const std::shared_ptr<MetadataHandle>& handle : _metadataHandles) system->BorrowHandle(handle.get());
    ReturnAll(system, old);
    requiresStatsUpdate = true;
    // Views compare this count with their own, so raise it only after the new set is in place.
    // Views start at -1 and this at 0, so a view's first update filters even before anything has
    // loaded.
    ++metadataHandlesChangeCount;
}

// Stays true after the first complete set, even while a later rebuild is loading. An empty list
// has nothing to wait for, so its first update raises the count to 1 and this returns true.
bool TrackList::AreHandlesLoaded() {
    Update();
    return metadataHandlesChangeCount > 0;
}

// Drops the top note statistics collected for the previous set. The flag stays set until every
// current handle is loaded, so the reset is retried on later updates.
void TrackList::UpdateStats() {
    if (!requiresStatsUpdate) return;
    for (const std::shared_ptr<MetadataHandle>& handle : _metadataHandles)
        if (handle->State() != HandleState::Loaded) return;
    topNoteStatsPerDifficulty.reset();
    requiresStatsUpdate = false;
}

std::unique_ptr<TrackList::FilteredTrackList> TrackList::CreateFilteredList(TrackUnlockType unlockType) {
    FilteredTrackList::SortingParameters parameters;
    parameters.sorting = TrackSortingMethods::GetSortingComparer(TrackListSortingType::TrackNumber);
    parameters.filter = DefaultFilterDelegateForUnlockType(unlockType);
    parameters.onSortComplete = DefaultSortCompleteDelegate(unlockType);
    return std::make_unique<FilteredTrackList>(this, std::move(parameters));
}

TrackList::FilteredTrackList::FilterDelegate TrackList::DefaultFilterDelegateForUnlockType(TrackUnlockType unlockType) {
    // One target per unlock type for the list's life, so repeated requests compare equal.
    auto [entry, made] = _defaultFilterDelegateForUnlockTypes.try_emplace(unlockType, UnlockTypeFilter{this, unlockType});
    (void)made;
    // The delegate points into the map. A std::map does not move its entries when others are
    // added, so the address holds for the list's life; a vector of filters would break it. The
    // delegate must not be called after the list is gone.
    return FilteredTrackList::FilterDelegate(&TrackList::DefaultFilter, &entry->second);
}

bool TrackList::DefaultFilter(const void* target, MetadataHandle* handle) {
    const auto* filter = static_cast<const UnlockTypeFilter*>(target);
    const TrackInfoMetadata* metadata = handle ? handle->TrackInfoMetadata() : nullptr;
    if (!metadata || metadata->unlockType != filter->unlockType) return false;
    // Other unlock types pass on the type alone. Level-up tracks also need tour progress with
    // level-up unlocks and an order within its track count: with a count of 40, order 40 passes
    // and 41 does not.
    if (filter->unlockType != TrackUnlockType::LevelUp) return true;
    ITourProgress* tour = engine::ProcessInstance<ITourProgress>::Get();
    return tour && tour->HasLevelUpUnlocks() && tour->GetTotalTrackCount() >= metadata->trackOrder;
}

TrackList::FilteredTrackList::SortCompleteDelegate TrackList::DefaultSortCompleteDelegate(TrackUnlockType unlockType) {
    using Delegate = FilteredTrackList::SortCompleteDelegate;
    // The callbacks write positions and costs into the tracks' metadata, so only the primary list
    // may supply them. Their null targets make repeated requests for one unlock type compare
    // equal.
    if (PrimaryList() != this) return {};
    switch (unlockType) {
    case TrackUnlockType::LevelUp: return Delegate(&OnMainTrackListComplete, nullptr);
    case TrackUnlockType::DailyReward: return Delegate(&OnDailyRewardTrackListComplete, nullptr);
    case TrackUnlockType::Activity: return Delegate(&OnActivityTrackListComplete, nullptr);
    }
    return {};
}

// Counts are cached until the player service generation changes or ResetSaveValuesGeneration drops
// them. Counting goes through the default view, which updates the handles first and counts a track
// listed twice only once.
const std::array<int, TrackList::MEDAL_SLOTS>& TrackList::medalsEarnedForDifficulty() {
    const int generation = PlayerServiceManager::CurrentGenerationId();
    if (_medalsEarnedForDifficulty && saveValuesGeneration == generation) return *_medalsEarnedForDifficulty;
    saveValuesGeneration = generation;
    std::array<int, MEDAL_SLOTS> counts{};
    for (const std::shared_ptr<MetadataHandle>& handle : allTrackHandles->FilteredHandles()) {
        std::shared_ptr<MetadataHandle::PlayerValuesCollection> values = handle->PlayerValues();
        for (int k = 0; k < MEDAL_SLOTS; ++k) {
            const IPlayerValue* medal =
                k < static_cast<int>(values->Medals.size()) ? values->Medals[static_cast<std::size_t>(k)].get() : nullptr;
            // Each track adds 0 to 3 per slot: a stored 5 counts as 3 and a stored -1 as 0. A slot
            // beyond the track's medal values is passed as null with a default of 0.
            counts[static_cast<std::size_t>(k)] += std::clamp(PlayerValueHelper::GetValue(medal, 0), 0, 3);
        }
    }
    _medalsEarnedForDifficulty = counts;
    return *_medalsEarnedForDifficulty;
}

TrackData::NoteStats TrackList::GetTopNoteStatsForDifficulty(int difficulty) const {
    // Easy is slot 0, so difficulty 2 reads slot 0 and 6 reads slot 4, while 1 and 7 are out of
    // range and give default statistics. The same default comes back when nothing has been stored
    // since the last reset.
    const int slot = difficulty - static_cast<int>(TrackData::DifficultyType::Easy);
    if (slot < 0 || slot >= TOP_NOTE_STATS_SLOTS || !topNoteStatsPerDifficulty) return {};
    return (*topNoteStatsPerDifficulty)[static_cast<std::size_t>(slot)];
}

void TrackList::SetTopNoteStatsForDifficulty(int difficulty, const TrackData::NoteStats& stats) {
    const int slot = difficulty - static_cast<int>(TrackData::DifficultyType::Easy);
    if (slot < 0 || slot >= TOP_NOTE_STATS_SLOTS) return;
    // The first store creates all five slots, and those not yet set hold default statistics.
    if (!topNoteStatsPerDifficulty) topNoteStatsPerDifficulty.emplace();
    (*topNoteStatsPerDifficulty)[static_cast<std::size_t>(slot)] = stats;
}

// The base runs first, so that the list is there to register. If it did not load, nothing is
// registered.
void TrackListAssetReference::OnFirstLoad() {
    AssetReference<TrackList>::OnFirstLoad();
    if (TrackList* list = assetWithoutLoading()) TrackListManager::AddTrackList(list);
}

// Reverse order of OnFirstLoad: the list is taken out of the manager while its pointer can still
// be read, before the base lets it go.
void TrackListAssetReference::OnBeforeLastUnload() {
    if (TrackList* list = assetWithoutLoading()) TrackListManager::RemoveTrackList(list);
    AssetReference<TrackList>::OnBeforeLastUnload();
}

}  // namespace vurn
