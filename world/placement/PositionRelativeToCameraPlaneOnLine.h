#pragma once
// Places its object where a line meets one side plane of the current camera's
// frustum, as a 16:9 view would have it whatever the screen.

#include <array>
#include <cfloat>
#include <cstdint>

#include "engine/EnumNames.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Transform;
}

namespace vurn {

class PositionRelativeToCameraPlaneOnLine : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<PositionRelativeToCameraPlaneOnLine>& f);

    enum class FrustumPlane : std::int32_t { Left = 0, Right = 1, Down = 2, Up = 3 };

    engine::Handle<engine::Transform> lineTransform;
    FrustumPlane frustumPlane = FrustumPlane::Left;
    engine::Vector3 lineDirection = engine::Vector3(1, 0, 0);
    float minLinePos = -FLT_MAX;
    float maxLinePos = FLT_MAX;
    float lineOffset = 0.0f;
    float fieldOfView = 60.0f;
    std::array<engine::Plane, 6> planes{};

    // Where the object goes for this camera; false without a line.
    bool TryGetPosition(const engine::Camera& camera, engine::Vector3& position);

protected:
    void LateUpdate() override;
};

namespace detail {
inline const engine::RegisterType<PositionRelativeToCameraPlaneOnLine, engine::MonoBehaviour> positionRelativeToCameraPlaneOnLineType{"vurn::PositionRelativeToCameraPlaneOnLine"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::PositionRelativeToCameraPlaneOnLine::FrustumPlane> {
    using E = vurn::PositionRelativeToCameraPlaneOnLine::FrustumPlane;
    static constexpr EnumEntry<E> table[] = {{E::Left, "Left"}, {E::Right, "Right"}, {E::Down, "Down"}, {E::Up, "Up"}};
};
