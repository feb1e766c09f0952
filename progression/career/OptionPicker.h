#pragma once
// A weighted random pick among options; options alike to ones used elsewhere
// can be made less likely, and a picked option is made less likely again.

#include <algorithm>
#include <vector>

#include "engine/math/Random.h"

namespace vurn {

template <class T>
class IOptionMatches {
public:
    virtual ~IOptionMatches() = default;
    // How alike two options are: 0 not at all, 1 the same.
    virtual float MatchPercentage(const T& other) const = 0;
};

template <class T>
class OptionPicker {
public:
    static constexpr float PercentageReduction = 0.75f;

    std::vector<T> options;
    std::vector<float> chanceValues;

    void AddOption(const T& option) {
        options.push_back(option);
        chanceValues.push_back(1.0f);
    }

    void DecreaseOptionChance(const T& option) {
        for (std::size_t i = 0; i < options.size(); ++i) {
            const float match = std::clamp(options[i].MatchPercentage(option), 0.0f, 1.0f);
            if (match > 0.0f) DecreaseOptionChanceAtIndex(static_cast<int>(i), match);
        }
    }

    void DecreaseOptionChanceAtIndex(int index, float matchPercentage) {
        if (index < 0 || index >= static_cast<int>(chanceValues.size())) return;
        chanceValues[static_cast<std::size_t>(index)] *= 1.0f - PercentageReduction * matchPercentage;
    }

    // The draw r in [0, total]. A draw equal to the total lies in no interval: it takes the
    // last option of positive weight, so a section with candidates is never left unpicked.
    T PickOption(float r) {
        float start = 0.0f;
        int last = -1;
        for (std::size_t i = 0; i < options.size(); ++i) {
            const float weight = chanceValues[i];
            if (weight > 0.0f) last = static_cast<int>(i);
            if (r >= start && r < start + weight) return Take(static_cast<int>(i));
            start += weight;
        }
        return last >= 0 ? Take(last) : T{};
    }

    T PickOption() {
        float total = 0.0f;
        for (float weight : chanceValues) total += weight;
        return PickOption(engine::Random::Range(0.0f, total));
    }

private:
    T Take(int index) {
        DecreaseOptionChanceAtIndex(index, 1.0f);
        return options[static_cast<std::size_t>(index)];
    }
};

} // namespace vurn
