// CameraUtils: frustum corners and whether a camera belongs to a loaded scene.
#include "core/graphics/CameraUtils.h"

#include <cmath>

#include "core/scene/ComponentUtils.h"

namespace vurn {

engine::Matrix4x4 CameraUtils::GetFrustumCorners(const engine::Camera& cam) {
    using engine::Vector3;
    using engine::Vector4;
    // Half the view's height at depth 1. A field of view of 90 degrees gives tan(45°) = 1; with
    // aspect 2 the top-left row becomes (-2, 1, -1, 0).
    const float t = std::tan(cam.fieldOfView * 0.5f * 0.017453292f);
    const float aspect = cam.aspect();
    const Vector3 toRight(t * aspect, 0, 0), toTop(0, t, 0), back(0, 0, -1);
    // The rows are directions, so w is 0. They aren't normalised: their depth stays exactly 1.
    auto row = [](Vector3 v) { return Vector4(v.x, v.y, v.z, 0.0f); };
    engine::Matrix4x4 m = engine::Matrix4x4::identity;
    m.SetRow(0, row(back - toRight + toTop));
    m.SetRow(1, row(back + toRight + toTop));
    m.SetRow(2, row(back + toRight - toTop));
    m.SetRow(3, row(back - toRight - toTop));
    return m;
}

bool CameraUtils::IsCameraPartOfSceneOrSceneView(const engine::Handle<engine::Camera>& camera) {
    const engine::Camera* cam = camera.Get();
    // Tested before transform() is used, which needs a live camera.
    if (!cam) return false;
    return ComponentUtils::IsPartOfScene(ComponentUtils::ComponentRef(cam->transform()));
}

} // namespace vurn
