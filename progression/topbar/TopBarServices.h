#pragma once
// The top bar's answers to the seams of the layers below it: the track-load
// request's battery animation and level-up overlay test, and the screen
// transitioner's hold while the battery pop plays.

#include "framework/states/LoadRequestServices.h"
#include "ui/transitions/TransitionSeams.h"

namespace vurn {

class TopBarServices final : public ILoadRequestProgression, public IScreenTransitionServices {
public:
    // Installs both, unless one is installed already.
    static void Install();

    // ILoadRequestProgression
    // The offers manager's extra-energy offer; without the manager the batteries are not checked here.
    bool TryToDisplayExtraEnergyMenu() override;
    void UseBatteryAnimation(int cost) override;
    bool IsDisplayingLevelUp() override;
    void AnimateOutLevelUpOverlay() override;

    // IScreenTransitionServices
    bool IsStoppingTransition() const override;
};

} // namespace vurn
