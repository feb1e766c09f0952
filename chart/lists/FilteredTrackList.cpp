// TrackList::FilteredTrackList: re-filtering and re-sorting a view only on change.
#include <algorithm>

#include "chart/lists/TrackList.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/collections/ListPool.h"
#include "engine/Log.h"
#include "framework/assets/AssetLoadingSystem.h"

namespace vurn {

using FilteredTrackList = TrackList::FilteredTrackList;

FilteredTrackList::FilteredTrackList(TrackList* list_) : list(list_) {}

// The checker is declared before the parameters, so it copies the counter out of parameters_
// before the move empties it. Keep that member order.
FilteredTrackList::FilteredTrackList(TrackList* list_, SortingParameters parameters_)
    : checker(parameters_.counter), list(list_), parameters(std::move(parameters_)) {}

// Gives back the one borrow held for each handle in the view. The loading system can already be
// gone at this point, and then nothing is returned.
FilteredTrackList::~FilteredTrackList() {
    if (AssetLoadingSystem* system = AssetLoadingSystem::Instance())
        for (const std::shared_ptr<MetadataHandle>& handle : _filteredHandles) system->ReturnHandle(handle.get());
}

// Only marks work as due; the next Update does it. Comparers and callbacks are equal when both
// function and target match, so passing the same parameters again costs nothing. A new callback
// needs the sort step because Resort is what calls it.
void FilteredTrackList::Parameters(SortingParameters newParameters) {
    if (!(newParameters.sorting == parameters.sorting)) RequireSortUpdate();
    if (!(newParameters.filter == parameters.filter) || !(newParameters.onSortComplete == parameters.onSortComplete)) {
        RequireFilterUpdate();
        RequireSortUpdate();
    }
    checker.Counter(newParameters.counter);
    parameters = std::move(newParameters);
}

const MetadataHandleArray& FilteredTrackList::FilteredHandles() {
    Update();
    return _filteredHandles;
}

// Runs in two stages, each remembering the list's change count it last worked for. With the list
// at count 3 and both stages at 3, nothing runs. If only the counter moved, Refilter resets the
// sort stage to -1, so Resort follows in the same call.
void FilteredTrackList::Update() {
    TrackList* owner = list.Get();
    if (!owner) return;
    owner->UpdateHandles();
    const int changeCount = owner->MetadataHandlesChangeCount();
    // Both are checked every time, so the checker always remembers the latest count.
    const bool counterMoved = checker.Check();
    const bool listMoved = filteredToChangeCount != changeCount;
    if (listMoved) filteredToChangeCount = changeCount;
    if (counterMoved || listMoved) Refilter();
    if (sortedToChangeCount != changeCount) {
        sortedToChangeCount = changeCount;
        Resort();
    }
}

void FilteredTrackList::Refilter() {
    AssetLoadingSystem* system = AssetLoadingSystem::Instance();
    if (!system) return;
    auto kept = ListPool<std::shared_ptr<MetadataHandle>>::GetBorrowBlock();
    for (const std::shared_ptr<MetadataHandle>& handle : list->MetadataHandles()) {
        if (parameters.filter && !parameters.filter(handle.get())) continue;
        // A handle that occurs twice in the list is kept once, at its first place, so the view
        // holds exactly one borrow per handle.
        if (kept.list && std::find(kept.list->begin(), kept.list->end(), handle) != kept.list->end()) continue;
        system->BorrowHandle(handle.get());
        kept.Add(handle);
    }
    // The old borrows go back only after the new ones are taken, so a handle in both sets keeps at
    // least one borrow throughout.
    for (const std::shared_ptr<MetadataHandle>& handle : _filteredHandles) system->ReturnHandle(handle.get());
    if (kept.list)
        _filteredHandles.assign(kept.list->begin(), kept.list->end());
    else
        _filteredHandles.clear();
    sortedToChangeCount = -1;
}

// Without a comparer the handles stay in list order. The sort is not stable, so tracks that
// compare equal can end up in either order.
void FilteredTrackList::Resort() {
    if (parameters.sorting) {
        const Comparison& sorting = parameters.sorting;
        std::sort(_filteredHandles.begin(), _filteredHandles.end(),
                  [&sorting](const std::shared_ptr<MetadataHandle>& a, const std::shared_ptr<MetadataHandle>& b) {
                      return sorting(a.get(), b.get()) < 0;
                  });
    }
    _handleToIndex.clear();
    _trackIdToIndex.clear();
    int repeatedIds = 0;
    for (std::size_t i = 0; i < _filteredHandles.size(); ++i) {
        MetadataHandle* handle = _filteredHandles[i].get();
        const TrackInfoMetadata* metadata = handle->TrackInfoMetadata();
        // A handle without metadata stays in the view but gets no index, and its position still
        // counts. For handles A (id 7), B (no metadata) and C (id 7), A maps to 0 and C to 2, id 7
        // maps to 0, and one repeat is logged.
        if (!metadata) continue;
        const int index = static_cast<int>(i);
        _handleToIndex.emplace(handle, index);
        // Custom tracks all carry id 0 until given one: the first keeps the id, the rest stay in the view.
        if (!_trackIdToIndex.emplace(metadata->trackId, index).second) ++repeatedIds;
    }
    if (repeatedIds > 0)
        engine::Log::Warning("TrackList " + list->GetName() + ": " + std::to_string(repeatedIds) +
                             " track(s) repeat an id already in the view; the first keeps the id");
    // Marked once order and indexes are complete, and before the callback, which may rely on both.
    changeCounter->MarkChange();
    if (parameters.onSortComplete) parameters.onSortComplete(_filteredHandles);
}

int FilteredTrackList::GetIndexForMetadata(const MetadataHandle* handle) const {
    auto found = _handleToIndex.find(handle);
    return found == _handleToIndex.end() ? -1 : found->second;
}

int FilteredTrackList::GetIndexForTrackId(int trackId) const {
    auto found = _trackIdToIndex.find(trackId);
    return found == _trackIdToIndex.end() ? -1 : found->second;
}

}  // namespace vurn
