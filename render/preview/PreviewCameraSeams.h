#pragma once
// What the preview camera and the triangle grid ask of the world's main camera rig.
#include "engine/ProcessInstance.h"
#include "engine/SeamRegistry.h"

namespace engine {
class Camera;
}

namespace vurn {

class IPreviewCameraRig {
public:
    virtual ~IPreviewCameraRig() = default;
    // The main camera; base: none, so nothing follows it.
    virtual engine::Camera* MainCamera() { return nullptr; }
    // Restricts the camera's render-pipeline data; base: nothing is restricted.
    virtual void SetupCamera(engine::Camera* /*camera*/, bool /*allowShadows*/, bool /*allowVolumes*/) {}
};

inline const bool kPreviewCameraRigSeam = engine::RegisterSeam<IPreviewCameraRig>(
    "IPreviewCameraRig", "render/preview/PreviewCameraSeams.h", "the world's main camera and its camera set-up",
    "no main camera: the triangle grid stays where it is; the preview camera keeps its pipeline data");

} // namespace vurn
