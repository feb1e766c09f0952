#pragma once
// The root of a disc page's 3D disc template: the transforms the disc base
// turns with the list position and the fold-away offset, and its animator.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Transform;
}

namespace vurn {

class DiscObjects : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Transform> discTransform;
    // The page's moving and items transform.
    engine::Handle<engine::Transform> discRotation;
    // Turned by the fold-away offset.
    engine::Handle<engine::Transform> offsetRotation;
    engine::Handle<engine::Animator> animator;

    static void DescribeFields(engine::FieldList<DiscObjects>& f);
};

namespace detail {
inline const engine::RegisterType<DiscObjects, engine::MonoBehaviour> discObjectsRegistration{"vurn::DiscObjects"};
} // namespace detail

} // namespace vurn
