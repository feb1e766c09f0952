// AnimateAnimatorTriggers: one trigger per change of the index.
#include "ui/animation/AnimateAnimatorTriggers.h"

#include "engine/animation/Animator.h"
#include "engine/content/JsonTraits.h"

namespace vurn {

// Each Update compares the index with the last one seen and fires a trigger only when they differ,
// so holding an index never repeats its trigger. Both start at -1, so a first move to 0 fires
// entry 0.
void AnimateAnimatorTriggers::SignalTrigger() {
    if (triggerIndex == triggerIndexWas) return;
    // Recorded before the checks below, so a change to an index out of range is used up too; going
    // 0, -1, 0 fires entry 0 twice.
    triggerIndexWas = triggerIndex;
    if (triggerIndex < 0 || triggerIndex >= static_cast<int>(triggers.size())) return;
    const std::string& trigger = triggers[static_cast<std::size_t>(triggerIndex)];
    if (engine::Animator* target = animator.Get(); target && !trigger.empty()) target->SetTrigger(trigger);
}

void AnimateAnimatorTriggers::DescribeFields(engine::FieldList<AnimateAnimatorTriggers>& f) {
    f.Add("triggers", &AnimateAnimatorTriggers::triggers);
    f.Add("animator", &AnimateAnimatorTriggers::animator);
    f.Add("triggerIndex", &AnimateAnimatorTriggers::triggerIndex);
    f.Add("triggerIndexWas", &AnimateAnimatorTriggers::triggerIndexWas);
}

} // namespace vurn
