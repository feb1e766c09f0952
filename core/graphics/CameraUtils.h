#pragma once
// Camera facts for effects and scene checks: frustum corners and whether a camera is in a scene.
#include "engine/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"

namespace vurn {

// Camera facts for effects and scene checks. Main thread only.
class CameraUtils {
public:
    // Rows: directions to the top-left, top-right, bottom-right and
    // bottom-left corners of the view at depth 1, in fixed axes (x right,
    // y up, depth along -z) that ignore the camera's orientation.
    static engine::Matrix4x4 GetFrustumCorners(const engine::Camera& cam);
    // The game has no editor view cameras.
    static bool IsSceneViewCamera(const engine::Handle<engine::Camera>&) { return false; }
    // False for a missing camera; else whether its object is in a loaded scene.
    static bool IsCameraPartOfSceneOrSceneView(const engine::Handle<engine::Camera>& camera);
};

} // namespace vurn
