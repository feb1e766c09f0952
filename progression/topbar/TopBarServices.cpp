// TopBarServices: the top bar behind the load request's and the transitioner's seams.
#include "progression/topbar/TopBarServices.h"

#include <memory>

#include "engine/ProcessInstance.h"
#include "progression/game/DoraRevi.h"
#include "progression/offers/OtherPurchaseItemMenuManager.h"
#include "progression/topbar/PlayerLevelBar.h"
#include "progression/topbar/PlayerLevelBarServices.h"

namespace vurn {

// Returns a reference in both cases, so callers need no null test and get the base class's neutral
// answers until something is installed.
IPlayerLevelBarServices& IPlayerLevelBarServices::Get() {
    return engine::ProcessInstance<IPlayerLevelBarServices>::GetOrBase();
}

// One object shared by both seams and kept for the life of the process. The seams are tested
// separately, so one filled by another implementation keeps it while the other still gets this
// object; a repeated call changes nothing.
void TopBarServices::Install() {
    static const std::shared_ptr<TopBarServices> services = std::make_shared<TopBarServices>();
    if (!engine::ProcessInstance<ILoadRequestProgression>::Get())
        engine::ProcessInstance<ILoadRequestProgression>::Install(services);
    if (!engine::ProcessInstance<IScreenTransitionServices>::Get())
        engine::ProcessInstance<IScreenTransitionServices>::Install(services);
}

// False covers both a missing manager and a manager that shows no offer.
bool TopBarServices::TryToDisplayExtraEnergyMenu() {
    OtherPurchaseItemMenuManager* offers = OtherPurchaseItemMenuManager::Existing();
    return offers && offers->TryToDisplayExtraEnergyMenu();
}

// Without a bar the call does nothing.
void TopBarServices::UseBatteryAnimation(int cost) {
    if (PlayerLevelBar* bar = PlayerLevelBar::Instance()) bar->UseBatteryAnimation(cost);
}

bool TopBarServices::IsDisplayingLevelUp() {
    const DoraRevi* game = DoraRevi::Instance();
    return game && game->IsDisplayingLevelUp();
}

void TopBarServices::AnimateOutLevelUpOverlay() {
    if (DoraRevi* game = DoraRevi::Instance()) game->AnimateOutLevelUpOverlay();
}

// With no bar there is no animation to wait for, so the transition is not held from here.
bool TopBarServices::IsStoppingTransition() const {
    const PlayerLevelBar* bar = PlayerLevelBar::Instance();
    return bar && bar->isStoppingTransition();
}

} // namespace vurn
