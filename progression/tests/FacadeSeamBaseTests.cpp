// Tests of what the game-server facade's seam answers while no facade is installed.
#include <gtest/gtest.h>

#include "progression/QelmoGMVurn.h"
#include "progression/tests/ProgressionFixture.h"

namespace vurn::progression_testing {
namespace {

TEST_F(ProgressionTest, WithoutAFacadeALevelClaimGivesTheLevelTableAndNothingIsSold) {
    IQelmoGMVurn& seam = engine::ProcessInstance<IQelmoGMVurn>::GetOrBase();
    const std::vector<UnlockSetting> rewards = {Grant(UnlockType::GET_REVIALITEM, 3), Grant(UnlockType::GET_SHIELD_ITEM, 2)};
    auto table = MakeTable({{0, rewards}, {10, rewards}, {20, rewards}});
    // Instance is a plain pointer that borrows the table, so the local unique_ptr has to outlive
    // the claims made through it.
    LevelUpUnlockManager::Instance = table.get();
    const int revivals = table->GetRewardedItemAmountsForLevel(1, UnlockType::GET_REVIALITEM);
    const int shields = table->GetRewardedItemAmountsForLevel(1, UnlockType::GET_SHIELD_ITEM);
    ASSERT_GT(revivals, 0);
    ASSERT_GT(shields, 0);
    // Both counts start above zero so that a claim that overwrites the amount cannot pass for one
    // that adds to it.
    SetValue(Store().Revival, 5);
    SetValue(Store().Shield, 1);
    seam.ReceiveLevelReward(1, IQelmoGMVurn::ReceiveReason::LevelUpBaseReward);
    EXPECT_EQ(Value(Store().Revival), 5 + revivals);
    EXPECT_EQ(Value(Store().Shield), 1 + shields);
    // The base seam offers no doubled reward, even for a level whose plain reward it has just
    // given.
    EXPECT_FALSE(seam.CanReceiveDoubleRewardForLevel(1));

    // No table: nothing is given.
    LevelUpUnlockManager::Instance = nullptr;
    // The same claim as before, so revivals staying at the first claim's total show that the
    // amounts come from the installed table.
    seam.ReceiveLevelReward(1, IQelmoGMVurn::ReceiveReason::LevelUpBaseReward);
    EXPECT_EQ(Value(Store().Revival), 5 + revivals);
    EXPECT_FALSE(seam.IsAttemptingDailyRewardRequest());
}

} // namespace
} // namespace vurn::progression_testing
