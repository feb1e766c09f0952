#pragma once
// What the track renderer asks of the world's camera rig: the players' cameras and its shake styles.
#include <string_view>

#include "engine/SeamRegistry.h"
#include "render/track/CameraShakeStyle.h"

namespace engine {
class Camera;
}

namespace vurn {

class ITrackCameraRig {
public:
    virtual ~ITrackCameraRig() = default;
    // The gameplay camera of the first player (0), else the second player's; base: none.
    virtual engine::Camera* GameplayCamera(int /*playerIndex*/) { return nullptr; }
    // The shake style of that name; base: the authored "Camera Shake Styles" resource.
    virtual const CameraShakeStyle* GetCameraStyle(std::string_view name);
};

inline const bool kTrackCameraRigSeam = engine::RegisterSeam<ITrackCameraRig>(
    "ITrackCameraRig", "render/track/TrackCameraRig.h", "the world's camera rig (gameplay cameras and shake styles)",
    "no gameplay camera, so play registers no track render; shake styles come from the \"Camera Shake Styles\" resource");

} // namespace vurn
