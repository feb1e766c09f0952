#pragma once
// What the conductor asks of the world: the background and the main camera.

#include "engine/SeamRegistry.h"

namespace engine {
class Camera;
class Transform;
}

namespace vurn {

class IPlayableTrackDataHandle;
class PlayState;

// The world's background manager and main camera, installed by the world
// layer through engine::ProcessInstance; the base has neither.
class ITrackWorld {
public:
    virtual ~ITrackWorld() = default;

    virtual bool BackgroundManagerExists() { return false; }
    virtual void CreateBackgroundManager() {}
    virtual void UpdateBackgroundChunks(IPlayableTrackDataHandle* /*handle*/, PlayState* /*playState*/) {}
    // The transform the main camera moves towards, and how far (0..1); none and 0 for its own place.
    virtual void SetCameraOverride(engine::Transform* /*target*/, float /*amount*/) {}
    // The main camera moved towards its override for this frame.
    virtual void UpdateCameraTransform() {}
    // The main camera's lag behind the wheel along the path, in seconds. Base: 0.
    virtual float CameraSplineOffset() { return 0.0f; }
    // The main camera's track camera, which the results screen is drawn by. Base: none.
    virtual engine::Camera* TrackCamera() { return nullptr; }
};

inline const bool kTrackWorldSeam = engine::RegisterSeam<ITrackWorld>(
    "ITrackWorld", "play/ITrackWorld.h", "the world layer's background and main camera",
    "no background is made or updated and the camera does not follow the wheel");

} // namespace vurn
