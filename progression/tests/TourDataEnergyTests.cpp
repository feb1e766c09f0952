/*
 * Exercises the energy, currency and advert rules of TourData through the store that the fixture
 * supplies. Rechargeable batteries are not a stored count: they follow from the time between
 * StartRegeneratingBatteriesFromTime and the fixture's clock, divided by MinutesPerRecharge and
 * capped at ten, while consumable ones are a plain saved number. The tests therefore move the
 * clock or call UseBattery, AddBattery and SetBattery, then check the count, the saved start time
 * and the wait for the next battery together. Facade, adverts manager and network state are
 * process-wide, so tests that replace them put them back.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "engine/platform/NetworkReachability.h"
#include "engine/testing/LogCapture.h"
#include "framework/states/LoadRequestServices.h"
#include "progression/QelmoGMVurn.h"
#include "progression/tests/ProgressionFixture.h"

namespace vurn::progression_testing {
namespace {

TEST_F(ProgressionTest, StoreStartsWithItsDefaultsUnderItsKeys) {
    TourData& store = Store();
    EXPECT_EQ(store.Level->Key(), "Level");
    EXPECT_EQ(store.LastRecievedRewardOnCalendarDay->Key(), "LastRecievedRewardOnCalendarDay");
    EXPECT_EQ(Value(store.Level), 1);
    EXPECT_EQ(Value(store.DisplayLevel), 1);
    EXPECT_EQ(Value(store.MinutesPerRecharge), 5);
    EXPECT_EQ(Value(store.DisableAdPopupWhenAdNotReady), 1);
    EXPECT_EQ(Value(store.EnableAdsRequestWhenPlayingGame), 0);
    EXPECT_EQ(Value(store.NumConsumableBatteries), 0);
    EXPECT_EQ(store.LastOpenedMainMenuTab->Value(), "");
    // An infinity item that was never granted is an unset value, which is different from one whose
    // end time has passed.
    EXPECT_FALSE(store.InfinityEnergyBefore->HasBeenSet());
}

TEST_F(ProgressionTest, NewPlayerHasTenBatteriesAndSpendsTheRechargeableOnes) {
    TourData& store = Store();
    int used = 0;
    store.OnBatteryUsed = [&] { ++used; };
    EXPECT_EQ(store.NumRechargeableBatteries(), 10);
    EXPECT_EQ(store.NumBatteries(), 10);
    // With a full set nothing is recharging, so the wait is zero and not a whole period.
    EXPECT_EQ(store.TimeUntilNextBatteryRecharges().count(), 0);

    store.UseBattery();
    EXPECT_EQ(used, 1);
    // Ten batteries at 5 minutes each make 50 minutes, the furthest back a start time counts.
    // Spending one moves the start forward by a period, from 50 to 45 minutes ago, and 45 / 5
    // leaves 9 batteries with a full 5 minutes to the next.
    const DateTime floor = clock->now + TimeSpan(-50LL * 60 * DateTime::TicksPerSecond);
    EXPECT_EQ(store.StartRegeneratingBatteriesFromTime->Value(), floor + TimeSpan(5LL * 60 * DateTime::TicksPerSecond));
    EXPECT_EQ(store.NumRechargeableBatteries(), 9);
    EXPECT_DOUBLE_EQ(MinutesUntilNext(), 5.0);

    // Consumables go first.
    SetValue(store.NumConsumableBatteries, 2);
    // The start time stays put while the clock goes back, so the elapsed time falls from 45 to 20
    // minutes and 20 / 5 gives 4.
    clock->AddMinutes(-25); // 4 rechargeable left
    ASSERT_EQ(store.NumRechargeableBatteries(), 4);
    store.UseBattery();
    EXPECT_EQ(Value(store.NumConsumableBatteries), 1);
    EXPECT_EQ(store.NumRechargeableBatteries(), 4);
}

TEST_F(ProgressionTest, AddedBatteriesPastTenBecomeConsumable) {
    TourData& store = Store();
    store.UseBattery();
    ASSERT_EQ(store.NumRechargeableBatteries(), 9);
    // A grant of zero must change neither kind of battery.
    store.AddBattery(0);
    EXPECT_EQ(store.NumRechargeableBatteries(), 9);
    EXPECT_EQ(Value(store.NumConsumableBatteries), 0);
    // One of the three fills the rechargeable set from 9 to 10, and the other two become
    // consumable because the set can't hold them.
    store.AddBattery(3);
    EXPECT_EQ(Value(store.NumConsumableBatteries), 2);
    EXPECT_EQ(store.NumRechargeableBatteries(), 10);
    // A huge grant stops at the int range rather than wrapping.
    store.AddBattery(std::numeric_limits<int>::max());
    // Two consumables are already held, so adding the largest int would overflow without the
    // clamp.
    EXPECT_EQ(Value(store.NumConsumableBatteries), std::numeric_limits<int>::max());
}

TEST_F(ProgressionTest, TimeBeyondAFullSetIsNotKept) {
    TourData& store = Store();
    store.UseBattery();
    // Thirty days hold 8640 recharge periods, yet only ten batteries are counted. The next spend
    // must start from a full set at the present time. If the old start time were simply moved on
    // by 5 minutes, the surplus would refill the battery at once and the count would stay 10.
    clock->AddMinutes(60 * 24 * 30);
    ASSERT_EQ(store.NumRechargeableBatteries(), 10);
    store.UseBattery();
    EXPECT_EQ(store.NumRechargeableBatteries(), 9);
    EXPECT_DOUBLE_EQ(MinutesUntilNext(), 5.0);
}

// Test double that lets a test say whether an advert reward is being processed, the state in which
// SetBattery drops the server's value.
struct FakeFacade : IQelmoGMVurn {
    bool processing = false;
    bool ProcessingAdReward() override { return processing; }
};

TEST_F(ProgressionTest, ServerEnergySetsBatteriesAndProgress) {
    TourData& store = Store();
    // One server value and the state it must leave behind. The whole part becomes batteries, with
    // those above ten going to consumables, and the fraction becomes progress towards the next
    // one.
    struct Case {
        float energy;
        int consumable;
        int rechargeable;
        double minutesToNext; // < 0: not checked
    };
    // The expected numbers include a margin of 0.01 energy. 7.5 counts as 7.51, so 0.49 of a 5
    // minute period is left, or 2.45 minutes, and 9.995 counts as 10.005 and gives a full set. For
    // 12.3 the 0.3 is dropped, as a full set has no progress. Negative energy ends as zero.
    const Case cases[] = {
        {7.5f, 0, 7, 2.45}, {12.3f, 2, 10, 0.0}, {9.995f, 0, 10, 0.0}, {-3.0f, 0, 0, -1}, {0.0f, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // Starting each pass with 5 consumables shows that SetBattery replaces the number and
        // doesn't add to it or leave it alone.
        SetValue(store.NumConsumableBatteries, 5);
        store.SetBattery(c.energy);
        EXPECT_EQ(Value(store.NumConsumableBatteries), c.consumable) << c.energy;
        EXPECT_EQ(store.NumRechargeableBatteries(), c.rechargeable) << c.energy;
        if (c.minutesToNext >= 0) {
            EXPECT_NEAR(MinutesUntilNext(), c.minutesToNext, 0.01) << c.energy;
        }
    }
}

TEST_F(ProgressionTest, ServerEnergyIsIgnoredDuringAnAdRewardAndWhenUnusable) {
    TourData& store = Store();
    store.SetBattery(4.0f);
    ASSERT_EQ(store.NumRechargeableBatteries(), 4);
    const DateTime start = store.StartRegeneratingBatteriesFromTime->Value();

    auto facade = std::make_shared<FakeFacade>();
    // While a reward is being processed the server's 8 must not overwrite the local 4.
    facade->processing = true;
    engine::ProcessInstance<IQelmoGMVurn>::Install(facade);
    store.SetBattery(8.0f);
    EXPECT_EQ(store.NumRechargeableBatteries(), 4);
    // The facade has to go before the next part, or the bad values would be dropped for the advert
    // and not for being unusable.
    engine::ProcessInstance<IQelmoGMVurn>::Clear();

    engine::testing::LogCapture log;
    // NaN and infinity can't become a time, and 1e30 is finite but far outside what a date or an
    // int can hold. Each must leave the start time and the consumables as they were and log one
    // warning, hence four in the count below.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f, std::numeric_limits<float>::infinity()}) {
        store.SetBattery(bad);
        EXPECT_EQ(store.StartRegeneratingBatteriesFromTime->Value(), start) << bad;
        EXPECT_EQ(Value(store.NumConsumableBatteries), 0) << bad;
    }
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "ignored the server's energy value"), 4);
}

TEST_F(ProgressionTest, InfinityEnergySpendsNothingButStillReports) {
    TourData& store = Store();
    int used = 0;
    store.OnBatteryUsed = [&] { ++used; };
    store.SetBattery(0.0f);
    ASSERT_EQ(store.NumBatteries(), 0);
    EXPECT_FALSE(store.CheckBatteryIsEnough());
    store.UseBattery();
    // With no battery to spend, UseBattery does nothing and the callback stays silent.
    EXPECT_EQ(used, 0);

    // The value is the moment the item ends, here one minute ahead of the clock.
    store.InfinityEnergyBefore->Value(clock->now + TimeSpan(60LL * DateTime::TicksPerSecond));
    EXPECT_TRUE(store.HasInfinityEnergyItem());
    EXPECT_TRUE(store.CheckBatteryIsEnough());
    const DateTime start = store.StartRegeneratingBatteriesFromTime->Value();
    // The callback still runs, so listeners hear of the play, but the start time is untouched and
    // no battery is lost.
    store.UseBattery();
    EXPECT_EQ(used, 1);
    EXPECT_EQ(store.StartRegeneratingBatteriesFromTime->Value(), start);
}

TEST_F(ProgressionTest, ARechargePeriodBelowOneMinuteCountsAsOne) {
    TourData& store = Store();
    // A zero period would mean a division by zero. It is read as one minute at the point of use,
    // so ten batteries span 10 minutes and one spend leaves 9 with a minute to wait. The saved
    // value itself stays 0.
    SetValue(store.MinutesPerRecharge, 0);
    store.UseBattery();
    EXPECT_EQ(store.NumRechargeableBatteries(), 9);
    EXPECT_DOUBLE_EQ(MinutesUntilNext(), 1.0);
    EXPECT_EQ(Value(store.MinutesPerRecharge), 0);
}

TEST_F(ProgressionTest, SumsStopAtTheIntRange) {
    TourData& store = Store();
    SetValue(store.Gold, 2147483000);
    // 2147483000 + 1000 passes the int limit by 353, so the total stops at 2147483647 and does not
    // turn negative.
    store.AwardGold(1000);
    EXPECT_EQ(Value(store.Gold), 2147483647);
    store.AwardCrystal(2147483647);
    store.AwardCrystal(5);
    EXPECT_EQ(Value(store.Crystal), 2147483647);
    store.AddItemAmount(UnlockType::GET_SHIELD_ITEM, 2147483647);
    store.AddItemAmount(UnlockType::GET_SHIELD_ITEM, 1);
    EXPECT_EQ(Value(store.Shield), 2147483647);
    SetValue(store.Gold, 10);
    // A cost above the balance is refused whole: the call returns false and all 10 gold remain.
    EXPECT_FALSE(store.CostGold(11));
    EXPECT_EQ(Value(store.Gold), 10);
    EXPECT_TRUE(store.CostGold(4));
    EXPECT_EQ(Value(store.Gold), 6);
    // The NEW_TRACK grant must not leak into another item's count, so GET_REVIALITEM reads 2 below
    // and not 5. INCREASE_MAXHP, which was given nothing, reads 0.
    store.AddItemAmount(UnlockType::NEW_TRACK, 3);
    store.AddItemAmount(UnlockType::GET_REVIALITEM, 2);
    EXPECT_EQ(store.GetCurrentItemAmount(UnlockType::GET_REVIALITEM), 2);
    EXPECT_EQ(store.GetCurrentItemAmount(UnlockType::INCREASE_MAXHP), 0);
}

// Test double for the adverts manager in which only the loaded flag matters. Playing an advert
// does nothing and runs none of the four callbacks.
struct FakeAds : IAdsManager {
    bool loaded = false;
    void TryPlayRewardedAd(std::function<void()>, std::function<void()>, std::function<void()>,
                           std::function<void()>) override {}
    bool IsRewardedAdLoaded() override { return loaded; }
};

TEST_F(ProgressionTest, AdvertOffersNeedTheNetworkAndWhenAskedALoadedAdvert) {
    using Kind = engine::NetworkReachability::Kind;
    TourData& store = Store();
    auto ads = std::make_shared<FakeAds>();
    struct Case {
        Kind network;
        bool adsInstalled, loaded;
        int disableWhenNotReady;
        bool ready;
    };
    // The network is checked whatever the setting says, so the first row fails even with a loaded
    // advert. With the setting at 1 an absent manager counts the same as an advert that isn't
    // loaded. With it at 0 the adverts are not considered, and the last row is ready without a
    // manager.
    const Case cases[] = {
        {Kind::NotReachable, true, true, 0, false},
        {Kind::ReachableViaLocalAreaNetwork, false, false, 1, false},
        {Kind::ReachableViaLocalAreaNetwork, true, false, 1, false},
        {Kind::ReachableViaLocalAreaNetwork, true, true, 1, true},
        {Kind::ReachableViaLocalAreaNetwork, false, false, 0, true},
    };
    for (const Case& c : cases) {
        engine::NetworkReachability::SetOverride(c.network);
        ads->loaded = c.loaded;
        if (c.adsInstalled) engine::ProcessInstance<IAdsManager>::Install(ads);
        else engine::ProcessInstance<IAdsManager>::Clear();
        SetValue(store.DisableAdPopupWhenAdNotReady, c.disableWhenNotReady);
        EXPECT_EQ(store.NetWorkAndAdIsReady(), c.ready) << static_cast<int>(c.network) << c.loaded;
    }
    // The override and the installed manager outlive this test, so both are removed here.
    engine::NetworkReachability::SetOverride(std::nullopt);
    engine::ProcessInstance<IAdsManager>::Clear();
    // With the override gone the answer comes from the machine running the test, so either kind is
    // accepted.
    const Kind host = engine::NetworkReachability::Current();
    EXPECT_TRUE(host == Kind::NotReachable || host == Kind::ReachableViaLocalAreaNetwork);
}

} // namespace
} // namespace vurn::progression_testing
