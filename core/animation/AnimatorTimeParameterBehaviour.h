#pragma once
// A behaviour of an animator state that feeds repeating real-time phases
// (0 to 1 over each entry's period) into float parameters of its animator.
#include <string>
#include <vector>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace vurn {

class AnimatorTimeParameterBehaviour : public engine::StateMachineBehaviour {
public:
    class TimeScale {
    public:
        // The period in seconds; within 0.001 of 0 the parameter stays 0.
        float scale = 1.0f;
        std::string name = "Time";
        int nameHash() const { return m_nameHash; }
        // Hashes `name`; run after reading and after code changes the name.
        void UpdateHash();

        static void DescribeFields(engine::FieldList<TimeScale>& f) {
            f.Add("scale", &TimeScale::scale);
            f.Add("name", &TimeScale::name);
        }

    private:
        int m_nameHash = engine::AnimatorStringToHash("Time");
    };

    std::vector<TimeScale> timeScales;

    void OnAfterDeserialize();
    void OnBeforeSerialize() {}
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

    static void DescribeFields(engine::FieldList<AnimatorTimeParameterBehaviour>& f) {
        f.Base<engine::StateMachineBehaviour>();
        f.Add("timeScales", &AnimatorTimeParameterBehaviour::timeScales);
    }
};

namespace detail {
inline const engine::RegisterType<AnimatorTimeParameterBehaviour, engine::StateMachineBehaviour>
    animatorTimeParameterBehaviourRegistration{"vurn::AnimatorTimeParameterBehaviour"};
} // namespace detail

} // namespace vurn
