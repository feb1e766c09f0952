// Track comparers and the activity view's filter and order.
#include "chart/lists/TrackSortingMethods.h"

#include <cstdint>
#include <string_view>

#include "chart/metadata/MetadataHandle.h"

namespace vurn {

namespace {

// Ranks and filters track handles for the views. The comparers of order and text read fields
// through MetadataOf, so a null handle or one without metadata compares as 0 or empty text instead
// of failing. Text goes through OrdinalCompare, which decodes both UTF-8 strings into UTF-16 units
// on the fly and stops at the first difference. GetSortingComparer picks a comparer by sorting
// type, while the activity view uses FilterIn to choose tracks and SortTrack to compare four keys
// in turn.
const TrackInfoMetadata* MetadataOf(MetadataHandle* handle) { return handle ? handle->TrackInfoMetadata() : nullptr; }

// Compares instead of subtracting, as a difference of two ints can overflow and flip the sign.
int SortSign(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Walks UTF-8 text as UTF-16 code units; a byte that starts no valid sequence stands for itself.
class Utf16Units {
public:
    explicit Utf16Units(std::string_view text_) : text(text_) {}

    bool Next(std::uint16_t& unit) {
        if (pendingLow) {
            unit = pendingLow;
            pendingLow = 0;
            return true;
        }
        if (position >= text.size()) return false;
        const char32_t cp = Decode();
        // Code points from 0x10000 need two units. For 0x1F600, v is 0xF600: the upper bits 0x3D
        // give 0xD83D now, and the lower ten bits 0x200 give 0xDE00 on the next call.
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            unit = static_cast<std::uint16_t>(0xD800 + (v >> 10));
            pendingLow = static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF));
        } else {
            unit = static_cast<std::uint16_t>(cp);
        }
        return true;
    }

private:
    char32_t Decode() {
        const auto lead = static_cast<unsigned char>(text[position]);
        std::size_t extra = 0;
        char32_t cp = lead;
        // Bytes 0x80 to 0xC1 and from 0xF5 up can't start a valid sequence, so they keep extra at
        // 0 and are returned as they are, like ASCII.
        if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3;
            cp = lead & 0x07;
        }
        // The last byte needed is at position + extra. A lone 0xC3 at the end has extra 1, which
        // reaches the size, so it is returned as itself and nothing past the end is read.
        if (extra == 0 || position + extra >= text.size()) {
            ++position;
            return lead;
        }
        for (std::size_t i = 1; i <= extra; ++i) {
            const auto next = static_cast<unsigned char>(text[position + i]);
            // Just the lead byte is consumed when a follower is wrong, so that follower is decoded
            // afresh on the next call.
            if ((next & 0xC0) != 0x80) {
                ++position;
                return lead;
            }
            // Each follower adds six bits: 0xC3 0xA9 starts as 3, then 3 << 6 | 0x29 gives 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        position += extra + 1;
        return cp;
    }

    std::string_view text;
    std::size_t position = 0;
    std::uint16_t pendingLow = 0;
};

int TextCompare(MetadataHandle* a, MetadataHandle* b, std::string TrackInfoMetadata::*field) {
    const TrackInfoMetadata* ma = MetadataOf(a);
    const TrackInfoMetadata* mb = MetadataOf(b);
    return TrackSortingMethods::OrdinalCompare(ma ? std::string_view(ma->*field) : std::string_view(),
                                               mb ? std::string_view(mb->*field) : std::string_view());
}

// A difficulty without a score slot, missing stats and a stats list too short for the slot all
// count as 0 completions.
int TimesCompleted(MetadataHandle* handle, int difficulty) {
    TrackInfoAssetReference* reference = handle ? handle->TrackInfoRef() : nullptr;
    const int slot = TrackInfoAssetReference::ScoreableIndex(static_cast<TrackData::DifficultyType>(difficulty));
    if (!reference || slot < 0) return 0;
    std::shared_ptr<TrackInfoAssetReference::StatsForTrackInfo> stats = reference->Stats();
    if (!stats || slot >= static_cast<int>(stats->timesCompletedDifficulty.size())) return 0;
    return stats->timesCompletedDifficulty[static_cast<std::size_t>(slot)];
}

}  // namespace

// Unit order differs from byte order above 0xFFFF: 0x1F600 starts with 0xD83D and ranks before
// 0xFF5E, though its UTF-8 bytes rank after.
int TrackSortingMethods::OrdinalCompare(std::string_view a, std::string_view b) {
    Utf16Units unitsA(a);
    Utf16Units unitsB(b);
    for (;;) {
        std::uint16_t ua = 0;
        std::uint16_t ub = 0;
        const bool hasA = unitsA.Next(ua);
        const bool hasB = unitsB.Next(ub);
        // A text that ends first ranks first: "AB" against "ABC" compares 0 with 1 and gives -1.
        // Two that end together give 0.
        if (!hasA || !hasB) return SortSign(hasA ? 1 : 0, hasB ? 1 : 0);
        if (ua != ub) return SortSign(ua, ub);
    }
}

TrackSortingMethods::Comparison TrackSortingMethods::GetSortingComparer(TrackListSortingType sortingType) {
    switch (sortingType) {
    case TrackListSortingType::TrackNumber: return Comparison::Of<&TrackOrderCompare>();
    case TrackListSortingType::Artist: return Comparison::Of<&ArtistCompare>();
    case TrackListSortingType::Charter: return Comparison::Of<&CharterCompare>();
    case TrackListSortingType::Title: return Comparison::Of<&TitleCompare>();
    case TrackListSortingType::TimesCompleted: return Comparison::Of<&TimesCompletedCompareCurrentDifficulty>();
    case TrackListSortingType::UnlockOrder: return Comparison::Of<&UnlockOrderCompare>();
    case TrackListSortingType::DifficultyRating:
    case TrackListSortingType::ChartLength:
    case TrackListSortingType::RankAchieved:
    case TrackListSortingType::BPM: return {};
    }
    return {};
}

int TrackSortingMethods::TrackOrderCompare(MetadataHandle* a, MetadataHandle* b) {
    const TrackInfoMetadata* ma = MetadataOf(a);
    const TrackInfoMetadata* mb = MetadataOf(b);
    const int order = SortSign(ma ? ma->trackOrder : 0, mb ? mb->trackOrder : 0);
    return order != 0 ? order : TitleCompare(a, b);
}

int TrackSortingMethods::TitleCompare(MetadataHandle* a, MetadataHandle* b) {
    return TextCompare(a, b, &TrackInfoMetadata::title);
}

int TrackSortingMethods::ArtistCompare(MetadataHandle* a, MetadataHandle* b) {
    return TextCompare(a, b, &TrackInfoMetadata::artistName);
}

int TrackSortingMethods::CharterCompare(MetadataHandle* a, MetadataHandle* b) {
    return TextCompare(a, b, &TrackInfoMetadata::charter);
}

std::array<int, 2> TrackSortingMethods::GetUnlockOrderValues(MetadataHandle* handle) {
    const TrackInfoMetadata* metadata = MetadataOf(handle);
    if (!metadata) return {0, 0};
    return {static_cast<int>(metadata->unlockType), metadata->trackOrder};
}

int TrackSortingMethods::UnlockOrderCompare(MetadataHandle* a, MetadataHandle* b) {
    const std::array<int, 2> va = GetUnlockOrderValues(a);
    const std::array<int, 2> vb = GetUnlockOrderValues(b);
    return va[0] != vb[0] ? SortSign(va[0], vb[0]) : SortSign(va[1], vb[1]);
}

int TrackSortingMethods::TimesCompletedCompare(MetadataHandle* a, MetadataHandle* b, int difficulty) {
    // The fewest completions come first; equal counts fall through to track order and then title.
    const int times = SortSign(TimesCompleted(a, difficulty), TimesCompleted(b, difficulty));
    return times != 0 ? times : TrackOrderCompare(a, b);
}

int TrackSortingMethods::TimesCompletedCompareCurrentDifficulty(MetadataHandle*, MetadataHandle*) { return 0; }

bool ActivityTrackList::FilterIn(MetadataHandle* handle) {
    const TrackInfoMetadata* metadata = MetadataOf(handle);
    if (!metadata) return false;
    switch (metadata->unlockType) {
    case TrackUnlockType::LevelUp: return false;
    case TrackUnlockType::DailyReward: return MetadataHandleHelpers::IsUnlocked(handle);
    case TrackUnlockType::Activity:
        // An Activity track with a coin cost of 0 passes the first test as soon as it is loaded;
        // one with a price passes once purchased, or while its availability range holds today.
        return MetadataHandleHelpers::IsUnlockedAndPurchased(handle) || MetadataHandleHelpers::IsAvailableToday(handle);
    }
    return false;
}

std::array<int, 4> ActivityTrackList::GetOrderValues(MetadataHandle* handle) {
    const TrackInfoMetadata* metadata = MetadataOf(handle);
    const bool showingLocked =
        MetadataHandleHelpers::IsIconShowingToday(handle) && !MetadataHandleHelpers::IsUnlockedAndPurchased(handle);
    const auto level = MetadataHandleHelpers::GetTourLevelData(handle);
    // Lower keys sort first, so -1 puts a locked track with its icon showing ahead, and the
    // negated type puts higher enum values ahead. {-1, -2, 9, 0} thus precedes {0, -2, 1, 0}
    // although its day is later.
    return {showingLocked ? -1 : 0, metadata ? -static_cast<int>(metadata->unlockType) : 0,
            level ? level->unlockAtDay : 0, metadata ? metadata->trackOrder : 0};
}

int ActivityTrackList::SortTrack(MetadataHandle* a, MetadataHandle* b) {
    const std::array<int, 4> va = GetOrderValues(a);
    const std::array<int, 4> vb = GetOrderValues(b);
    for (std::size_t i = 0; i < va.size(); ++i)
        if (va[i] != vb[i]) return SortSign(va[i], vb[i]);
    return 0;
}

}  // namespace vurn
