// MailRewardGrant: the effect of each mail reward item on the tour data.
#include "tour/mailbox/MailRewardGrant.h"

#include <algorithm>
#include <limits>

#include "playerdata/PlayerValueHelper.h"
#include "progression/QelmoMail.h"
#include "progression/TourData.h"

namespace vurn {

// Turns a reward's item name into a change of the stored tour data. Apply compares the name with
// fixed strings: the counters get the value clamped to an int, while the timed energy passes the
// raw 64-bit value to the date helper. The returned kind tells the caller which icons to fly, and
// a name that matches nothing changes nothing and returns nullopt.
int MailRewardGrant::ClampedAmount(std::uint64_t value) {
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    return static_cast<int>(std::min(value, largest));
}

DateTime MailRewardGrant::ExtendedInfinityEnergyEnd(DateTime now, DateTime currentEnd, std::uint64_t milliseconds) {
    // An end still ahead is extended, while one already past is replaced by now, so elapsed time
    // does not eat into the reward.
    const DateTime from = std::max(now, currentEnd);
    constexpr std::int64_t ticksPerMillisecond = DateTime::TicksPerSecond / 1000;
    const std::int64_t room = std::max<std::int64_t>(DateTime::MaxTicks - from.ticks, 0);
    // Dividing the room, rather than multiplying the milliseconds first, keeps the product below
    // from overflowing. With 10 ticks per millisecond and room for 25, the limit is 2: a value of
    // 2 gives the largest date, a value of 1 adds 10 ticks.
    if (milliseconds >= static_cast<std::uint64_t>(room / ticksPerMillisecond)) return DateTime(DateTime::MaxTicks, from.kind);
    return DateTime(from.ticks + static_cast<std::int64_t>(milliseconds) * ticksPerMillisecond, from.kind);
}

bool MailRewardGrant::ShowsDuration(const MailReward& reward) {
    return reward.item == "infinity_energy" || reward.item == "removeAdsBefore";
}

std::optional<UnlockType> MailRewardGrant::Apply(const MailReward& reward, TourData& data, DateTime now) {
    const int amount = ClampedAmount(reward.value);
    // The sums stop at the int range, as the store's own do.
    auto add = [amount](const PlayerValuePtr& value) {
        PlayerValueHelper::AddValue(value.get(), amount, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max());
    };
    if (reward.item == "energy") {
        data.AddBattery(amount);
        return UnlockType::GET_ENERGY;
    }
    if (reward.item == "gold") {
        add(data.Gold);
        return UnlockType::GET_GOLD;
    }
    if (reward.item == "shield") {
        add(data.Shield);
        return UnlockType::GET_SHIELD_ITEM;
    }
    if (reward.item == "revival") {
        add(data.Revival);
        return UnlockType::GET_REVIALITEM;
    }
    if (reward.item == "infinity_energy") {
        // Without a stored end date the reward changes nothing.
        if (IPlayerDateValue* end = data.InfinityEnergyBefore.get())
            end->Value(ExtendedInfinityEnergyEnd(now, end->Value(), reward.value));
        return std::nullopt;
    }
    if (reward.item == "remove_ads") PlayerValueHelper::SetValue(data.RemoveAds, 1);
    return std::nullopt;
}

} // namespace vurn
