#pragma once
// Places the authored level-up overlay (the resource "Level Up Overlay") in the
// tour's game scene when the scene is made.

#include "progression/game/DoraRevi.h"

namespace vurn {

class OverlayMenuPlacement final : public ILevelUpOverlayPlacement {
public:
    // Installs the placement unless one is installed already.
    static void Install();

    ILevelUpOverlay* PlaceLevelUpOverlay(engine::GameObject& gameScene) override;
};

} // namespace vurn
