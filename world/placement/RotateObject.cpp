// The constant rotation.
#include "world/placement/RotateObject.h"

#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace vurn {

// Spins the object by adding a small turn to its local rotation on each update, scaled by the
// elapsed time. With resetOnEnable, enabling discards the current local rotation first.
void RotateObject::OnEnable() {
    if (resetOnEnable) transform()->SetLocalRotation(engine::Quaternion::identity);
}

void RotateObject::Update() {
    engine::Transform* t = transform();
    // Multiplying on the right turns about the object's own axis. At 90 degrees per second, a 0.02
    // s frame adds 1.8 degrees.
    t->SetLocalRotation(t->localRotation() *
                        engine::Quaternion::AngleAxis(rotationPerSecond * Time::deltaTime(), rotationAxis));
}

void RotateObject::DescribeFields(engine::FieldList<RotateObject>& f) {
    f.Add("rotationPerSecond", &RotateObject::rotationPerSecond);
    f.Add("rotationAxis", &RotateObject::rotationAxis);
    f.Add("resetOnEnable", &RotateObject::resetOnEnable);
}

} // namespace vurn
