#pragma once
// What a claimed mail reward does to the tour data, by the server's item name,
// and which counter's icons fly in for it.

#include <cstdint>
#include <optional>

#include "playerdata/DateTime.h"

namespace vurn {

// Declared where the reward kinds live (the tour data names them).
enum class UnlockType : std::int32_t;

struct MailReward;
class TourData;

class MailRewardGrant {
public:
    // A server value as a count: values past the int range count as its largest
    // value instead of wrapping negative.
    static int ClampedAmount(std::uint64_t value);
    // The later of now and the current end, plus the value in milliseconds; at
    // most the largest date the stored value holds.
    static DateTime ExtendedInfinityEnergyEnd(DateTime now, DateTime currentEnd, std::uint64_t milliseconds);
    // Applies the reward; the counter whose icons fly in for it, none for the others.
    static std::optional<UnlockType> Apply(const MailReward& reward, TourData& data, DateTime now);
    // Shows its value as a duration rather than a count.
    static bool ShowsDuration(const MailReward& reward);
};

} // namespace vurn
