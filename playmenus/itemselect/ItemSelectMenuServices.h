#pragma once
// The item select menu's answers to the layers below that wait for it: the
// wheel's start rule, the world's lighting and background distance, and the
// conductor's camera step and medal row. Each answers for the menu while it
// is the active menu of the item select state, and as the seam's base otherwise.

#include <memory>
#include <optional>

#include "judging/WheelUpdateServices.h"
#include "play/ITrackItemSelect.h"
#include "world/background/BackgroundSeams.h"
#include "world/lighting/WorldMenuLightingSeam.h"

namespace vurn {

class ItemSelectMenuServices : public IWheelGameStateServices,
                               public IWorldMenuLighting,
                               public IBackgroundWorldContext,
                               public ITrackItemSelect {
public:
    bool ItemSelectMenuCanStartGame() override;
    std::optional<float> ItemSelectSmoothedCheckpoint() override;
    std::optional<float> ItemSelectUnwrappedDistance() override;
    engine::Transform* UpdateCameraTransform() override;
    int DesiredCheckpoint() const override;

    // Installs one for the process through engine::ProcessInstance; the caller keeps it.
    static std::shared_ptr<ItemSelectMenuServices> Install();
};

} // namespace vurn
