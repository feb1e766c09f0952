#pragma once
// The conductor's way to the background manager: makes it when the play scene
// starts and updates it at the end of the conductor's frame; the main camera
// part moves the camera rig.

#include <memory>

#include "play/ITrackWorld.h"

namespace vurn {

class BackgroundTrackWorld : public ITrackWorld {
public:
    bool BackgroundManagerExists() override;
    void CreateBackgroundManager() override;
    void UpdateBackgroundChunks(IPlayableTrackDataHandle* handle, PlayState* playState) override;
    void SetCameraOverride(engine::Transform* target, float amount) override;
    void UpdateCameraTransform() override;
    float CameraSplineOffset() override;
    engine::Camera* TrackCamera() override;

    // Installs one for the process through engine::ProcessInstance; the caller keeps it.
    static std::shared_ptr<BackgroundTrackWorld> Install();
};

} // namespace vurn
