#pragma once
// The comparers of track views and the filter and order of the activity view.

#include <array>

#include "chart/lists/TrackList.h"

namespace vurn {

class MetadataHandle;

class TrackSortingMethods {
public:
    using Comparison = TrackList::FilteredTrackList::Comparison;

    static constexpr int CurrentDifficultyForSorting = 4;  // Hard

    // None for the types that keep the list's order.
    static Comparison GetSortingComparer(TrackListSortingType sortingType);

    // Negative when the first sorts first. A handle without metadata reads as
    // order 0 with missing texts.
    static int TrackOrderCompare(MetadataHandle* a, MetadataHandle* b);
    static int TitleCompare(MetadataHandle* a, MetadataHandle* b);
    static int ArtistCompare(MetadataHandle* a, MetadataHandle* b);
    static int CharterCompare(MetadataHandle* a, MetadataHandle* b);
    static int UnlockOrderCompare(MetadataHandle* a, MetadataHandle* b);
    static int TimesCompletedCompare(MetadataHandle* a, MetadataHandle* b, int difficulty);
    // Nothing asks for this order yet: every pair ranks equal.
    static int TimesCompletedCompareCurrentDifficulty(MetadataHandle* a, MetadataHandle* b);
    static std::array<int, 2> GetUnlockOrderValues(MetadataHandle* handle);

    // By UTF-16 code units, as the texts' own order; an empty text first.
    static int OrdinalCompare(std::string_view a, std::string_view b);
};

class ActivityTrackList {
public:
    static bool FilterIn(MetadataHandle* handle);
    static std::array<int, 4> GetOrderValues(MetadataHandle* handle);
    // Locked tracks showing today first, then Activity before DailyReward, then unlock day, then order.
    static int SortTrack(MetadataHandle* a, MetadataHandle* b);
};

}  // namespace vurn
