#pragma once
// The top bar's fly-in of reward icons towards its counters, as the mailbox
// asks for it. The top bar installs itself while it lives; without one no
// icons fly and the counters show the new amounts at once.

#include <cstdint>

#include "engine/ProcessInstance.h"
#include "engine/SeamRegistry.h"
#include "engine/math/Vector3.h"

namespace vurn {

// Declared where the reward kinds live (the tour data names them).
enum class UnlockType : std::int32_t;

class IRewardFlights {
public:
    virtual ~IRewardFlights() = default;
    // `amount` icons of that kind from `position` (screen space when asked), spread over `range`.
    virtual void GetManyRewardFlyAnimation(UnlockType /*type*/, int /*amount*/, engine::Vector3 /*position*/,
                                           float /*range*/, float /*delay*/, bool /*screenSpace*/) {}
};

inline const bool kRewardFlightsSeam = engine::RegisterSeam<IRewardFlights>(
    "IRewardFlights", "tour/mailbox/RewardFlights.h", "the top bar's reward fly-in animation",
    "no reward icons fly; the counters show new amounts at once");

} // namespace vurn
