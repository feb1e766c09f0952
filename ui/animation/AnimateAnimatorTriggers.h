#pragma once
// Turns an animated index into animator triggers: each change of the index
// fires the trigger named at it.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace vurn {

class AnimateAnimatorTriggers : public engine::MonoBehaviour {
public:
    std::vector<std::string> triggers;
    engine::Handle<engine::Animator> animator;
    // Typically driven by an animation.
    int triggerIndex = -1;
    int triggerIndexWas = -1;

    void SignalTrigger();

    static void DescribeFields(engine::FieldList<AnimateAnimatorTriggers>& f);

protected:
    void Update() override { SignalTrigger(); }
};

namespace detail {
inline const engine::RegisterType<AnimateAnimatorTriggers, engine::MonoBehaviour> animateAnimatorTriggersRegistration{
    "vurn::AnimateAnimatorTriggers"};
} // namespace detail

} // namespace vurn
