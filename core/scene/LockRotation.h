#pragma once
// Keeps its object's world rotation equal to its grandparent's.
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/UIBehaviour.h"

namespace vurn {

class LockRotation : public engine::UIBehaviour {
public:
    // Takes the grandparent's world rotation; nothing without a grandparent.
    void Lock();

    static void DescribeFields(engine::FieldList<LockRotation>&) {}

protected:
    void OnEnable() override;
    void Update() override { Lock(); }
    void LateUpdate() override { Lock(); }
    void OnTransformParentChanged() override { Lock(); }
};

namespace detail {
inline const engine::RegisterType<LockRotation, engine::MonoBehaviour> lockRotationRegistration{"vurn::LockRotation"};
} // namespace detail

} // namespace vurn
