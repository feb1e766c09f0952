#pragma once
// One level of the level table: the crystals to the next level and what
// reaching it grants.

#include <string>
#include <vector>

#include "chart/TranslationReference.h"
#include "engine/content/Fields.h"
#include "framework/game/UnlockType.h"

namespace vurn {

struct UnlockSetting {
    UnlockType unlockType = UnlockType::INCREASE_MAXHP;
    int newTrackCoinCost = 0;
    int increaseMaxHp = 0;
    int increaseRevialHp = 0;
    int increaseGoldBonus = 0;
    int energyAmount = 0;
    int revialItemAmount = 0;
    int shieldItemAmount = 0;

    // What the grant is worth in its own kind; a level never grants tracks by
    // amount, gold or crystals.
    int amount() const;
    UnlockSetting Clone() const { return *this; }
    std::string ToString() const;

    static void DescribeFields(engine::FieldList<UnlockSetting>& f) {
        f.Add("unlockType", &UnlockSetting::unlockType);
        f.Add("newTrackCoinCost", &UnlockSetting::newTrackCoinCost);
        f.Add("increaseMaxHp", &UnlockSetting::increaseMaxHp);
        f.Add("increaseRevialHp", &UnlockSetting::increaseRevialHp);
        f.Add("increaseGoldBonus", &UnlockSetting::increaseGoldBonus);
        f.Add("energyAmount", &UnlockSetting::energyAmount);
        f.Add("revialItemAmount", &UnlockSetting::revialItemAmount);
        f.Add("shieldItemAmount", &UnlockSetting::shieldItemAmount);
    }
};

struct LevelUnlockSettings {
    int level = -1;
    int levelUpNeedCrystal = 0;
    std::vector<UnlockSetting> settings;

    int PurchaseCost() const;
    bool IsTrackUnlockLevel() const;
    LevelUnlockSettings Clone() const { return *this; }
    std::string ToString() const;

    static void DescribeFields(engine::FieldList<LevelUnlockSettings>& f) {
        f.Add("level", &LevelUnlockSettings::level);
        f.Add("levelUpNeedCrystal", &LevelUnlockSettings::levelUpNeedCrystal);
        f.Add("settings", &LevelUnlockSettings::settings);
    }
};

struct UnlockTypeUtils {
    static bool IsNewTrack(UnlockType type) { return type == UnlockType::NEW_TRACK; }
    // Permanent increases.
    static bool IsIncreasingValue(UnlockType type);
    // One-time gifts and currencies.
    static bool IsInventoryItem(UnlockType type);
    // The reward text format of a kind.
    static TranslationReference GetTranslationForUnlockType(UnlockType type);
    // The item-display format of a kind.
    static TranslationReference GetTranslationForUnlockTypeAmount(UnlockType type);
};

} // namespace vurn
