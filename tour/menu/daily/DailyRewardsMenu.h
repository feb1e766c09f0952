#pragma once
// The rewards page of the daily menu: the week of day cells with the claim,
// double and play buttons. Here so far: the records the page computes, the
// day's user-data state and the rows the week is laid out in.

#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "progression/rewards/RewardsManager.h"
#include "tour/menu/tabs/TabMenu.h"

namespace vurn {

class MetadataHandle;
class TourData;

class DailyRewardsMenu : public TabMenu {
public:
    // The tour's daily-reward state, as the page reads it each frame.
    struct DayUserDataState {
        int receivedDays = 0;
        // The day whose rewards the page shows as today's.
        int currentRewardDay = 0;
        // That day has a reward other than a track.
        bool rewardCanBeDoubled = false;
        // That day's track reward (the last when several); -1 and none without one.
        int trackUnlockIndex = -1;
        MetadataHandle* trackMetadata = nullptr;
        bool receivedToday = false;
        bool hasDoubled = false;

        bool hasSongReward() const { return trackUnlockIndex >= 0; }
        bool shouldShowDoubleReward() const { return receivedToday && rewardCanBeDoubled && !hasDoubled; }
        bool shouldShowPlaySong() const { return receivedToday && hasSongReward(); }

        // All zero and none without tour data; no day rewards without settings.
        static DayUserDataState From(TourData* data, RewardsManager* settings);
        static DayUserDataState Current();
    };

    // One row of the week's layout.
    struct DayRow {
        int rewardsTotal = 0;
        std::vector<const RewardsManager::Day*> days;
    };

    static void DescribeFields(engine::FieldList<DailyRewardsMenu>& f) { f.Base<TabMenu>(); }
};

namespace detail {
inline const engine::RegisterType<DailyRewardsMenu, TabMenu> dailyRewardsMenuRegistration{"vurn::DailyRewardsMenu"};
} // namespace detail

} // namespace vurn
