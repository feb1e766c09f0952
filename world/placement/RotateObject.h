#pragma once
// Turns its object at a constant rate about a local axis.

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace vurn {

class RotateObject : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<RotateObject>& f);

    float rotationPerSecond = 0.0f;  // degrees
    engine::Vector3 rotationAxis = engine::Vector3(0, 0, -1);
    bool resetOnEnable = false;

protected:
    void OnEnable() override;
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<RotateObject, engine::MonoBehaviour> rotateObjectType{"vurn::RotateObject"};
} // namespace detail

// Markers the content places; they do nothing.
class TemplateLightmap : public engine::MonoBehaviour {};
class ClipBetweenPlanesNode : public engine::MonoBehaviour {};

} // namespace vurn
