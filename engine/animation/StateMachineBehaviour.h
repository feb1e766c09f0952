#pragma once
// Code that runs when an animator enters, plays and leaves one of its states.
// A controller lists a state's behaviours by registered type name (with the
// type's fields as data); each animator playing the controller makes its own
// instances, and game code may add more (Animator::AddStateBehaviour). An
// instance is told once when its state is entered and once when it is left,
// and on every animator step in between.
//
// Calls come from the animator's step (or, for a state entered by Play, from
// the next step). A callback may set parameters and call Play on the same
// animator; the step then stops for that layer and the new state is taken up
// by the next step.
//
//     class Confetti : public engine::StateMachineBehaviour {
//     public:
//         int bursts = 1;
//         void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
//         static void DescribeFields(engine::FieldList<Confetti>& f) {
//             f.Base<engine::StateMachineBehaviour>();
//             f.Add("bursts", &Confetti::bursts);
//         }
//     };
//     inline const engine::RegisterType<Confetti, engine::StateMachineBehaviour> confettiType{"vurn::Confetti"};

#include "engine/Fwd.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class StateMachineBehaviour {
public:
    StateMachineBehaviour() = default;
    virtual ~StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = delete;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = delete;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}

    static void DescribeFields(FieldList<StateMachineBehaviour>&) {}
};

namespace detail {
inline const RegisterType<StateMachineBehaviour> stateMachineBehaviourRegistration{"engine::StateMachineBehaviour"};
} // namespace detail

} // namespace engine
