#pragma once
// A data asset listing tracks by their metadata references. At run time it
// keeps one shared metadata handle per listed track and offers filtered,
// sorted views of them that redo their work only when the handles or their
// filter inputs changed.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "chart/TrackData.h"
#include "chart/TrackInfo.h"
#include "chart/TrackInfoAssetReference.h"
#include "chart/lists/BoundCall.h"
#include "core/counters/ChangeCounters.h"
#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

class MetadataHandle;

enum class TrackListSortingType : std::int32_t {
    TrackNumber = 0,
    Artist = 1,
    Charter = 2,
    DifficultyRating = 3,
    ChartLength = 4,
    RankAchieved = 5,
    Title = 6,
    BPM = 7,
    TimesCompleted = 8,
    UnlockOrder = 9,
};

using MetadataHandleArray = std::vector<std::shared_ptr<MetadataHandle>>;

class TrackList : public engine::Asset {
public:
    // Track ids of the utility list's special tracks.
    static constexpr int SCREENSHOT_ID = 99001;
    static constexpr int CALIBRATION_ID = 99002;
    static constexpr int COLORPREVIEW_ID = 99003;
    static constexpr int INPUTTEST_ID = 99004;
    static constexpr int MUSICPREVIEW_ID = 99005;
    static constexpr int TWEAKGAMEPLAY_ID = 99006;
    // Difficulties with a top note statistics slot: Easy (2) to QZ (6).
    static constexpr int TOP_NOTE_STATS_SLOTS = 5;
    static constexpr int MEDAL_SLOTS = 3;

    // A filtered and sorted view of a list's current handles. It holds one
    // borrow of every handle in it, given back when it re-filters.
    class FilteredTrackList {
    public:
        using Comparison = BoundCall<int(MetadataHandle*, MetadataHandle*)>;
        using FilterDelegate = BoundCall<bool(MetadataHandle*)>;
        using SortCompleteDelegate = BoundCall<void(const MetadataHandleArray&)>;

        struct SortingParameters {
            Comparison sorting;
            FilterDelegate filter;
            SortCompleteDelegate onSortComplete;
            // Its changes force a re-filter; none.
            std::shared_ptr<IChangeCounter> counter;
        };

        explicit FilteredTrackList(TrackList* list);
        FilteredTrackList(TrackList* list, SortingParameters parameters);
        ~FilteredTrackList();
        FilteredTrackList(const FilteredTrackList&) = delete;
        FilteredTrackList& operator=(const FilteredTrackList&) = delete;

        const SortingParameters& Parameters() const { return parameters; }
        // A changed comparer forces a re-sort; a changed filter or callback a re-filter too.
        void Parameters(SortingParameters newParameters);

        // Updated first.
        const MetadataHandleArray& FilteredHandles();
        // The view as of the last update.
        const MetadataHandleArray& FilteredHandlesWithoutUpdate() const { return _filteredHandles; }
        void Update();
        void RequireFilterUpdate() { filteredToChangeCount = -1; }
        void RequireSortUpdate() { sortedToChangeCount = -1; }

        // Positions as of the last sort; -1 when absent. Neither updates the view.
        int GetIndexForMetadata(const MetadataHandle* handle) const;
        int GetIndexForTrackId(int trackId) const;

        TrackList* List() const { return list.Get(); }
        const std::shared_ptr<BasicChangeCounter>& ChangeCounter() const { return changeCounter; }

    private:
        void Refilter();
        void Resort();

        std::shared_ptr<BasicChangeCounter> changeCounter = std::make_shared<BasicChangeCounter>();
        ImplicitChangeCountChecker checker;
        engine::Handle<TrackList> list;
        SortingParameters parameters;
        int sortedToChangeCount = -1;
        int filteredToChangeCount = -1;
        MetadataHandleArray _filteredHandles;
        std::unordered_map<const MetadataHandle*, int> _handleToIndex;
        std::unordered_map<int, int> _trackIdToIndex;
    };

    TrackList();
    explicit TrackList(std::string name);
    ~TrackList() override;

    // ---- Asset data ----
    bool onlyAddReleasableTracks = false;
    std::string modeString = "common";
    std::vector<TrackInfoAssetReference> tracks;
    std::string editorSpreadsheetEntry;

    // The build settings' lists, loaded through their references; none until loaded.
    static TrackList* PrimaryList();
    static TrackList* UtilityList();

    void Update();
    // Keeps the handles in step with `tracks`; every view's update calls it.
    void UpdateHandles();
    bool AreHandlesLoaded();
    // The next UpdateHandles rebuilds every handle.
    void SetHandlesDirty() { _handlesDirty = true; }
    int MetadataHandlesChangeCount() const { return metadataHandlesChangeCount; }
    bool HandlesAreLoading() const { return handlesAreLoading; }
    // The current loaded set, in list order.
    const MetadataHandleArray& MetadataHandles() const { return _metadataHandles; }
    FilteredTrackList& AllTrackHandles() { return *allTrackHandles; }

    // Sorted by track number, with the unlock type's default filter and callback.
    std::unique_ptr<FilteredTrackList> CreateFilteredList(TrackUnlockType unlockType);
    FilteredTrackList::FilterDelegate DefaultFilterDelegateForUnlockType(TrackUnlockType unlockType);
    // None unless this is the primary list.
    FilteredTrackList::SortCompleteDelegate DefaultSortCompleteDelegate(TrackUnlockType unlockType);

    // Medals earned per difficulty slot over every track, recounted after a cache clear.
    const std::array<int, MEDAL_SLOTS>& medalsEarnedForDifficulty();
    // The next medalsEarnedForDifficulty counts afresh, whatever the generation.
    void ResetSaveValuesGeneration() {
        saveValuesGeneration = 0;
        _medalsEarnedForDifficulty.reset();
    }

    TrackData::NoteStats GetTopNoteStatsForDifficulty(int difficulty) const;
    void SetTopNoteStatsForDifficulty(int difficulty, const TrackData::NoteStats& stats);

    static void DescribeFields(engine::FieldList<TrackList>& f) {
        f.Base<engine::Asset>();
        f.Add("onlyAddReleasableTracks", &TrackList::onlyAddReleasableTracks);
        f.Add("modeString", &TrackList::modeString);
        f.Add("tracks", &TrackList::tracks);
        f.Add("editorSpreadsheetEntry", &TrackList::editorSpreadsheetEntry);
    }

private:
    // What a default filter is bound to: the list and the unlock type.
    struct UnlockTypeFilter {
        TrackList* list = nullptr;
        TrackUnlockType unlockType = TrackUnlockType::LevelUp;
    };

    void UpdateStats();
    static bool DefaultFilter(const void* target, MetadataHandle* handle);

    std::optional<std::array<TrackData::NoteStats, TOP_NOTE_STATS_SLOTS>> topNoteStatsPerDifficulty;
    int saveValuesGeneration = 0;
    std::optional<std::array<int, MEDAL_SLOTS>> _medalsEarnedForDifficulty;
    std::unique_ptr<FilteredTrackList> allTrackHandles;
    int metadataHandlesChangeCount = 0;
    bool requiresStatsUpdate = false;
    bool handlesAreLoading = false;
    bool _handlesDirty = false;
    // Null until the first build, so an empty list still builds its (empty) set once.
    std::optional<MetadataHandleArray> _loadingHandles;
    MetadataHandleArray _metadataHandles;
    std::map<TrackUnlockType, UnlockTypeFilter> _defaultFilterDelegateForUnlockTypes;
};

// A reference to a track list; the loaded list is registered with the track
// list manager while the reference's shared load lasts.
class TrackListAssetReference : public AssetReference<TrackList> {
public:
    using AssetReference<TrackList>::AssetReference;

    std::int32_t buildNumberLeaderboardsLastReset = 0;

    static void DescribeFields(engine::FieldList<TrackListAssetReference>& f) {
        f.Base<AssetReference<TrackList>>();
        f.Add("buildNumberLeaderboardsLastReset", &TrackListAssetReference::buildNumberLeaderboardsLastReset);
    }

protected:
    void OnFirstLoad() override;
    void OnBeforeLastUnload() override;
};

namespace detail {
inline const engine::RegisterType<TrackList, engine::Asset> trackListRegistration{"vurn::TrackList"};
inline const engine::RegisterType<TrackListAssetReference, AssetReference<>> trackListAssetReferenceRegistration{
    "vurn::TrackListAssetReference"};
}  // namespace detail

}  // namespace vurn

template <>
struct engine::EnumNames<vurn::TrackListSortingType> {
    using S = vurn::TrackListSortingType;
    static constexpr EnumEntry<S> table[] = {
        {S::TrackNumber, "TrackNumber"},
        {S::Artist, "Artist"},
        {S::Charter, "Charter"},
        {S::DifficultyRating, "DifficultyRating"},
        {S::ChartLength, "ChartLength"},
        {S::RankAchieved, "RankAchieved"},
        {S::Title, "Title"},
        {S::BPM, "BPM"},
        {S::TimesCompleted, "TimesCompleted"},
        {S::UnlockOrder, "UnlockOrder"},
    };
};
