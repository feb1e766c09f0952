// The daily rewards calendar, its track unlocks, release calendars, missions
// and the store's mission markers it sizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/testing/LogCapture.h"
#include "progression/rewards/RewardsManager.h"
#include "progression/tests/ProgressionFixture.h"

namespace vurn {
namespace {

using U = UnlockType;

// Each entry carries its own index in its name, so a test can tell which one a lookup returned.
std::unique_ptr<RewardsManager> WithDays(int count) {
    auto manager = std::make_unique<RewardsManager>();
    for (int i = 0; i < count; ++i) manager->days.push_back({"Day " + std::to_string(i), {}});
    return manager;
}

TEST(RewardsManagerTest, RewardDaysRepeatTheLastFullWeek) {
    struct Case {
        int authored, day, entry;
    };
    // Days inside the authored list map to themselves; later ones cycle through the last seven of
    // the full weeks. With 14 entries, day 14 gives 7 + 14 % 7 = 7 and day 20 gives 13. With 10
    // entries just one week is full, so day 12 gives 12 % 7 = 5.
    for (const Case& c : {Case{7, 0, 0}, Case{7, 9, 2}, Case{14, 13, 13}, Case{14, 14, 7}, Case{14, 20, 13},
                          Case{14, 21, 7}, Case{10, 12, 5}}) {
        const auto manager = WithDays(c.authored);
        const RewardsManager::Day* day = manager->GetRewardsForDay(c.day);
        ASSERT_NE(day, nullptr) << c.authored << " " << c.day;
        EXPECT_EQ(day->day, "Day " + std::to_string(c.entry)) << c.authored << " " << c.day;
    }
    // Six entries hold no full week, so even day 0, which is authored, has no rewards.
    EXPECT_EQ(WithDays(6)->GetRewardsForDay(0), nullptr);
    EXPECT_EQ(WithDays(14)->GetRewardsForDay(-1), nullptr);
}

TEST(RewardsManagerTest, NewTrackRewardsBecomeTrackUnlocksInCalendarOrder) {
    auto made = WithDays(7);
    RewardsManager& manager = *made;
    manager.days[2].rewards = {{U::GET_GOLD, 50}, {U::NEW_TRACK, 100}};
    manager.days[5].rewards = {{U::NEW_TRACK, 300}};
    // Keep this ahead of the checks on trackUnlockIndex: they read the index from the rewards in
    // days, not from the returned list.
    const auto& unlocks = manager.TrackUnlocks();
    ASSERT_EQ(unlocks.size(), 2u);
    // Day, cost and running index. The gold reward on day 2 is skipped and takes no index, so day
    // 5 gets index 1.
    EXPECT_EQ(unlocks[0], (RewardsManager::TrackUnlock{2, 100, 0}));
    EXPECT_EQ(unlocks[1], (RewardsManager::TrackUnlock{5, 300, 1}));
    EXPECT_EQ(manager.days[2].rewards[1].trackUnlockIndex, 0);
    EXPECT_EQ(manager.days[5].rewards[0].trackUnlockIndex, 1);
    // Without a daily-reward track list the reward names no track.
    EXPECT_EQ(manager.days[5].rewards[0].Metadata(), nullptr);
}

TEST(RewardsManagerTest, ReleaseCalendarsTakeTheirDaysFromTheAsset) {
    const char* text = R"({"trackReleaseCalendars": [
        {"startDate": 5, "defaultDaysPerTrack": 0, "trackReleases": [{"daysAvailable": 3}, {"daysAvailable": 0}]},
        {"startDate": 40, "defaultDaysPerTrack": 4, "trackReleases": [{"daysAvailable": 0}]}]})";
    RewardsManager manager;
    ASSERT_TRUE(engine::ObjectFromJsonOverwrite(manager, text).Ok());
    const auto& first = manager.trackReleaseCalendars[0];
    ASSERT_EQ(first.trackReleases.size(), 2u);
    // The release gives 0 days and so does the calendar's default, which leaves 7. In the second
    // calendar the same 0 takes the default of 4.
    EXPECT_EQ(first.trackReleases[1].daysAvailable, 7);
    EXPECT_EQ(first.trackReleases[0].dayRange, IntRange(0, 3));
    // Ranges join without overlap and leave out their end: day 3 belongs to the second release, as
    // the per-day list below shows. 3 + 7 days make the cycle of 10.
    EXPECT_EQ(first.trackReleases[1].dayRange, IntRange(3, 10));
    EXPECT_EQ(first.daysPerCycle, 10);
    EXPECT_EQ(first.releaseForRelativeDay, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(manager.trackReleaseCalendars[1].daysPerCycle, 4);

    // Day 4 lies before the first start date, 5, so no calendar applies. Once started, a calendar
    // stays in force until the next begins, hence index 0 on day 39 and 1 on day 40.
    EXPECT_EQ(manager.GetTrackReleaseCalendarForDay(4).first, nullptr);
    EXPECT_EQ(manager.GetTrackReleaseCalendarForDay(39).second, 0);
    EXPECT_EQ(manager.GetTrackReleaseCalendarForDay(40).second, 1);
    EXPECT_FALSE(first.HasTrack(nullptr));
}

TEST(RewardsManagerTest, MissionsAndUnlockKindNames) {
    RewardsManager manager;
    manager.missions.resize(2);
    manager.missions[0].missionName = "a";
    EXPECT_EQ(manager.MostMissionsInOneDay(), 2);
    // The addresses match: with this set-up both days share one mission list.
    EXPECT_EQ(&manager.GetMissionsForDay(0), &manager.GetMissionsForDay(100));
    EXPECT_EQ(RewardsManager().MostMissionsInOneDay(), 0);

    RewardsManager::UnlockTypeInfo coin;
    coin.unlockType = U::GET_GOLD;
    coin.validNames = {"coin"};
    manager.unlockTypeInfos = {coin};
    const RewardsManager::UnlockTypeInfo info = manager.GetUnlockTypeInfo(U::GET_GOLD);
    // Matching forgives outer spaces, capitals and a plural s, and the kind's own enum name counts
    // as well.
    EXPECT_TRUE(info.IsNameValue(" Coins "));
    EXPECT_TRUE(info.IsNameValue("get_gold"));
    EXPECT_FALSE(info.IsNameValue("gem"));
    const RewardsManager::UnlockTypeInfo none = manager.GetUnlockTypeInfo(U::GET_SHIELD_ITEM);
    // An unknown kind comes back as a default entry whose type happens to read NEW_TRACK, so empty
    // validNames is the sign that nothing was found.
    EXPECT_EQ(none.unlockType, U::NEW_TRACK);
    EXPECT_TRUE(none.validNames.empty());
}

class MissionMarkersTest : public progression_testing::ProgressionTest {
protected:
    void TearDown() override {
        // The count is static and outlives the fixture, so it is put back to zero for the tests
        // that expect no markers.
        TourData::SetMissionsPerDay(0);
        ProgressionTest::TearDown();
    }
    PlayerValuePtr Find(const std::string& key) {
        // The map's keys leave out the snapshot's own prefix: "MissionReceivedOnDay.1", not
        // "CurrentDay.MissionReceivedOnDay.1".
        auto& values = Store().CurrentDayData()->allPlayerValues;
        auto found = values.find(key);
        return found == values.end() ? nullptr : found->second;
    }
};

TEST_F(MissionMarkersTest, TwoMissionsGiveTwoMarkersThatHoldForTheDay) {
    // Sized after the snapshot was first bound, as the settings load after the store.
    ASSERT_TRUE(Store().CurrentDayData()->MissionReceivedOnDay.empty());
    TourData::SetMissionsPerDay(2);
    // The new count reaches the snapshot during this update; the markers are checked after it for
    // that reason.
    Store().Update();
    auto today = Store().CurrentDayData();
    ASSERT_EQ(today->MissionReceivedOnDay.size(), 2u);
    EXPECT_NE(Find("MissionReceivedOnDay.1"), nullptr);
    EXPECT_EQ(Find("MissionReceivedOnDay.2"), nullptr);
    today->SetMissionReceived(1);
    EXPECT_TRUE(today->HasReceivedMissionReward(1));
    EXPECT_FALSE(today->HasReceivedMissionReward(0));
    clock->AddMinutes(24 * 60);
    Store().Update();
    // Nothing clears the marker by hand; moving on one day is enough for it to stop counting.
    EXPECT_FALSE(Store().CurrentDayData()->HasReceivedMissionReward(1));
}

TEST_F(MissionMarkersTest, WithoutRewardsSettingsThereAreNoMarkers) {
    auto today = Store().CurrentDayData();
    EXPECT_TRUE(today->MissionReceivedOnDay.empty());
    // Marking a mission without a marker has to pass quietly and leave nothing behind.
    today->SetMissionReceived(0);
    EXPECT_FALSE(today->HasReceivedMissionReward(0));
}

} // namespace
} // namespace vurn
