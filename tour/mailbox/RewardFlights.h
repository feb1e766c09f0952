#pragma once
// The top bar's fly-in of reward icons towards its counters, as the mailbox
// asks for it. The boot installs the top bar's flights; without them, or while
// no top bar lives, no icons fly and the counters show the new amounts at once.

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

// The flights of the live top bar.
class TopBarRewardFlights final : public IRewardFlights {
public:
    // Installs the flights unless some are installed already.
    static void Install();

    void GetManyRewardFlyAnimation(UnlockType type, int amount, engine::Vector3 position, float range, float delay,
                                   bool screenSpace) override;
};

inline const bool kRewardFlightsSeam = engine::RegisterSeam<IRewardFlights>(
    "IRewardFlights", "tour/mailbox/RewardFlights.h", "the top bar's reward fly-in animation",
    "no reward icons fly; the counters show new amounts at once");

} // namespace vurn
