// Tests of what claimed mail rewards do to the tour data: each item's effect
// and fly-in kind, clamped amounts and the infinite-energy end.
#include <gtest/gtest.h>

#include <limits>

#include "playerdata/PlayerValueHelper.h"
#include "progression/QelmoMail.h"
#include "progression/tests/ProgressionFixture.h"
#include "tour/mailbox/MailRewardGrant.h"

namespace vurn {
namespace {

// Calls the grant code directly on the fixture's store and clock, without a mailbox or a server.
class MailRewardGrantTest : public progression_testing::ProgressionTest {
protected:
    // The result is the kind of icon that should fly, or nullopt for an item that has no flight.
    // The clock's time matters for the items that last for a period.
    std::optional<UnlockType> Grant(const std::string& item, std::uint64_t value) {
        return MailRewardGrant::Apply(MailReward{item, value, 0}, Store(), clock->now);
    }
};

TEST_F(MailRewardGrantTest, EachItemHasItsEffectAndOnlyTheCountedKindsFly) {
    SetValue(Store().NumConsumableBatteries, 0);
    // Measured before the grants, so the check below tests the rise of 3 and not an absolute
    // total.
    const int batteries = Store().NumBatteries();
    struct Case {
        const char* item;
        std::uint64_t value;
        std::optional<UnlockType> flies;
    };
    // All cases run on one store with no reset between them, and the checks after the loop read
    // the combined result. An item can have an effect without a flight, as remove_ads does, and an
    // item the grant code doesn't fly, such as sticker, also gives nullopt.
    for (const Case& c : {Case{"energy", 3, UnlockType::GET_ENERGY}, Case{"gold", 50, UnlockType::GET_GOLD},
                          Case{"shield", 1, UnlockType::GET_SHIELD_ITEM}, Case{"revival", 1, UnlockType::GET_REVIALITEM},
                          Case{"remove_ads", 1, std::nullopt}, Case{"removeAdsBefore", 5000, std::nullopt},
                          Case{"sticker", 9, std::nullopt}})
        EXPECT_EQ(Grant(c.item, c.value), c.flies) << c.item;
    EXPECT_EQ(Store().NumBatteries(), batteries + 3);
    EXPECT_EQ(Value(Store().Gold), 50);
    EXPECT_EQ(Value(Store().Shield), 1);
    EXPECT_EQ(Value(Store().Revival), 1);
    EXPECT_EQ(Value(Store().RemoveAds), 1);
    EXPECT_TRUE(MailRewardGrant::ShowsDuration({"infinity_energy", 1, 0}));
    EXPECT_TRUE(MailRewardGrant::ShowsDuration({"removeAdsBefore", 1, 0}));
    EXPECT_FALSE(MailRewardGrant::ShowsDuration({"gold", 1, 0}));
}

TEST_F(MailRewardGrantTest, ServerValuesPastTheIntRangeCountAsItsLargestAndSumsStopThere) {
    // 3000000000 is above the int maximum of 2147483647. A plain cast would turn it negative, to
    // -1294967296, so the amount is limited before it is narrowed.
    EXPECT_EQ(MailRewardGrant::ClampedAmount(3000000000ull), std::numeric_limits<int>::max());
    EXPECT_EQ(Grant("gold", 3000000000ull), UnlockType::GET_GOLD);
    EXPECT_EQ(Value(Store().Gold), std::numeric_limits<int>::max());
    // Here the amount fits but the sum doesn't: 2147483000 + 1000 is 353 past the maximum, so the
    // addition has to stop there too.
    SetValue(Store().Gold, 2147483000);
    Grant("gold", 1000);
    EXPECT_EQ(Value(Store().Gold), std::numeric_limits<int>::max());
    // The largest unsigned value would become -1 in a plain cast.
    Grant("shield", std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(Value(Store().Shield), std::numeric_limits<int>::max());
}

TEST_F(MailRewardGrantTest, InfiniteEnergyExtendsARunningPeriodFromItsEndAndOtherwiseFromNow) {
    const DateTime now = clock->now;
    const TimeSpan hour(3600 * DateTime::TicksPerSecond);
    // The amount is in milliseconds: 3600000 is 3600 seconds, the one hour built above in ticks.
    Grant("infinity_energy", 3600000);
    EXPECT_EQ(Store().InfinityEnergyBefore->Value(), now + hour);
    // The first period is still running, so the second hour is added to its end and gives two
    // hours from now.
    Grant("infinity_energy", 3600000);
    EXPECT_EQ(Store().InfinityEnergyBefore->Value(), now + hour + hour);

    // Puts the end ten hours in the past. Adding an hour to that end would leave it nine hours in
    // the past, so the new period has to start from now.
    Store().InfinityEnergyBefore->Value(DateTime(now.ticks - 10 * hour.count(), now.kind));
    Grant("infinity_energy", 3600000);
    EXPECT_EQ(Store().InfinityEnergyBefore->Value(), now + hour);

    // So many milliseconds can't be turned into ticks and added without overflow, so the end stops
    // at the last date that can be held.
    EXPECT_EQ(MailRewardGrant::ExtendedInfinityEnergyEnd(now, now, std::numeric_limits<std::uint64_t>::max()).ticks,
              DateTime::MaxTicks);
    // The same limit holds through Apply, this time starting from a period that is still running.
    Grant("infinity_energy", std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(Store().InfinityEnergyBefore->Value().ticks, DateTime::MaxTicks);
}

} // namespace
} // namespace vurn
