#pragma once
// The level table: per level, the crystals it takes and what it grants, and
// the running totals derived from it once after loading.

#include <array>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "progression/LevelUnlockSettings.h"

namespace vurn {

class MetadataHandle;

class LevelUpUnlockManager final : public engine::MonoBehaviour {
public:
    static constexpr int kTypeCount = 9;

    // One int per unlock kind, in the kinds' order.
    struct ValueAmounts {
        std::array<int, kTypeCount> values{};
        int GetValue(UnlockType type) const;
        void SetValue(UnlockType type, int value);
    };

    struct ValuesByLevel {
        int level = 0;
        int latestTrackIndex = 0;
        int totalCrystalsNeeded = 0;
        ValueAmounts amounts;
        ValueAmounts totalAmounts;
    };

    LevelUpUnlockManager() { CalculateValuesByLevel(); }

    // The shared table (set by whoever loads the template); null without one.
    static LevelUpUnlockManager* Instance;
    static const LevelUnlockSettings InvalidLevel;

    std::vector<LevelUnlockSettings> unlockSettings;
    std::vector<int> unlockLevelForTrackIndex;
    std::vector<ValuesByLevel> valuesByLevel;

    void CalculateValuesByLevel();
    void OnAfterDeserialize() { CalculateValuesByLevel(); }

    int GetLevelForCrystals(int crystals) const;
    float GetFloatLevelForCrystals(int crystals) const;
    int GetTotalCrystalsNeededByLevel(int level) const { return Entry(level).totalCrystalsNeeded; }
    float GetTotalCrystalsNeededByLevelFloat(float level) const;
    int GetUpgradeNeedCrystalByLevel(int level) const;
    int GetCurrentCrystals(int totalCrystals) const;
    int GetMaxCrystalsNeeded() const;
    int GetFinalLevel() const { return static_cast<int>(unlockSettings.size()); }
    bool IsValidLevelNumber(int level) const { return level >= 1 && level <= GetFinalLevel(); }
    int ClampLevel(int level) const;
    const LevelUnlockSettings& GetUnlockSettingsByLevel(int level) const;
    int GetCurrentMaxHpByLevel(int level) const;
    int GetCurrentMaxRevivalHpPercentByLevel(int level) const;
    int GetCurrentMaxGoldBonusByLevel(int level) const;
    int GetCurrentMaxRevivalHpByLevel(int level) const;
    int GetTotalUnlockTypeAmountForLevel(int level, UnlockType type) const;
    int GetRewardedItemAmountsForLevel(int level, UnlockType type) const;
    int GetTrackIndexByLevel(int level) const { return Entry(level).latestTrackIndex; }
    int GetUnlockLevelForTrackIndex(int trackIndex) const;
    int GetTotalTrackCount() const { return static_cast<int>(unlockLevelForTrackIndex.size()); }
    // The level that grants the track after the one of the given level; -1 when none does.
    int GetNextTrackUnlockLevel(int currentLevel) const;
    int GetNextTrackUnlockLevel() const;
    // The level-up track of a level in the primary level-up list; null when out of range.
    static MetadataHandle* GetMetadataHandleByLevel(int level);

    // Revival health from maximum health and percent, rounded half to even.
    static int RevivalHp(int maxHp, int percent);

    static void DescribeFields(engine::FieldList<LevelUpUnlockManager>& f) {
        f.Add("unlockSettings", &LevelUpUnlockManager::unlockSettings);
    }

private:
    ValuesByLevel Entry(int level) const;
};

inline const engine::RegisterType<LevelUpUnlockManager, engine::MonoBehaviour> levelUpUnlockManagerType{
    "vurn::LevelUpUnlockManager"};

} // namespace vurn
