#pragma once
// The reference to a track's metadata. It also names the track uniquely and
// keeps the track's statistics (bests per scoreable difficulty, attempts,
// completions, favourite) as JSON in the player data under that name.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/TrackInfo.h"
#include "framework/assets/AssetReference.h"
#include "playerdata/PlayerValues.h"

namespace vurn {

class MetadataHandle;

class TrackInfoAssetReference : public AssetReference<TrackInfo> {
public:
    // A best value and the version of the rules it was recorded under.
    class VersionedIntValueForDifficulty {
    public:
        std::int32_t valueForDifficulty = 0;
        std::int32_t compatibilityVersion = 0;
        // Not stored: 0 unless a holder sets it.
        std::int32_t currentCompatibilityVersion = 0;

        // A value recorded under an older version counts as none.
        int GetValue() const;
        // Keeps only a better value, recorded under the current version.
        void SetValue(int value);

        static void DescribeFields(engine::FieldList<VersionedIntValueForDifficulty>& f) {
            f.Add("valueForDifficulty", &VersionedIntValueForDifficulty::valueForDifficulty);
            f.Add("compatibilityVersion", &VersionedIntValueForDifficulty::compatibilityVersion);
        }
    };

    class StatsForTrackInfo {
    public:
        std::vector<VersionedIntValueForDifficulty> bestScoresForDifficulty;
        std::vector<VersionedIntValueForDifficulty> bestAccuracyForDifficulty;
        std::vector<VersionedIntValueForDifficulty> bestStreakForDifficulty;
        std::vector<std::int32_t> timesAttemptedDifficulty;
        std::vector<std::int32_t> timesCompletedDifficulty;
        std::int32_t isFavourite = 0;
        std::string statsUniqueString;

        StatsForTrackInfo() = default;
        // Read once from the player value of the key, then padded to the scoreable difficulties.
        explicit StatsForTrackInfo(const std::string& uniqueStatsName);

        // One object per key for the whole run.
        static std::shared_ptr<StatsForTrackInfo> GetStatsForKey(const std::string& key);
        static std::map<std::string, std::shared_ptr<StatsForTrackInfo>>& StatsForKey();
        // Moves the statistics kept under oldKey to newKey: the object takes the
        // new key, its JSON is stored there and the old text is emptied. Nothing
        // when nothing is kept under oldKey; what newKey held is replaced.
        static void CarryStatsToKey(const std::string& oldKey, const std::string& newKey);

        // Stores the object's JSON in its player value, so the save file keeps it.
        void MarkDirty();
        bool IsFavourite() const { return isFavourite != 0; }
        void IsFavourite(bool value);
        int GetTimesAttemptedDifficulty(TrackData::DifficultyType difficulty) const;
        int GetTimesCompletedDifficulty(TrackData::DifficultyType difficulty) const;
        // Only for a scoreable difficulty; others are ignored.
        void AttemptDifficulty(TrackData::DifficultyType difficulty);
        bool HasAttemptedAnyDifficulty() const;

        static void DescribeFields(engine::FieldList<StatsForTrackInfo>& f) {
            f.Add("bestScoresForDifficulty", &StatsForTrackInfo::bestScoresForDifficulty);
            f.Add("bestAccuracyForDifficulty", &StatsForTrackInfo::bestAccuracyForDifficulty);
            f.Add("bestStreakForDifficulty", &StatsForTrackInfo::bestStreakForDifficulty);
            f.Add("timesAttemptedDifficulty", &StatsForTrackInfo::timesAttemptedDifficulty);
            f.Add("timesCompletedDifficulty", &StatsForTrackInfo::timesCompletedDifficulty);
            f.Add("isFavourite", &StatsForTrackInfo::isFavourite);
            f.Add("statsUniqueString", &StatsForTrackInfo::statsUniqueString);
        }

    private:
        void PadLists();
        LargeStringOrJsonPtr m_value;
    };

    // The difficulties that keep statistics; statistics lists follow this order.
    static constexpr std::array<TrackData::DifficultyType, 3> ScoreableDifficulties{
        TrackData::DifficultyType::Normal, TrackData::DifficultyType::Hard, TrackData::DifficultyType::Expert};
    // The position in ScoreableDifficulties; -1 for another difficulty.
    static int ScoreableIndex(TrackData::DifficultyType difficulty);

    using AssetReference<TrackInfo>::AssetReference;
    TrackInfoAssetReference(const TrackInfoAssetReference& other) : AssetReference<TrackInfo>(other) {}
    TrackInfoAssetReference& operator=(const TrackInfoAssetReference& other) {
        AssetReference<TrackInfo>::operator=(other);
        m_stats.reset();
        return *this;
    }

    // "CUSTOM_{file}_{hash}" for a track in a custom file, else the asset name.
    std::string UniqueName();
    std::string StatsUniqueString() { return UniqueName() + "_Stats"; }
    // The statistics of the track under its current name.
    std::shared_ptr<StatsForTrackInfo> Stats();

    static void DescribeFields(engine::FieldList<TrackInfoAssetReference>& f) { f.Base<AssetReference<TrackInfo>>(); }

private:
    std::shared_ptr<StatsForTrackInfo> m_stats;
};

// The statistics key of a custom track made of its file's name and hash.
std::string CustomTrackUniqueName(const std::string& fileNameNoExtension, std::int32_t fileHash);

// A serialisable way to name a track from other assets.
struct TrackInfoIdentifier {
    TrackUnlockType unlockType = TrackUnlockType::LevelUp;
    std::int32_t index = 0;
    std::int32_t trackIdOverride = 0;

    static TrackInfoIdentifier Invalid() { return {TrackUnlockType::LevelUp, 0, -1}; }
    // None for a negative override; the track of a positive override's id;
    // for 0 the index-th track of the unlock type's list as currently filtered.
    MetadataHandle* Metadata() const;

    static void DescribeFields(engine::FieldList<TrackInfoIdentifier>& f) {
        f.Add("unlockType", &TrackInfoIdentifier::unlockType);
        f.Add("index", &TrackInfoIdentifier::index);
        f.Add("trackIdOverride", &TrackInfoIdentifier::trackIdOverride);
    }
};

// One shared key object per track id, for the whole run.
class UniqueTrackMetaDataKey {
public:
    std::int32_t trackId = 0;

    // None for ids below 1.
    static UniqueTrackMetaDataKey* GetUniqueKey(int trackId);
    std::string Name() const { return std::to_string(trackId); }
    // The track of this id in the primary track list; none when it has none.
    MetadataHandle* handle() const;
};

namespace detail {
inline const engine::RegisterType<TrackInfoAssetReference, AssetReference<>> trackInfoAssetReferenceType{
    "vurn::TrackInfoAssetReference"};
}  // namespace detail

}  // namespace vurn
