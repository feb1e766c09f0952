// TopBarRewardFlights: mail rewards flying into the live top bar.
#include "tour/mailbox/RewardFlights.h"

#include <memory>

#include "progression/topbar/PlayerLevelBar.h"

namespace vurn {

// Links the mailbox's reward flights to the live top bar. Install keeps one shared object and
// registers it only if no other flights are present; each flight then looks up the bar when
// called, so the object may outlast any bar.
void TopBarRewardFlights::Install() {
    static const auto flights = std::make_shared<TopBarRewardFlights>();
    if (!engine::ProcessInstance<IRewardFlights>::Get()) engine::ProcessInstance<IRewardFlights>::Install(flights);
}

void TopBarRewardFlights::GetManyRewardFlyAnimation(UnlockType type, int amount, engine::Vector3 position, float range,
                                                    float delay, bool screenSpace) {
    if (amount <= 0) return;
    if (PlayerLevelBar* bar = PlayerLevelBar::Instance())
        bar->GetManyRewardFlyAnimation(position, type, amount, range, delay, screenSpace);
}

} // namespace vurn
