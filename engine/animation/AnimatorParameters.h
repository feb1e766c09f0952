#pragma once
// The parameter values of one animator, in its controller's order, and the
// tests transitions make of them. Types are the controller's: callers check
// them before they read or write.

#include <span>
#include <vector>

#include "engine/Fwd.h"

namespace engine {

class AnimatorParameters {
public:
    // One slot per parameter; bools and triggers use `on`.
    struct Value {
        float number = 0.0f;
        int integer = 0;
        bool on = false;
    };

    // Every parameter at its default (allocates only when the count grows).
    void Reset(std::span<const AnimatorControllerParameter> parameters);
    void Clear() { m_values.clear(); }
    std::size_t size() const { return m_values.size(); }

    Value& operator[](int index) { return m_values[static_cast<std::size_t>(index)]; }
    const Value& operator[](int index) const { return m_values[static_cast<std::size_t>(index)]; }

    // True when every condition holds (and for none).
    bool Hold(std::span<const AnimatorCondition> conditions,
              std::span<const AnimatorControllerParameter> parameters) const;
    // Resets the triggers that conditions name.
    void ConsumeTriggers(std::span<const AnimatorCondition> conditions,
                         std::span<const AnimatorControllerParameter> parameters);

private:
    std::vector<Value> m_values;
};

} // namespace engine
