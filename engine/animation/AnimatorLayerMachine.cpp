// AnimatorLayerMachine: state times, transitions, interruptions and the
// enter / update / exit notices of one layer.
#include "engine/animation/AnimatorLayerMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"

namespace engine {
namespace {

// Where an exit time was met while a state's time moved from `from` to `to`.
// On a looping clip an exit time below 1 comes round on every loop (the last
// pass counts); otherwise it is met from that time on.
bool ExitTimeMet(double exitTime, double from, double to, bool looping, double& at) {
    // For an exit time of 0.75 and a move from 1.6 to 3.8, pass is floor(3.05) = 3 and at becomes
    // 3.75. The comparison with from is strict, so a pass met exactly at the end of one step is
    // not met again by the next.
    if (looping && exitTime < 1.0) {
        const double pass = std::floor(to - exitTime);
        if (pass < 0.0) return false;
        at = exitTime + pass;
        return at > from;
    }
    if (to < exitTime) return false;
    // A step that starts past the exit time reports its own end, which leaves the caller no
    // overshoot. One that crosses it, say from 0.8 to 1.0 over 0.9, reports 0.9.
    at = from >= exitTime ? to : exitTime;
    return true;
}

} // namespace

void AnimatorLayerMachine::Bind(const AnimatorController& controller, int layerIndex,
                                std::span<const AnimatorStateTiming> timings) {
    m_controller = &controller;
    m_layer = &controller.layers()[static_cast<std::size_t>(layerIndex)];
    m_index = layerIndex;
    m_timings = timings;
    // Notices owed under another controller would name the wrong states.
    m_current = AnimatorActiveState{};
    m_next = AnimatorActiveState{};
    m_inTransition = false;
    m_owedCount = 0;
    // With both states blank, Reset finds nothing to owe and just picks the default state and
    // weight.
    Reset();
}

void AnimatorLayerMachine::Reset() {
    if (!m_layer) return;
    // Step compares this count after its callbacks, so a Reset made from one of them cuts the step
    // short.
    ++m_generation;
    OweExit(m_current);
    if (m_inTransition) OweExit(m_next);
    m_current = AnimatorActiveState{};
    m_current.state = m_layer->defaultStateIndex;
    m_next = AnimatorActiveState{};
    m_inTransition = false;
    m_fromFrozen = false;
    m_transition = nullptr;
    m_weight = m_layer->defaultWeight;
}

void AnimatorLayerMachine::Play(int state, float normalizedTime) {
    if (!m_layer || state < 0 || state >= static_cast<int>(m_layer->states.size())) return;
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        // Already playing it: stay, ending a cross-fade to another state.
        if (state == m_current.state) {
            if (m_inTransition) {
                ++m_generation;
                OweExit(m_next);
                m_inTransition = false;
                m_fromFrozen = false;
                m_transition = nullptr;
            }
            return;
        }
        if (m_inTransition && state == m_next.state) {
            ++m_generation;
            OweExit(m_current);
            // The state fading in is promoted with its time and entered flag kept, so it is not
            // entered a second time.
            m_current = m_next;
            m_inTransition = false;
            m_fromFrozen = false;
            m_transition = nullptr;
            return;
        }
    }
    // NaN and +infinity also start the state at 0, as does -infinity for a state that is not
    // playing yet.
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    ++m_generation;
    OweExit(m_current);
    if (m_inTransition) OweExit(m_next);
    m_current = AnimatorActiveState{};
    m_current.state = state;
    m_current.normalizedTime = normalizedTime;
    m_inTransition = false;
    m_fromFrozen = false;
    m_transition = nullptr;
}

// Queues a copy, since Play and Reset have no host to call; DeliverPending tells it on a later
// step. A state not yet entered is dropped, so a Play replaced by another Play before the next
// step brings no notices for the first state.
void AnimatorLayerMachine::OweExit(const AnimatorActiveState& state) {
    // At most the two states of a cross-fade are entered when Play or Reset replaces them.
    if (state.entered && m_owedCount < static_cast<int>(m_owed.size()))
        m_owed[static_cast<std::size_t>(m_owedCount++)] = state;
}

// Outside a cross-fade the share is 0, which leaves the current state at full blend in
// AnimatorPose. A fade of 0.4 s is at 0.25 after 0.1 s, and a duration of 0 counts as finished
// instead of being divided by.
float AnimatorLayerMachine::transitionWeight() const {
    if (!m_inTransition) return 0.0f;
    if (m_duration <= 0.0) return 1.0f;
    return static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
}

float AnimatorLayerMachine::SpeedMultiplier(int state, const AnimatorParameters& parameters) const {
    // A negative index means that no parameter scales the speed.
    const int parameter = m_layer->states[static_cast<std::size_t>(state)].speedParameterIndex;
    return parameter >= 0 ? parameters[parameter].number : 1.0f;
}

float AnimatorLayerMachine::StateSpeed(int state, const AnimatorParameters& parameters) const {
    return m_layer->states[static_cast<std::size_t>(state)].speed * SpeedMultiplier(state, parameters);
}

void AnimatorLayerMachine::Step(float deltaTime, AnimatorParameters& parameters, Host& host) {
    if (!m_layer || m_current.state < 0) return;
    // Owed notices go out before time moves, so a step that cannot settle them advances nothing.
    if (!DeliverPending(host)) return;
    const unsigned generation = m_generation;
    if (m_inTransition) StepTransition(deltaTime, parameters, host);
    else StepState(deltaTime, parameters, host);
    // A callback called Play or Reset, so the states may no longer be the ones this step advanced.
    // Updates are skipped, and a newly chosen state gets its enter on the next step.
    if (generation != m_generation) return;
    host.OnStateUpdate(m_index, m_current);
    if (generation != m_generation) return;
    if (m_inTransition && m_next.entered) host.OnStateUpdate(m_index, m_next);
}

bool AnimatorLayerMachine::DeliverPending(Host& host) {
    // A few rounds: an enter callback may Play another state at once.
    for (int round = 0; round < 4; ++round) {
        while (m_owedCount > 0) {
            const AnimatorActiveState left = m_owed[0];
            // The queue is shifted before the callback runs, because the callback may call Play
            // and append to it.
            m_owed[0] = m_owed[1];
            --m_owedCount;
            host.OnStateExit(m_index, left);
        }
        if (m_current.entered) return true;
        // Set before the call, so that a Play made inside it owes this state its exit. The next
        // round then delivers that exit and enters the replacement.
        m_current.entered = true;
        host.OnStateEnter(m_index, m_current);
    }
    // Reached after an enter in the last round; true when that state was not replaced by its own
    // callback.
    return m_owedCount == 0 && m_current.entered;
}

void AnimatorLayerMachine::Advance(AnimatorActiveState& state, double seconds, const AnimatorParameters& parameters,
                                   Host& host, bool report) {
    // Turns seconds into plays: 0.5 s at speed 2 on a 4 s clip is 0.25. The duration must not be
    // 0, and a negative speed moves the time back.
    const double step =
        seconds * StateSpeed(state.state, parameters) / m_timings[static_cast<std::size_t>(state.state)].duration;
    const double from = state.normalizedTime;
    state.normalizedTime += step;
    // A time that stands still or runs back is reported just for a fresh state, whose start events
    // are still due.
    if (report && (step > 0.0 || state.fresh))
        host.OnStatePlayed(m_index, state.state, from, state.normalizedTime, state.fresh);
    state.fresh = false;
}

void AnimatorLayerMachine::StepState(float deltaTime, AnimatorParameters& parameters, Host& host) {
    // Kept from before Advance, because the exit time test needs both ends of the move.
    const double from = m_current.normalizedTime;
    Advance(m_current, deltaTime, parameters, host, true);
    double overshoot = 0.0;
    // Any-state transitions outrank the state's own. They leave overshoot at 0, so their
    // cross-fade starts with nothing elapsed.
    const AnimatorStateTransition* chosen = FindAnyStateTransition(m_current.state, false, parameters);
    if (!chosen) chosen = FindStateTransition(m_current, from, -1, parameters, overshoot);
    if (chosen) Begin(*chosen, overshoot, parameters, host);
}

void AnimatorLayerMachine::StepTransition(float deltaTime, AnimatorParameters& parameters, Host& host) {
    const double fromCurrent = m_current.normalizedTime;
    const double fromNext = m_next.normalizedTime;
    // The current state's time runs on behind a frozen pose, but its plays are not reported then,
    // as its clip is not shown.
    Advance(m_current, deltaTime, parameters, host, !m_fromFrozen);
    Advance(m_next, deltaTime, parameters, host, true);
    m_elapsed += std::max(deltaTime, 0.0f);
    // Completion comes before the search, so a fade ending in this step is not interrupted in it:
    // 0.2 s elapsed plus a 0.1 s step ends a 0.25 s fade.
    if (m_elapsed >= m_duration) {
        Complete(host);
        return;
    }
    double overshoot = 0.0;
    bool fromNextState = false;
    const AnimatorStateTransition* chosen = FindAnyStateTransition(m_next.state, true, parameters);
    if (!chosen && m_transition) {
        switch (m_transition->interruptionSource) {
        case TransitionInterruptionSource::None: break;
        case TransitionInterruptionSource::Current:
            // The running fade's destination is skipped, or the same transition could restart it
            // while its conditions hold.
            chosen = FindStateTransition(m_current, fromCurrent, m_next.state, parameters, overshoot);
            break;
        case TransitionInterruptionSource::Next:
            chosen = FindStateTransition(m_next, fromNext, -1, parameters, overshoot);
            fromNextState = chosen != nullptr;
            break;
        }
    }
    if (chosen) Interrupt(*chosen, fromNextState, overshoot, parameters, host);
}

const AnimatorStateTransition* AnimatorLayerMachine::FindAnyStateTransition(
    int skip, bool inTransition, const AnimatorParameters& parameters) const {
    // The first match wins, so list order is priority. Conditions alone decide here; no exit time
    // is looked at.
    for (const AnimatorStateTransition& transition : m_layer->anyStateTransitions) {
        // During a cross-fade its destination is never started again.
        if (transition.destinationIndex == skip && (inTransition || !transition.canTransitionToSelf)) continue;
        if (parameters.Hold(transition.conditions, m_controller->parameters())) return &transition;
    }
    return nullptr;
}

const AnimatorStateTransition* AnimatorLayerMachine::FindStateTransition(const AnimatorActiveState& state, double from,
                                                                         int skip, const AnimatorParameters& parameters,
                                                                         double& overshootSeconds) const {
    const AnimatorStateTiming& timing = m_timings[static_cast<std::size_t>(state.state)];
    for (const AnimatorStateTransition& transition :
         m_layer->states[static_cast<std::size_t>(state.state)].transitions) {
        if (skip >= 0 && transition.destinationIndex == skip) continue;
        if (!parameters.Hold(transition.conditions, m_controller->parameters())) continue;
        overshootSeconds = 0.0;
        if (transition.hasExitTime) {
            double at = 0.0;
            if (!ExitTimeMet(transition.exitTime, from, state.normalizedTime, timing.looping, at)) continue;
            // The part of the step after the exit time belongs to the cross-fade.
            const float speed = StateSpeed(state.state, parameters);
            // Undoes the conversion in Advance: time 0.95 with exit time 0.9 on a 2 s clip at
            // speed 1 gives 0.05 * 2 / 1 = 0.1 s. At speed 0 or below the overshoot stays 0, which
            // also avoids dividing by 0.
            if (speed > 0.0f) overshootSeconds = (state.normalizedTime - at) * timing.duration / speed;
        }
        return &transition;
    }
    return nullptr;
}

void AnimatorLayerMachine::Begin(const AnimatorStateTransition& transition, double overshootSeconds,
                                 AnimatorParameters& parameters, Host& host) {
    // Triggers are used up by the chosen transition alone; those tested by rejected transitions
    // stay set.
    parameters.ConsumeTriggers(transition.conditions, m_controller->parameters());
    const unsigned generation = m_generation;
    m_transition = &transition;
    m_next = AnimatorActiveState{};
    m_next.state = transition.destinationIndex;
    m_next.normalizedTime = transition.offset;
    m_inTransition = true;
    m_duration = transition.duration;
    m_elapsed = 0.0;
    if (overshootSeconds > 0.0) {
        // An overshoot of 0.1 s moves the new state by 0.1 s and puts a 0.4 s fade at weight 0.25
        // from the start, so no time is lost at the switch.
        Advance(m_next, overshootSeconds, parameters, host, true);
        m_elapsed = overshootSeconds;
    }
    m_next.entered = true;
    host.OnStateEnter(m_index, m_next);
    // After a Play or Reset in the enter callback, Complete must not run: it would overwrite the
    // state just chosen.
    if (generation != m_generation) return;
    // A duration of 0, or one the overshoot already covers, finishes within the same step.
    if (m_elapsed >= m_duration) Complete(host);
}

void AnimatorLayerMachine::Interrupt(const AnimatorStateTransition& transition, bool fromNext, double overshootSeconds,
                                     AnimatorParameters& parameters, Host& host) {
    // Comes first, while the layer's last blend is still the one to fade out from.
    host.FreezePose(m_index);
    const unsigned generation = m_generation;
    // The state left out of the new fade: the current one when the next state's transition fired,
    // otherwise the next one.
    const AnimatorActiveState left = fromNext ? m_current : m_next;
    if (fromNext) m_current = m_next;
    m_next = AnimatorActiveState{};
    // The fields are settled before the exit callback, so a Play inside it does not owe the
    // departed state a second exit.
    m_inTransition = false;
    m_fromFrozen = true;
    if (left.entered) host.OnStateExit(m_index, left);
    if (generation != m_generation) return;
    Begin(transition, overshootSeconds, parameters, host);
}

void AnimatorLayerMachine::Complete(Host& host) {
    // Copied out so the machine is already in its new state when the exit is told; the callback
    // may call Play.
    const AnimatorActiveState left = m_current;
    m_current = m_next;
    m_next = AnimatorActiveState{};
    m_inTransition = false;
    m_fromFrozen = false;
    m_transition = nullptr;
    if (left.entered) host.OnStateExit(m_index, left);
}

} // namespace engine
