#pragma once
// A toggle bound to a stored integer: on for a value other than 0 (the other
// way round with `invert`), and storing 1 or 0 when switched.

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "tour/menu/IntValueReference.h"

namespace engine {
class Toggle;
}

namespace vurn {

class ToggleForValue : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Toggle> toggle;
    bool invert = false;
    IntValueReference::IntValueEvent onValueChange;
    IntValueReference valueReference;

    // value XOR invert.
    bool GetValue(bool value) const { return value != invert; }

    static void DescribeFields(engine::FieldList<ToggleForValue>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(bool on);

    engine::EventSubscription m_listening;
};

namespace detail {
inline const engine::RegisterType<ToggleForValue, engine::MonoBehaviour> toggleForValueRegistration{
    "vurn::ToggleForValue"};
} // namespace detail

} // namespace vurn
