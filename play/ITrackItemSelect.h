#pragma once
// What the conductor asks of the item select menu before a play: its camera
// step, the transform the camera follows and the checkpoint it shows.

#include "engine/SeamRegistry.h"

namespace engine {
class Transform;
}

namespace vurn {

// Installed by the menu's layer through engine::ProcessInstance; each answer
// is for the menu while it is the active menu of the item select state. The
// base has no such menu.
class ITrackItemSelect {
public:
    virtual ~ITrackItemSelect() = default;
    // Runs the menu's camera step; the transform the main camera then follows
    // fully, or none while the menu is not the active one.
    virtual engine::Transform* UpdateCameraTransform() { return nullptr; }
    // The chosen starting checkpoint, or -1.
    virtual int DesiredCheckpoint() const { return -1; }
};

inline const bool kTrackItemSelectSeam = engine::RegisterSeam<ITrackItemSelect>(
    "ITrackItemSelect", "play/ITrackItemSelect.h", "the item select menu's camera and chosen checkpoint",
    "the camera follows no menu and the medal row shows the play's own checkpoint");

} // namespace vurn
