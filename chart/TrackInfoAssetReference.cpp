// TrackInfoAssetReference: the track's unique name and its per-difficulty statistics in the save.
#include "chart/TrackInfoAssetReference.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/content/Json.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {
namespace {

// Taken from the array, currently 3, so a difficulty added there lengthens the lists through
// PadLists. Stored lists are matched by position alone: append new difficulties at the end, or old
// bests move to another difficulty.
constexpr std::size_t kScoreableCount = TrackInfoAssetReference::ScoreableDifficulties.size();

// A custom file that was saved or renamed takes its track's statistics along
// to the key made of its new name and hash, so no save costs the bests.
void FollowCustomFiles() {
    // A static local is initialised once, so repeated calls subscribe only the first time, and the
    // token lives until the program ends.
    static const engine::EventToken token = IMultiAssetSaveFile::OnIdentityChanged.Subscribe(
        [](IMultiAssetSaveFile& file, const std::string& oldName, std::int32_t oldHash) {
            // Both keys must be spelled exactly as StatsUniqueString spells them, "_Stats"
            // included, or the carried statistics would not be found again.
            TrackInfoAssetReference::StatsForTrackInfo::CarryStatsToKey(
                CustomTrackUniqueName(oldName, oldHash) + "_Stats",
                CustomTrackUniqueName(file.FileNameNoExtension(), file.FileHash()) + "_Stats");
        });
    (void)token;
}

LargeStringOrJsonPtr ValueForKey(const std::string& key) {
    // Null without a player service or for an empty key; callers then work with statistics held in
    // memory only.
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    return manager && !key.empty() ? manager->GetLargeStringOrJson(key) : nullptr;
}

} // namespace

std::string CustomTrackUniqueName(const std::string& fileNameNoExtension, std::int32_t fileHash) {
    // File "Demo" with hash -12 gives "CUSTOM_Demo_-12". The hash is part of the name, so a save
    // that changes it changes the key too, even if the file name stays.
    return "CUSTOM_" + fileNameNoExtension + "_" + std::to_string(fileHash);
}

// ---- VersionedIntValueForDifficulty ----

int TrackInfoAssetReference::VersionedIntValueForDifficulty::GetValue() const {
    // A best of 900 from version 2 reads as 0 once the current version is 3, but the stored number
    // stays until SetValue replaces it.
    return compatibilityVersion < currentCompatibilityVersion ? 0 : valueForDifficulty;
}

void TrackInfoAssetReference::VersionedIntValueForDifficulty::SetValue(int value) {
    // Compares with the value that counts, not the stored one: with 900 from version 2 and current
    // version 3, a new 500 beats 0 and replaces the 900. Zero or less is never recorded over an
    // empty best.
    if (value <= GetValue()) return;
    valueForDifficulty = value;
    compatibilityVersion = currentCompatibilityVersion;
}

// ---- StatsForTrackInfo ----

TrackInfoAssetReference::StatsForTrackInfo::StatsForTrackInfo(const std::string& uniqueStatsName)
    : statsUniqueString(uniqueStatsName) {
    m_value = ValueForKey(uniqueStatsName);
    if (m_value) {
        const std::string text = m_value->Value();
        if (!text.empty()) {
            if (engine::Status read = engine::FromJsonOverwrite(text, *this); !read)
                engine::Log::Warning("The statistics " + uniqueStatsName + " are unreadable and start afresh: " +
                                     read.message);
        }
        // The key is itself a stored field, so reading the JSON may have overwritten it. It is put
        // back because MarkDirty looks up the player value by it and Stats compares it.
        statsUniqueString = uniqueStatsName;
    }
    // Padding comes after reading, since the stored lists may be shorter than the present set of
    // difficulties.
    PadLists();
}

void TrackInfoAssetReference::StatsForTrackInfo::PadLists() {
    // Lists only grow: existing entries stay, new ones start at zero, and longer lists are left
    // alone.
    for (auto* list : {&bestScoresForDifficulty, &bestAccuracyForDifficulty, &bestStreakForDifficulty})
        if (list->size() < kScoreableCount) list->resize(kScoreableCount);
    for (auto* list : {&timesAttemptedDifficulty, &timesCompletedDifficulty})
        if (list->size() < kScoreableCount) list->resize(kScoreableCount, 0);
}

std::map<std::string, std::shared_ptr<TrackInfoAssetReference::StatsForTrackInfo>>&
TrackInfoAssetReference::StatsForTrackInfo::StatsForKey() {
    static std::map<std::string, std::shared_ptr<StatsForTrackInfo>> table;
    return table;
}

std::shared_ptr<TrackInfoAssetReference::StatsForTrackInfo>
TrackInfoAssetReference::StatsForTrackInfo::GetStatsForKey(const std::string& key) {
    FollowCustomFiles();
    auto& table = StatsForKey();
    auto found = table.find(key);
    if (found != table.end()) return found->second;
    // An object is made even when nothing is stored under the key, so every later caller shares
    // the same zeroed statistics.
    auto made = std::make_shared<StatsForTrackInfo>(key);
    table.emplace(key, made);
    return made;
}

void TrackInfoAssetReference::StatsForTrackInfo::CarryStatsToKey(const std::string& oldKey,
                                                                 const std::string& newKey) {
    if (oldKey == newKey) return;
    auto& table = StatsForKey();
    std::shared_ptr<StatsForTrackInfo> stats;
    if (auto found = table.find(oldKey); found != table.end()) {
        // The object itself moves, so holders of this pointer go on using the live statistics
        // under the new key.
        stats = found->second;
        table.erase(found);
    } else {
        LargeStringOrJsonPtr stored = ValueForKey(oldKey);
        // Emptied text counts as nothing kept, so a key that has already been carried away is not
        // carried a second time.
        if (!stored || stored->Value().empty()) return;
        stats = std::make_shared<StatsForTrackInfo>(oldKey);
    }
    // Fetched before m_value is cleared below, because the old text still has to be emptied at the
    // end.
    LargeStringOrJsonPtr oldValue = stats->m_value ? stats->m_value : ValueForKey(oldKey);
    stats->statsUniqueString = newKey;
    // Without this, MarkDirty would go on writing to the value of the old key; null makes it look
    // up the one for newKey.
    stats->m_value = nullptr;
    table[newKey] = stats;
    stats->MarkDirty();
    if (oldValue) oldValue->Value(std::string());
}

void TrackInfoAssetReference::StatsForTrackInfo::MarkDirty() {
    // Looked up again when missing, so an object made before the player service existed can still
    // be stored by a later change.
    if (!m_value) m_value = ValueForKey(statsUniqueString);
    if (m_value) m_value->Value(engine::ToJson(*this));
}

void TrackInfoAssetReference::StatsForTrackInfo::IsFavourite(bool value) {
    isFavourite = value ? 1 : 0;
    MarkDirty();
}

int TrackInfoAssetReference::StatsForTrackInfo::GetTimesAttemptedDifficulty(TrackData::DifficultyType difficulty) const {
    const int index = ScoreableIndex(difficulty);
    // Reads without padding, since the method is const; a list too short for the index counts as 0
    // attempts.
    return index < 0 || index >= static_cast<int>(timesAttemptedDifficulty.size()) ? 0 : timesAttemptedDifficulty[index];
}

int TrackInfoAssetReference::StatsForTrackInfo::GetTimesCompletedDifficulty(TrackData::DifficultyType difficulty) const {
    const int index = ScoreableIndex(difficulty);
    return index < 0 || index >= static_cast<int>(timesCompletedDifficulty.size()) ? 0 : timesCompletedDifficulty[index];
}

void TrackInfoAssetReference::StatsForTrackInfo::AttemptDifficulty(TrackData::DifficultyType difficulty) {
    const int index = ScoreableIndex(difficulty);
    if (index < 0) return;
    // A default-constructed object has empty lists, so they are padded before the index is used.
    PadLists();
    timesAttemptedDifficulty[index] += 1;
    MarkDirty();
}

bool TrackInfoAssetReference::StatsForTrackInfo::HasAttemptedAnyDifficulty() const {
    return std::any_of(timesAttemptedDifficulty.begin(), timesAttemptedDifficulty.end(), [](int n) { return n > 0; });
}

// ---- TrackInfoAssetReference ----

int TrackInfoAssetReference::ScoreableIndex(TrackData::DifficultyType difficulty) {
    for (std::size_t i = 0; i < ScoreableDifficulties.size(); ++i)
        if (ScoreableDifficulties[i] == difficulty) return static_cast<int>(i);
    return -1;
}

std::string TrackInfoAssetReference::UniqueName() {
    // The custom file takes precedence over the asset name, and its name and hash are read afresh
    // on each call.
    if (std::shared_ptr<IMultiAssetSaveFile> file = CustomFile())
        return CustomTrackUniqueName(file->FileNameNoExtension(), file->FileHash());
    return AssetName();
}

std::shared_ptr<TrackInfoAssetReference::StatsForTrackInfo> TrackInfoAssetReference::Stats() {
    const std::string key = StatsUniqueString();
    // The cached object holds only while it is still the one kept under the current name.
    if (m_stats && m_stats->statsUniqueString == key) {
        // A matching key is not enough: CarryStatsToKey may have put another object under the same
        // key, and writing through the displaced one would overwrite its statistics.
        auto found = StatsForTrackInfo::StatsForKey().find(key);
        if (found != StatsForTrackInfo::StatsForKey().end() && found->second == m_stats) return m_stats;
    }
    m_stats = StatsForTrackInfo::GetStatsForKey(key);
    return m_stats;
}

// ---- UniqueTrackMetaDataKey ----

UniqueTrackMetaDataKey* UniqueTrackMetaDataKey::GetUniqueKey(int trackId) {
    // Tested before the map is touched, because keys[trackId] would add an empty slot for the
    // invalid id.
    if (trackId < 1) return nullptr;
    static std::map<int, std::unique_ptr<UniqueTrackMetaDataKey>> keys;
    auto& slot = keys[trackId];
    if (!slot) {
        slot = std::make_unique<UniqueTrackMetaDataKey>();
        slot->trackId = trackId;
    }
    // The map owns the key, so callers must not delete it. Its address stays the same as more ids
    // are added, which lets keys be compared by pointer.
    return slot.get();
}

}  // namespace vurn
