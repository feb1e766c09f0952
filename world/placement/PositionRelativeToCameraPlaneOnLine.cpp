// Placement on a frustum side plane of the current camera.
#include "world/placement/PositionRelativeToCameraPlaneOnLine.h"

#include <algorithm>

#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/scene/Transform.h"
#include "world/WorldEffectsServices.h"

namespace vurn {

// Finds where a line crosses one side plane of a camera's frustum and moves the object there on
// each late update. The frustum combines the camera's view matrix with a projection built from
// this component's own fieldOfView, so the camera's own projection plays no part. Without a line,
// position is left untouched and the object stays where it is.
bool PositionRelativeToCameraPlaneOnLine::TryGetPosition(const engine::Camera& camera, engine::Vector3& position) {
    if (!lineTransform) return false;
    // The aspect is fixed so the object keeps to the edge of a 16:9 view.
    const engine::Matrix4x4 projection = engine::Matrix4x4::Perspective(fieldOfView, 1.7777778f, 0.0f, 100.0f);
    planes = engine::GeometryUtility::CalculateFrustumPlanes(projection * camera.worldToCameraMatrix());
    // Keeps an out-of-range value on the four side planes; the array also holds the near and far
    // planes after them.
    const int index = std::clamp(static_cast<int>(frustumPlane), 0, 3);
    const engine::Ray ray(lineTransform->position(), lineTransform->TransformDirection(lineDirection));
    float enter = 0.0f;
    static_cast<void>(planes[static_cast<std::size_t>(index)].Raycast(ray, enter));  // a miss still reports its distance
    // An offset of -1 and a hit at 8 give 7, which a maxLinePos of 5 cuts to 5. A plane behind the
    // line's origin gives a negative distance, which minLinePos can limit. std::clamp requires
    // minLinePos not to exceed maxLinePos.
    const float along = std::clamp(lineOffset + enter, minLinePos, maxLinePos);
    position = ray.origin + ray.direction * along;
    return true;
}

void PositionRelativeToCameraPlaneOnLine::LateUpdate() {
    engine::Camera* camera = engine::ProcessInstance<IWorldEffectsServices>::GetOrBase().CurrentCamera();
    engine::Vector3 position;
    if (camera && TryGetPosition(*camera, position)) transform()->SetPosition(position);
}

void PositionRelativeToCameraPlaneOnLine::DescribeFields(engine::FieldList<PositionRelativeToCameraPlaneOnLine>& f) {
    f.Add("lineTransform", &PositionRelativeToCameraPlaneOnLine::lineTransform);
    f.Add("frustumPlane", &PositionRelativeToCameraPlaneOnLine::frustumPlane);
    f.Add("lineDirection", &PositionRelativeToCameraPlaneOnLine::lineDirection);
    f.Add("minLinePos", &PositionRelativeToCameraPlaneOnLine::minLinePos);
    f.Add("maxLinePos", &PositionRelativeToCameraPlaneOnLine::maxLinePos);
    f.Add("lineOffset", &PositionRelativeToCameraPlaneOnLine::lineOffset);
    f.Add("fieldOfView", &PositionRelativeToCameraPlaneOnLine::fieldOfView);
}

} // namespace vurn
