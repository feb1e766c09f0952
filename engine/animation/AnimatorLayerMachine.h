#pragma once
// The state machine of one animator layer: which state plays and how far it
// has got, the cross-fade under way, and the choice of transitions. It holds
// no pose; it tells its host when states are entered, played, updated and
// left, and the host blends the clips (AnimatorPose) and runs the state
// behaviours. Allocates nothing.

#include <array>
#include <span>

#include "engine/Fwd.h"

namespace engine {

// One playing state: an index among its layer's states and its normalized time.
struct AnimatorActiveState {
    int state = -1;
    double normalizedTime = 0.0;
    // Told it was entered (and so owed its exit).
    bool entered = false;
    // Not stepped yet: events at its start time are still to fire.
    bool fresh = true;
};

// How one state plays on this animator, from its resolved clip.
struct AnimatorStateTiming {
    // Seconds of one play at speed 1.
    double duration = 1.0;
    bool looping = false;
};

class AnimatorLayerMachine {
public:
    class Host {
    public:
        virtual void OnStateEnter(int layer, const AnimatorActiveState& state) = 0;
        virtual void OnStateUpdate(int layer, const AnimatorActiveState& state) = 0;
        virtual void OnStateExit(int layer, const AnimatorActiveState& state) = 0;
        // The state's time moved from `from` to `to` (normalized); with
        // `fresh`, events at `from` itself count too.
        virtual void OnStatePlayed(int layer, int state, double from, double to, bool fresh) = 0;
        // A cross-fade is cut short: the layer's pose as last shown becomes
        // what the next cross-fade fades out from.
        virtual void FreezePose(int layer) = 0;

    protected:
        ~Host() = default;
    };

    // `timings` has one entry per state of the layer and must outlive the binding.
    void Bind(const AnimatorController& controller, int layerIndex, std::span<const AnimatorStateTiming> timings);
    // The default state at time 0 and the default weight; states entered so
    // far are owed their exit, told on the next step.
    void Reset();
    // Jumps to the state now. A finite normalized time is taken as it is;
    // -infinity starts a state at 0 but leaves the state already playing as it is.
    void Play(int state, float normalizedTime);
    // Advances by `deltaTime` seconds of animator time.
    void Step(float deltaTime, AnimatorParameters& parameters, Host& host);

    float weight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = weight; }

    const AnimatorActiveState& current() const { return m_current; }
    const AnimatorActiveState& next() const { return m_next; }
    bool inTransition() const { return m_inTransition; }
    // The next state's share of a cross-fade (0 to 1).
    float transitionWeight() const;
    // The cross-fade fades out from the frozen pose rather than the current state's clip.
    bool fadesFromFrozenPose() const { return m_fromFrozen; }
    // The state's own speed times its speed parameter.
    float StateSpeed(int state, const AnimatorParameters& parameters) const;
    float SpeedMultiplier(int state, const AnimatorParameters& parameters) const;

private:
    // Tells owed exits and a pending enter; false when callbacks keep
    // replacing the state (it is taken up again on the next step).
    bool DeliverPending(Host& host);
    void OweExit(const AnimatorActiveState& state);
    void Advance(AnimatorActiveState& state, double seconds, const AnimatorParameters& parameters, Host& host,
                 bool report);
    void StepState(float deltaTime, AnimatorParameters& parameters, Host& host);
    void StepTransition(float deltaTime, AnimatorParameters& parameters, Host& host);
    // The first transition of `state` that may fire after its time moved from
    // `from` to `to`, skipping those into `skip`; the seconds since its exit time.
    const AnimatorStateTransition* FindStateTransition(const AnimatorActiveState& state, double from, int skip,
                                                       const AnimatorParameters& parameters,
                                                       double& overshootSeconds) const;
    const AnimatorStateTransition* FindAnyStateTransition(int skip, bool inTransition,
                                                          const AnimatorParameters& parameters) const;
    void Begin(const AnimatorStateTransition& transition, double overshootSeconds, AnimatorParameters& parameters,
               Host& host);
    void Interrupt(const AnimatorStateTransition& transition, bool fromNext, double overshootSeconds,
                   AnimatorParameters& parameters, Host& host);
    void Complete(Host& host);

    const AnimatorController* m_controller = nullptr;
    const AnimatorControllerLayer* m_layer = nullptr;
    int m_index = -1;
    std::span<const AnimatorStateTiming> m_timings;

    float m_weight = 0.0f;
    AnimatorActiveState m_current;
    AnimatorActiveState m_next;
    bool m_inTransition = false;
    bool m_fromFrozen = false;
    double m_elapsed = 0.0;
    double m_duration = 0.0;
    const AnimatorStateTransition* m_transition = nullptr;
    // Changes whenever the state is replaced from outside a step (Play, Reset),
    // so a step notices callbacks that did so.
    unsigned m_generation = 0;
    // Entered states replaced by Play or Reset, to be told of their exit.
    std::array<AnimatorActiveState, 2> m_owed{};
    int m_owedCount = 0;
};

} // namespace engine
