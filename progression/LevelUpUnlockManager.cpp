/*
 * Derives running totals from the level table and answers lookups by level, crystals or track
 * index. CalculateValuesByLevel fills both derived lists, and most lookups read them through
 * Entry, which clamps the level. It must run again after unlockSettings changes, or the totals go
 * stale. Levels count from 1, while track indexes and vector positions count from 0.
 */
#include "progression/LevelUpUnlockManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/lists/TrackList.h"
#include "chart/lists/TrackListManager.h"
#include "play/GameplayVariables.h"
#include "progression/TourData.h"

namespace vurn {

LevelUpUnlockManager* LevelUpUnlockManager::Instance = nullptr;
// Returned for levels outside the table; its level of -1 tells it apart from real entries, which
// are numbered from 1.
const LevelUnlockSettings LevelUpUnlockManager::InvalidLevel{};

namespace {

int SaturatedAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float Remap(float value, float fromLow, float fromHigh, float toLow, float toHigh) {
    // An empty source range would divide by zero. It occurs when two neighbouring levels need the
    // same total, or when both ends are the same entry.
    if (fromHigh == fromLow) return toLow;
    const float t = std::clamp((value - fromLow) / (fromHigh - fromLow), 0.0f, 1.0f);
    return toLow + (toHigh - toLow) * t;
}

} // namespace

// A kind outside the array reads as 0, and SetValue ignores it, so an unexpected enum value cannot
// index past the end.
int LevelUpUnlockManager::ValueAmounts::GetValue(UnlockType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kTypeCount ? values[static_cast<std::size_t>(index)] : 0;
}

void LevelUpUnlockManager::ValueAmounts::SetValue(UnlockType type, int value) {
    const int index = static_cast<int>(type);
    if (index >= 0 && index < kTypeCount) values[static_cast<std::size_t>(index)] = value;
}

// One running record is carried through the levels and a copy is stored for each. Level numbers
// are rewritten from position, so loaded numbers do not matter.
void LevelUpUnlockManager::CalculateValuesByLevel() {
    valuesByLevel.clear();
    unlockLevelForTrackIndex.clear();
    ValuesByLevel running;
    int number = 0;
    for (auto& level : unlockSettings) {
        ++number;
        level.level = number;
        // Only the per-level amounts restart; totalAmounts, the track index and the crystal total
        // carry over.
        running.amounts = {};
        for (auto& setting : level.settings) {
            int count = 0;
            if (setting.unlockType == UnlockType::NEW_TRACK) {
                // A track granted at level 1 keeps index 0, so counting starts at level 2. With
                // tracks at levels 1 and 3, the latest index runs 0, 0, 1 and the unlock list is
                // {1, 3}. The two line up when level 1 grants exactly one track.
                if (number >= 2) ++running.latestTrackIndex;
                unlockLevelForTrackIndex.push_back(number);
                count = 1;
            } else {
                count = setting.amount();
                // Clears the cost in the table itself, so PurchaseCost sums only track costs.
                setting.newTrackCoinCost = 0;
            }
            running.amounts.SetValue(setting.unlockType, SaturatedAdd(running.amounts.GetValue(setting.unlockType), count));
            running.totalAmounts.SetValue(setting.unlockType,
                                          SaturatedAdd(running.totalAmounts.GetValue(setting.unlockType), count));
        }
        running.level = number;
        // Stored before this level's own need is added: needs of 10, 20 and 30 give totals of 0,
        // 10 and 30, and the last need enters no stored total.
        valuesByLevel.push_back(running);
        // A level's total is the sum of the needs of the levels before it.
        running.totalCrystalsNeeded = SaturatedAdd(running.totalCrystalsNeeded, level.levelUpNeedCrystal);
    }
}

// Levels below 1 read the first entry and levels past the end read the last. An empty table gives
// a zeroed record.
LevelUpUnlockManager::ValuesByLevel LevelUpUnlockManager::Entry(int level) const {
    if (valuesByLevel.empty()) return {};
    const int last = static_cast<int>(valuesByLevel.size()) - 1;
    return valuesByLevel[static_cast<std::size_t>(std::clamp(level - 1, 0, last))];
}

int LevelUpUnlockManager::GetLevelForCrystals(int crystals) const {
    // Searching from the top finds the highest level reached. With totals 0, 10 and 30, 29
    // crystals give level 2 and 30 give level 3.
    for (auto it = valuesByLevel.rbegin(); it != valuesByLevel.rend(); ++it)
        if (it->totalCrystalsNeeded <= crystals) return it->level;
    return 1;
}

float LevelUpUnlockManager::GetFloatLevelForCrystals(int crystals) const {
    const int level = GetLevelForCrystals(crystals);
    if (level < 1) return 1.0f;
    // The last level has no next total to interpolate towards, so it is returned whole.
    if (unlockSettings.empty() || level >= unlockSettings.back().level) {
        return unlockSettings.empty() ? 1.0f : static_cast<float>(unlockSettings.back().level);
    }
    // With totals 0, 10 and 30, 20 crystals lie halfway from level 2 to level 3 and give 2.5.
    return Remap(static_cast<float>(crystals), static_cast<float>(GetTotalCrystalsNeededByLevel(level)),
                 static_cast<float>(GetTotalCrystalsNeededByLevel(level + 1)), static_cast<float>(level),
                 static_cast<float>(level + 1));
}

float LevelUpUnlockManager::GetTotalCrystalsNeededByLevelFloat(float level) const {
    const int n = static_cast<int>(valuesByLevel.size());
    if (n == 0) return 0.0f;
    // Stops at the second-to-last entry so that a next one exists. Level 2.5 with totals 0, 10 and
    // 30 picks the entries for levels 2 and 3 and gives 20. In a one-level table both ends are the
    // same entry and Remap returns its total.
    const int i = std::clamp(static_cast<int>(std::floor(level)) - 1, 0, std::max(n - 2, 0));
    const ValuesByLevel a = Entry(i + 1);
    const ValuesByLevel b = Entry(i + 2);
    return Remap(level, static_cast<float>(a.level), static_cast<float>(b.level),
                 static_cast<float>(a.totalCrystalsNeeded), static_cast<float>(b.totalCrystalsNeeded));
}

int LevelUpUnlockManager::GetUpgradeNeedCrystalByLevel(int level) const {
    const int n = GetFinalLevel();
    // Nothing follows the last level, so its need is reported as the largest int;
    // GetCurrentCrystals then leaves progress there practically uncapped.
    if (level >= n) return std::numeric_limits<int>::max();
    return unlockSettings[static_cast<std::size_t>(std::clamp(level - 1, 0, n - 1))].levelUpNeedCrystal;
}

int LevelUpUnlockManager::GetCurrentCrystals(int totalCrystals) const {
    const int level = GetLevelForCrystals(totalCrystals);
    // Progress inside the level: 25 crystals with totals 0, 10 and 30 are level 2 with 15 of 20.
    // The subtraction is 64-bit so that extreme inputs cannot overflow.
    const long long progress = static_cast<long long>(totalCrystals) - GetTotalCrystalsNeededByLevel(level);
    return static_cast<int>(std::clamp<long long>(progress, 0, GetUpgradeNeedCrystalByLevel(level)));
}

int LevelUpUnlockManager::GetMaxCrystalsNeeded() const {
    return valuesByLevel.empty() ? 0 : valuesByLevel.back().totalCrystalsNeeded;
}

// The inner max keeps the upper bound at 1 for an empty table, since std::clamp requires low not
// to exceed high.
int LevelUpUnlockManager::ClampLevel(int level) const { return std::clamp(level, 1, std::max(GetFinalLevel(), 1)); }

// Unlike Entry, this does not clamp. The reference points into the table, so it must not be kept
// across a change to unlockSettings.
const LevelUnlockSettings& LevelUpUnlockManager::GetUnlockSettingsByLevel(int level) const {
    if (level < 1 || level > GetFinalLevel()) return InvalidLevel;
    return unlockSettings[static_cast<std::size_t>(level - 1)];
}

int LevelUpUnlockManager::GetCurrentMaxHpByLevel(int level) const {
    return SaturatedAdd(GameplayVariables::Current().maxHealth, Entry(level).totalAmounts.GetValue(UnlockType::INCREASE_MAXHP));
}

int LevelUpUnlockManager::GetCurrentMaxRevivalHpPercentByLevel(int level) const {
    return Entry(level).totalAmounts.GetValue(UnlockType::INCREASE_REVIAL_HP);
}

int LevelUpUnlockManager::GetCurrentMaxGoldBonusByLevel(int level) const {
    return Entry(level).totalAmounts.GetValue(UnlockType::INCREASE_CRYSTAL_BONUS);
}

int LevelUpUnlockManager::RevivalHp(int maxHp, int percent) {
    const float product = static_cast<float>(maxHp) * static_cast<float>(percent) * 0.01f;
    // In the default rounding mode halves go to the even number: 5 health at 50 percent is 2.5 and
    // gives 2, while 7 at 50 percent is 3.5 and gives 4.
    return static_cast<int>(std::nearbyint(product));
}

int LevelUpUnlockManager::GetCurrentMaxRevivalHpByLevel(int level) const {
    return RevivalHp(GetCurrentMaxHpByLevel(level), GetCurrentMaxRevivalHpPercentByLevel(level));
}

int LevelUpUnlockManager::GetTotalUnlockTypeAmountForLevel(int level, UnlockType type) const {
    return Entry(level).totalAmounts.GetValue(type);
}

int LevelUpUnlockManager::GetRewardedItemAmountsForLevel(int level, UnlockType type) const {
    return Entry(level).amounts.GetValue(type);
}

int LevelUpUnlockManager::GetUnlockLevelForTrackIndex(int trackIndex) const {
    // 0 means no such track, since real levels start at 1; GetNextTrackUnlockLevel signals the
    // same with -1.
    if (trackIndex < 0 || trackIndex >= GetTotalTrackCount()) return 0;
    return unlockLevelForTrackIndex[static_cast<std::size_t>(trackIndex)];
}

int LevelUpUnlockManager::GetNextTrackUnlockLevel(int currentLevel) const {
    // With tracks at levels 1 and 3, level 2 has index 0 and the next track unlocks at 3; from
    // level 3 the next index is 2, past the end, so the result is -1.
    const int next = GetTrackIndexByLevel(currentLevel) + 1;
    if (next < 0 || next >= GetTotalTrackCount()) return -1;
    return unlockLevelForTrackIndex[static_cast<std::size_t>(next)];
}

int LevelUpUnlockManager::GetNextTrackUnlockLevel() const {
    // Without tour data the player counts as level 1.
    return GetNextTrackUnlockLevel(TourData::Instance ? TourData::Instance->LevelValue() : 1);
}

MetadataHandle* LevelUpUnlockManager::GetMetadataHandleByLevel(int level) {
    if (!Instance) return nullptr;
    TrackList::FilteredTrackList* tracks = TrackListManager::GetPrimaryFilteredTrackList(TrackUnlockType::LevelUp);
    if (!tracks) return nullptr;
    const auto& handles = tracks->FilteredHandles();
    // The level's track index is used directly as a position in the filtered list, so that list
    // must keep the order in which levels grant tracks. The returned pointer is still owned by the
    // list's handle.
    const int index = Instance->GetTrackIndexByLevel(level);
    if (index < 0 || index >= static_cast<int>(handles.size())) return nullptr;
    return handles[static_cast<std::size_t>(index)].get();
}

} // namespace vurn
