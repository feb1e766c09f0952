// UpgradeItemValues: the level bonuses and items of a level from the level table.
#include "progression/cards/UpgradeItemValues.h"

#include "progression/LevelUpUnlockManager.h"

namespace vurn {

int UpgradeItemValues::GetUpgradeValueForLevel(UnlockType unlockType, int level) {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    if (!table) return 0;
    switch (unlockType) {
        case UnlockType::INCREASE_MAXHP: return table->GetCurrentMaxHpByLevel(level);
        case UnlockType::INCREASE_REVIAL_HP: return table->GetCurrentMaxRevivalHpPercentByLevel(level);
        case UnlockType::INCREASE_CRYSTAL_BONUS: return table->GetCurrentMaxGoldBonusByLevel(level);
        default: return 0;
    }
}

int UpgradeItemValues::GetInventoryValueForLevel(UnlockType unlockType, int level) {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    if (!table) return 0;
    const LevelUnlockSettings& entry = table->GetUnlockSettingsByLevel(level);
    if (entry.settings.empty()) return 0;
    const UnlockSetting& first = entry.settings.front();
    switch (unlockType) {
        case UnlockType::GET_ENERGY: return first.energyAmount;
        case UnlockType::GET_REVIALITEM: return first.revialItemAmount;
        case UnlockType::GET_SHIELD_ITEM: return first.shieldItemAmount;
        default: return 0;
    }
}

} // namespace vurn
