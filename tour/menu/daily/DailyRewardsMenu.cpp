// DailyRewardsMenu: the records of the daily rewards page.
#include "tour/menu/daily/DailyRewardsMenu.h"

#include "chart/metadata/MetadataHandle.h"
#include "engine/content/JsonTraits.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"

namespace vurn {

// Computes a fresh snapshot of the daily reward state from the saved values and the reward
// calendar, keeping nothing between calls. Each missing source ends the work early, and the fields
// not reached keep their defaults.
DailyRewardsMenu::DayUserDataState DailyRewardsMenu::DayUserDataState::From(TourData* data, RewardsManager* settings) {
    DayUserDataState result;
    if (!data) return result;
    result.receivedDays = PlayerValueHelper::GetValue(data->DayRewardsReceived.get(), 0);
    result.receivedToday = data->HasGivenRewardToday();
    // Claiming raises the count, so one is taken off to stay on the same day: with 3 received the
    // page shows day 3, and after the claim 4 - 1 is still 3.
    result.currentRewardDay = result.receivedToday ? result.receivedDays - 1 : result.receivedDays;
    result.hasDoubled = PlayerValueHelper::GetValue(data->RewardDoubledOnDay.get(), 0) != 0;
    if (!settings) return result;
    // Track rewards learn their index among the calendar's tracks on first use.
    static_cast<void>(settings->TrackUnlocks());
    // The day's rewards are read after the index set-up above, since the loop copies
    // trackUnlockIndex.
    const RewardsManager::Day* day = settings->GetRewardsForDay(result.currentRewardDay);
    if (!day) return result;
    for (const Reward& reward : day->rewards) {
        if (reward.unlockType != UnlockType::NEW_TRACK) {
            result.rewardCanBeDoubled = true;
            continue;
        }
        result.trackUnlockIndex = reward.trackUnlockIndex;
        result.trackMetadata = reward.Metadata();
    }
    return result;
}

DailyRewardsMenu::DayUserDataState DailyRewardsMenu::DayUserDataState::Current() {
    return From(TourData::Instance, RewardsManager::Instance());
}

} // namespace vurn
