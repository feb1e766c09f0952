/*
 * Turns one level's grants into amounts, costs, log text and translation keys. A grant carries a
 * field for each kind, and unlockType decides which of them amount() reads. The type helpers sort
 * kinds by numeric value, so they depend on the order of the UnlockType enumerators.
 */
#include "progression/LevelUnlockSettings.h"

#include <algorithm>
#include <cstdint>

#include "engine/EnumNames.h"

namespace vurn {

// NEW_TRACK has no amount and falls to 0; the level table counts such a grant as 1 by itself.
int UnlockSetting::amount() const {
    switch (unlockType) {
        case UnlockType::INCREASE_MAXHP: return increaseMaxHp;
        case UnlockType::INCREASE_REVIAL_HP: return increaseRevialHp;
        case UnlockType::INCREASE_CRYSTAL_BONUS: return increaseGoldBonus;
        case UnlockType::GET_ENERGY: return energyAmount;
        case UnlockType::GET_REVIALITEM: return revialItemAmount;
        case UnlockType::GET_SHIELD_ITEM: return shieldItemAmount;
        default: return 0;
    }
}

std::string UnlockSetting::ToString() const {
    std::string text(engine::EnumToName(unlockType));
    if (unlockType == UnlockType::NEW_TRACK) return text + ":" + std::to_string(newTrackCoinCost) + " cost.";
    return text + ":" + std::to_string(amount());
}

int LevelUnlockSettings::PurchaseCost() const {
    // Summed in 64 bits and then clamped: two costs of 2,000,000,000 give 2,147,483,647 instead of
    // overflowing.
    long long sum = 0;
    for (const auto& setting : settings) sum += setting.newTrackCoinCost;
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

bool LevelUnlockSettings::IsTrackUnlockLevel() const {
    for (const auto& setting : settings)
        if (setting.unlockType == UnlockType::NEW_TRACK) return true;
    return false;
}

std::string LevelUnlockSettings::ToString() const {
    std::string text = std::to_string(level) + "|" + std::to_string(levelUpNeedCrystal);
    for (const auto& setting : settings) text += "|" + setting.ToString() + "|";
    return text;
}

bool UnlockTypeUtils::IsIncreasingValue(UnlockType type) {
    // Renumbering UnlockType would silently change which kinds fall in this range and in the one
    // below.
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 3;
}

bool UnlockTypeUtils::IsInventoryItem(UnlockType type) {
    const int value = static_cast<int>(type);
    return value >= 4 && value <= 8;
}

TranslationReference UnlockTypeUtils::GetTranslationForUnlockType(UnlockType type) {
    switch (type) {
        case UnlockType::INCREASE_MAXHP: return TranslationReference("IntParamHP");
        case UnlockType::INCREASE_REVIAL_HP:
        case UnlockType::INCREASE_CRYSTAL_BONUS: return TranslationReference("IntParamPlusPercentage");
        case UnlockType::GET_ENERGY:
        case UnlockType::GET_REVIALITEM:
        case UnlockType::GET_SHIELD_ITEM: return TranslationReference("IntParamPlus");
        default: return TranslationReference("IntParam");
    }
}

// Differs from the reward format for energy, revival items and shields, which use the plain number
// here and the plus form there.
TranslationReference UnlockTypeUtils::GetTranslationForUnlockTypeAmount(UnlockType type) {
    switch (type) {
        case UnlockType::INCREASE_MAXHP: return TranslationReference("IntParamHP");
        case UnlockType::INCREASE_REVIAL_HP:
        case UnlockType::INCREASE_CRYSTAL_BONUS: return TranslationReference("IntParamPlusPercentage");
        default: return TranslationReference("IntParam");
    }
}

} // namespace vurn
