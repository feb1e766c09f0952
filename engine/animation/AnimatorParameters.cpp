// AnimatorParameters: defaults, condition tests and trigger consumption.
#include "engine/animation/AnimatorParameters.h"

#include "engine/animation/AnimatorController.h"

namespace engine {

// Sizes the slots to match the controller's list, so that a condition's parameterIndex addresses
// both arrays. Each field is written, which leaves no old value behind when slots are reused.
void AnimatorParameters::Reset(std::span<const AnimatorControllerParameter> parameters) {
    m_values.resize(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorControllerParameter& parameter = parameters[i];
        m_values[i].number = parameter.defaultFloat;
        m_values[i].integer = parameter.defaultInt;
        // A trigger starts off even if its defaultBool is set.
        m_values[i].on = parameter.type == AnimatorControllerParameterType::Bool && parameter.defaultBool;
    }
}

// Ands the conditions and stops at the first that fails. Both arrays must be in the same order and
// each parameterIndex must lie within them, as nothing is checked here.
bool AnimatorParameters::Hold(std::span<const AnimatorCondition> conditions,
                              std::span<const AnimatorControllerParameter> parameters) const {
    for (const AnimatorCondition& condition : conditions) {
        const auto index = static_cast<std::size_t>(condition.parameterIndex);
        const Value& value = m_values[index];
        // Greater and Less read an int parameter as its float value.
        const float number = parameters[index].type == AnimatorControllerParameterType::Int
                                 ? static_cast<float>(value.integer)
                                 : value.number;
        // A mode that matches no case leaves this false and so blocks the transition.
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If: holds = value.on; break;
        case AnimatorConditionMode::IfNot: holds = !value.on; break;
        // Strict, as is Less: an int of 3 passes a threshold of 2.5 but not one of 3.
        case AnimatorConditionMode::Greater: holds = number > condition.threshold; break;
        case AnimatorConditionMode::Less: holds = number < condition.threshold; break;
        case AnimatorConditionMode::Equals: holds = static_cast<float>(value.integer) == condition.threshold; break;
        case AnimatorConditionMode::NotEqual: holds = static_cast<float>(value.integer) != condition.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

void AnimatorParameters::ConsumeTriggers(std::span<const AnimatorCondition> conditions,
                                         std::span<const AnimatorControllerParameter> parameters) {
    for (const AnimatorCondition& condition : conditions) {
        const auto index = static_cast<std::size_t>(condition.parameterIndex);
        // The type test matters because bools share the on field: a bool named by a condition must
        // keep its value after the transition starts.
        if (parameters[index].type == AnimatorControllerParameterType::Trigger) m_values[index].on = false;
    }
}

} // namespace engine
