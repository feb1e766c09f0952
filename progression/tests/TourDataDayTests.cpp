/*
 * Checks the store's day snapshots, its advert and mission counts, the level taken from crystals
 * and the career gate. The fixture's clock stands still, so a day passes when a test adds minutes
 * and then calls UpdateDayData or Update. At a rollover the current snapshot stays the same object
 * and moves to the new day, while the previous one receives the state before it; a pointer taken
 * earlier therefore shows the new day.
 */
#include "progression/tests/ProgressionFixture.h"

namespace vurn::progression_testing {
namespace {

TEST_F(ProgressionTest, DaysCountFromTheEpochAndRollOverOnce) {
    TourData& store = Store();
    int dayUpdates = 0;
    // The subscription ends with this variable, so it has to stay in scope for the whole test.
    auto subscription = TourData::OnDayUpdated().SubscribeScoped([&] { ++dayUpdates; });
    EXPECT_FALSE(store.HasGivenRewardToday());

    // 2020-01-11 08:00 local: day 10, the first day ever, nothing copied.
    store.UpdateDayData();
    auto current = store.CurrentDayData();
    EXPECT_EQ(current->CalendarDay->Key(), "CurrentDay.CalendarDay");
    // 1 January 2020 is day 0, so 11 January is day 10.
    EXPECT_EQ(Value(current->CalendarDay), 10);
    EXPECT_EQ(TourData::CurrentCalendarDay, 10);
    EXPECT_EQ(Value(current->DaysPlayed), 0);
    // On the very first day the current snapshot stands in for the first-day one. After the
    // rollover the first-day values still read day 10.
    EXPECT_EQ(store.GetFirstDayValues(), current);
    EXPECT_EQ(dayUpdates, 1);
    SetValue(current->GamesStarted, 3);
    SetValue(store.Gold, 40);
    clock->AddMinutes(1);
    store.UpdateDayData();
    EXPECT_EQ(Value(current->Gold), 40);
    // The clock moved by 60 seconds, yet the value is 2, the same as the number of UpdateDayData
    // calls so far.
    EXPECT_EQ(Value(current->SecondsInGame), 2);
    EXPECT_EQ(dayUpdates, 1);

    // The next day: the previous snapshot is today's as it stood.
    clock->AddMinutes(24 * 60);
    store.UpdateDayData();
    auto previous = store.PreviousDayData();
    EXPECT_EQ(Value(previous->CalendarDay), 10);
    EXPECT_EQ(Value(previous->GamesStarted), 3);
    EXPECT_EQ(Value(previous->Gold), 40);
    EXPECT_EQ(Value(current->CalendarDay), 11);
    EXPECT_EQ(Value(current->DaysPlayed), 1);
    EXPECT_EQ(store.CompareDayValue("GamesStarted"), 0);
    // A field name that does not exist also gives 0, so the result alone cannot reveal a misspelt
    // name.
    EXPECT_EQ(store.CompareDayValue("NoSuchField"), 0);
    EXPECT_EQ(Value(store.GetFirstDayValues()->CalendarDay), 10);
    EXPECT_EQ(dayUpdates, 2);

    // A clock set back a day changes nothing.
    clock->AddMinutes(-2 * 24 * 60);
    // The clock now reads 10 January, day 9, which is below the stored day 11. The day moves
    // forward only, so neither the snapshot nor the static day follows it, and no day update is
    // sent.
    store.UpdateDayData();
    EXPECT_EQ(Value(current->CalendarDay), 11);
    EXPECT_EQ(TourData::CurrentCalendarDay, 11);
    EXPECT_EQ(dayUpdates, 2);

    SetValue(store.LastRecievedRewardOnCalendarDay, 11);
    EXPECT_TRUE(store.HasGivenRewardToday());
    EXPECT_FALSE(store.CanReceiveDailyReward());
}

TEST_F(ProgressionTest, AdvertsCountPerKindAndInTotal) {
    auto current = Store().CurrentDayData();
    current->SuccessfulAdWatch("Gold");
    EXPECT_EQ(Value(current->AdWatchCount), 1);
    EXPECT_EQ(Value(current->AdWatchCountGold), 1);
    current->SuccessfulAdWatch("Lottery");
    EXPECT_EQ(Value(current->AdWatchCount), 2);
    // A kind without a counter of its own still adds to the total, and asking for its counter
    // gives null.
    EXPECT_EQ(current->GetAdWatchCount("Lottery"), nullptr);
    EXPECT_EQ(current->GetAdWatchCount("Gold"), current->AdWatchCountGold);
}

TEST_F(ProgressionTest, MissionMarkersCountOnlyOnTheirDay) {
    // Without the daily missions' settings there are no markers.
    EXPECT_TRUE(Store().CurrentDayData()->MissionReceivedOnDay.empty());
    EXPECT_FALSE(Store().CurrentDayData()->HasReceivedMissionReward(0));

    TourData::DayData::MissionsPerDay() = 3;
    TourData::DayGetter day("TestDay");
    // The number of markers is taken when the values are made. Setting the static back to 0 right
    // after leaves these three in place, and a failed check further down cannot leak the 3 into
    // other tests.
    auto values = PlayerValueHelper::GetPlayerValues(&day);
    TourData::DayData::MissionsPerDay() = 0;
    ASSERT_EQ(values->MissionReceivedOnDay.size(), 3u);
    EXPECT_EQ(values->Medals.size(), 3u);
    EXPECT_EQ(values->MissionReceivedOnDay[2]->Key(), "TestDay.MissionReceivedOnDay.2");
    values->SetMissionReceived(1);
    // Index 7 lies outside the three markers and is ignored.
    values->SetMissionReceived(7);
    EXPECT_TRUE(values->HasReceivedMissionReward(1));
    // An untouched marker does not count as received, even while DaysPlayed is 0.
    EXPECT_FALSE(values->HasReceivedMissionReward(0));
    // Markers hold for the DaysPlayed value they were set on, so raising it from 0 to 1 is enough
    // to void mission 1.
    SetValue(values->DaysPlayed, 1);
    EXPECT_FALSE(values->HasReceivedMissionReward(1));
}

TEST_F(ProgressionTest, LevelFollowsCrystalsThroughTheTable) {
    TourData& store = Store();
    SetValue(store.Crystal, 30);
    store.Update();
    EXPECT_EQ(Value(store.Level), 1); // no table: not recomputed

    auto table = MakeTable({{10, {}}, {20, {}}, {30, {}}, {0, {}}});
    LevelUpUnlockManager::Instance = table.get();
    store.Update();
    // Level 3 starts at 10 + 20 = 30 crystals, so a count of exactly 30 reaches it.
    EXPECT_EQ(Value(store.Level), 3);
    EXPECT_TRUE(store.HasLevelUpToDisplay());

    SetValue(store.DisplayLevel, 3);
    SetValue(store.Crystal, 5);
    store.Update();
    EXPECT_EQ(Value(store.Level), 1);
    // When crystals fall, the displayed level is pulled down with the level, so no level-up is
    // left waiting.
    EXPECT_EQ(Value(store.DisplayLevel), 1);
    EXPECT_FALSE(store.HasLevelUpToDisplay());

    // An unchanged count is not recomputed unless forced.
    SetValue(store.Level, 4);
    store.UpdateLevelBasedOnCrystals(false);
    EXPECT_EQ(Value(store.Level), 4);
    store.UpdateLevelBasedOnCrystals(true);
    EXPECT_EQ(Value(store.Level), 1);
}

TEST_F(ProgressionTest, CareerNeedsAPrimaryList) {
    // Without a primary list there is no count at all, which is kept apart from a count of zero
    // medals.
    EXPECT_FALSE(Store().GetTotalMedalCount().has_value());
    EXPECT_FALSE(Store().IsCareerUnlocked());
}

TEST(CareerUnlock, NeedsNineMedalsOnTheFirstDifficulty) {
    // The first entry alone decides: 8 fails despite 20 and 20 on the others, and 9 passes with
    // none there. A missing count stays locked.
    EXPECT_FALSE(TourData::IsCareerUnlockedWith(std::array<int, 3>{8, 20, 20}));
    EXPECT_TRUE(TourData::IsCareerUnlockedWith(std::array<int, 3>{9, 0, 0}));
    EXPECT_FALSE(TourData::IsCareerUnlockedWith(std::nullopt));
}

} // namespace
} // namespace vurn::progression_testing
