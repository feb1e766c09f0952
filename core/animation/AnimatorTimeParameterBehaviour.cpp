// AnimatorTimeParameterBehaviour: real-time phases into animator parameters.
#include "core/animation/AnimatorTimeParameterBehaviour.h"
#include "engine/content/JsonTraits.h"

#include <cmath>

#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/animation/Animator.h"

namespace vurn {

void AnimatorTimeParameterBehaviour::TimeScale::UpdateHash() { m_nameHash = engine::AnimatorStringToHash(name); }

// The hash is not among the fields DescribeFields lists, so a freshly read entry still carries the
// hash of "Time" whatever its name says. Rehashing here makes OnStateUpdate write to the named
// parameter.
void AnimatorTimeParameterBehaviour::OnAfterDeserialize() {
    for (TimeScale& entry : timeScales) entry.UpdateHash();
}

void AnimatorTimeParameterBehaviour::OnStateUpdate(engine::Animator& animator,
                                                   const engine::AnimatorStateInfo& stateInfo, int layerIndex) {
    const float now = Time::realtimeSinceStartup();
    for (const TimeScale& entry : timeScales) {
        // Dividing by the period turns seconds into a phase: with scale 4 at 10 s, the remainder 2
        // gives 0.5. The threshold keeps a near-zero period out of the division.
        const float value = std::fabs(entry.scale) <= 0.001f ? 0.0f : MathUtils::Repeat(now, entry.scale) / entry.scale;
        animator.SetFloat(entry.nameHash(), value);
    }
    StateMachineBehaviour::OnStateUpdate(animator, stateInfo, layerIndex);
}

} // namespace vurn
