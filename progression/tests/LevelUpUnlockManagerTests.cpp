/*
 * Checks how a level table turns crystals into levels, which rewards and tracks each level gives,
 * and what the table answers outside its range. Most cases build their table with MakeTable, which
 * also runs the derivation; the derivation case fills unlockSettings by hand and calls
 * CalculateValuesByLevel itself, since the lookups rest on its results. The last case needs the
 * store as well, so it runs on the ProgressionTest fixture and installs its table as the shared
 * instance.
 */
#include <limits>
#include <tuple>

#include "progression/tests/ProgressionFixture.h"

namespace vurn::progression_testing {
namespace {

using U = UnlockType;

// Needs of 10, 20 and 30 put the level starts at 0, 10, 30 and 60 crystals. A count equal to a
// start already belongs to that level: 29 is level 2 and 30 is level 3.
TEST(LevelUpUnlockManager, CrystalsMapToLevelsThroughRunningTotals) {
    auto table = MakeTable({{10, {}}, {20, {}}, {30, {}}, {0, {}}});
    const std::pair<int, int> levels[] = {{0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {59, 3}, {60, 4}, {1000, 4}};
    for (auto [crystals, level] : levels) EXPECT_EQ(table->GetLevelForCrystals(crystals), level) << crystals;
    // 20 crystals are 10 into level 2, which needs 20, so the fraction is 0.5. At the last level
    // there is no fraction and the result stays at 4.
    EXPECT_FLOAT_EQ(table->GetFloatLevelForCrystals(20), 2.5f);
    EXPECT_FLOAT_EQ(table->GetFloatLevelForCrystals(500), 4.0f);
    EXPECT_EQ(table->GetCurrentCrystals(20), 10);
    EXPECT_EQ(table->GetCurrentCrystals(70), 10); // past the last level the progress keeps counting
    // The last level has nothing to climb to, so its need reads as the largest int, although the
    // table was given 0 for it.
    EXPECT_EQ(table->GetUpgradeNeedCrystalByLevel(4), std::numeric_limits<int>::max());
    EXPECT_EQ(table->GetUpgradeNeedCrystalByLevel(2), 20);
    EXPECT_EQ(table->GetTotalCrystalsNeededByLevel(4), 60);
    EXPECT_EQ(table->GetTotalCrystalsNeededByLevel(99), 60);
    // The inverse of the fractional level above: 10 to reach level 2 plus half of its 20 gives 20.
    EXPECT_FLOAT_EQ(table->GetTotalCrystalsNeededByLevelFloat(2.5f), 20.0f);
    EXPECT_EQ(table->GetMaxCrystalsNeeded(), 60);
    EXPECT_EQ(table->ClampLevel(9), 4);
    EXPECT_TRUE(table->IsValidLevelNumber(4));
    EXPECT_FALSE(table->IsValidLevelNumber(5));
}

TEST(LevelUpUnlockManager, DerivationRenumbersCountsTracksAndZeroesOtherCosts) {
    auto table = std::make_unique<LevelUpUnlockManager>();
    // The repeated 5 and the gap before 9 show that authored numbers are ignored; position in the
    // list decides.
    for (int authored : {5, 5, 9}) {
        LevelUnlockSettings level;
        level.level = authored;
        level.levelUpNeedCrystal = 10;
        table->unlockSettings.push_back(level);
    }
    // The 55 sits on a health grant and is dropped by the derivation, while the new track keeps
    // its 100. That leaves a purchase cost of 100 and not 155.
    table->unlockSettings[0].settings = {Grant(U::NEW_TRACK, 0, 100), Grant(U::INCREASE_MAXHP, 20, 55)};
    table->unlockSettings[1].settings = {Grant(U::NEW_TRACK, 0, 150), Grant(U::NEW_TRACK, 0, 160),
                                         Grant(U::GET_GOLD, 500)};
    table->unlockSettings[2].settings = {Grant(U::INCREASE_REVIAL_HP, 25), Grant(U::GET_ENERGY, 3)};
    table->CalculateValuesByLevel();

    EXPECT_EQ(table->unlockSettings[0].level, 1);
    EXPECT_EQ(table->unlockSettings[1].level, 2);
    EXPECT_EQ(table->unlockSettings[2].level, 3);
    EXPECT_EQ(table->unlockSettings[0].settings[1].newTrackCoinCost, 0);
    EXPECT_EQ(table->unlockSettings[0].PurchaseCost(), 100);
    // One entry per track in level order: level 1 grants one track and level 2 grants two, so the
    // third track, index 2, unlocks at level 2.
    EXPECT_EQ(table->unlockLevelForTrackIndex, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(table->GetRewardedItemAmountsForLevel(2, U::NEW_TRACK), 2);
    EXPECT_EQ(table->GetTrackIndexByLevel(1), 0);
    EXPECT_EQ(table->GetTrackIndexByLevel(2), 2);
    // Level 3 grants no track and keeps the highest index reached so far.
    EXPECT_EQ(table->GetTrackIndexByLevel(3), 2);
    EXPECT_EQ(table->GetTotalTrackCount(), 3);
    // The two lookups mark a missing answer differently: 0 for a track index past the last one, -1
    // when no later level grants a track.
    EXPECT_EQ(table->GetUnlockLevelForTrackIndex(3), 0);
    EXPECT_EQ(table->GetNextTrackUnlockLevel(1), 2);
    EXPECT_EQ(table->GetNextTrackUnlockLevel(3), -1);
    for (int level = 1; level <= 3; ++level) {
        // Level 2 holds a gold grant made with 500, yet its amount reads 0, and the text form
        // below shows the same.
        EXPECT_EQ(table->GetRewardedItemAmountsForLevel(level, U::GET_GOLD), 0) << level;
    }
    EXPECT_EQ(table->GetRewardedItemAmountsForLevel(3, U::GET_ENERGY), 3);
    EXPECT_EQ(table->GetTotalUnlockTypeAmountForLevel(3, U::INCREASE_MAXHP), 20);
    EXPECT_EQ(table->GetUnlockSettingsByLevel(4).level, -1);
    EXPECT_EQ(table->unlockSettings[1].ToString(), "2|10|NEW_TRACK:150 cost.||NEW_TRACK:160 cost.||GET_GOLD:0|");
}

TEST(LevelUpUnlockManager, RevivalHealthRoundsHalfToEven) {
    // 25 percent of 50 is 12.5 and gives 12, while 25 percent of 54 is 13.5 and gives 14. Rounding
    // halves up would turn the first into 13.
    const std::tuple<int, int, int> cases[] = {{120, 25, 30}, {50, 25, 12}, {54, 25, 14}, {200, 0, 0}};
    for (auto [maxHp, percent, hp] : cases) EXPECT_EQ(LevelUpUnlockManager::RevivalHp(maxHp, percent), hp) << maxHp;
}

TEST(LevelUpUnlockManager, AnEmptyTableAnswersLevelOneAndZeroes) {
    LevelUpUnlockManager table;
    EXPECT_EQ(table.GetLevelForCrystals(100), 1);
    EXPECT_EQ(table.GetFinalLevel(), 0);
    EXPECT_EQ(table.GetMaxCrystalsNeeded(), 0);
    EXPECT_EQ(table.GetTrackIndexByLevel(3), 0);
    // The addresses are compared: an unknown level returns the one shared InvalidLevel object, not
    // a fresh copy.
    EXPECT_EQ(&table.GetUnlockSettingsByLevel(1), &LevelUpUnlockManager::InvalidLevel);
    EXPECT_EQ(LevelUpUnlockManager::InvalidLevel.level, -1);
    EXPECT_TRUE(LevelUpUnlockManager::InvalidLevel.settings.empty());
    EXPECT_EQ(table.GetUpgradeNeedCrystalByLevel(1), std::numeric_limits<int>::max());
}

TEST(UnlockTypeUtils, KindsAndTextFormats) {
    EXPECT_TRUE(UnlockTypeUtils::IsIncreasingValue(U::INCREASE_CRYSTAL_BONUS));
    EXPECT_FALSE(UnlockTypeUtils::IsIncreasingValue(U::GET_ENERGY));
    EXPECT_TRUE(UnlockTypeUtils::IsInventoryItem(U::GET_CRYSTAL));
    EXPECT_FALSE(UnlockTypeUtils::IsInventoryItem(U::NEW_TRACK));
    // The same item has two formats, one with a plus for the unlock and a plain one for its
    // amount.
    EXPECT_EQ(UnlockTypeUtils::GetTranslationForUnlockType(U::GET_SHIELD_ITEM).Key(), "IntParamPlus");
    EXPECT_EQ(UnlockTypeUtils::GetTranslationForUnlockType(U::NEW_TRACK).Key(), "IntParam");
    EXPECT_EQ(UnlockTypeUtils::GetTranslationForUnlockTypeAmount(U::GET_SHIELD_ITEM).Key(), "IntParam");
}

TEST_F(ProgressionTest, LevelHealthAddsToTheTuningMaximum) {
    auto table = MakeTable({{10, {}}, {10, {Grant(U::INCREASE_MAXHP, 20), Grant(U::INCREASE_REVIAL_HP, 25)}}});
    // Level 1 adds no health here, so it serves as the base and the test does not depend on the
    // tuned number.
    const int base = table->GetCurrentMaxHpByLevel(1);
    EXPECT_EQ(table->GetCurrentMaxHpByLevel(2), base + 20);
    // Revival health is a share of the raised maximum, so the 20 extra points count before the 25
    // percent is taken.
    EXPECT_EQ(table->GetCurrentMaxRevivalHpByLevel(2), LevelUpUnlockManager::RevivalHp(base + 20, 25));
    LevelUpUnlockManager::Instance = table.get();
    SetValue(Store().DisplayLevel, 2);
    EXPECT_EQ(Store().GetCurrentItemAmount(U::INCREASE_MAXHP), base + 20);
    // For revival the store answers with the percentage itself, not with the health points it
    // works out to.
    EXPECT_EQ(Store().GetCurrentItemAmount(U::INCREASE_REVIAL_HP), 25);
}

} // namespace
} // namespace vurn::progression_testing
