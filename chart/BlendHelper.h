#pragma once
// Time-keyed blending of values that carry a time and a transition length:
// each key takes over from the previous one over its transition.

#include <concepts>
#include <limits>
#include <span>

#include "core/math/MathUtils.h"

namespace vurn {

// A keyed value: a time and the length of the transition into it, each read and written.
template <typename T>
concept IAnimatableBackgroundStruct = requires(T value, const T constValue, float f) {
    { constValue.Time() } -> std::convertible_to<float>;
    { constValue.TransitionLength() } -> std::convertible_to<float>;
    value.Time(f);
    value.TransitionLength(f);
};

class BlendHelper {
public:
    template <typename T>
    struct BlendResult {
        T a{};      // the previous key
        T b{};      // the current key
        float t = 0.0f;  // weight of b
    };

    // Key i covers [its time, the next key's time); the first reaches back to
    // minus infinity, the last on to plus infinity. Default keys and 0 for none.
    template <IAnimatableBackgroundStruct T>
    static BlendResult<T> GetBlendForTime(std::span<const T> values, float time) {
        BlendResult<T> result;
        const int count = static_cast<int>(values.size());
        for (int i = 0; i < count; ++i) {
            const float start = i == 0 ? -std::numeric_limits<float>::max() : values[i].Time();
            const float next = i + 1 < count ? values[i + 1].Time() : std::numeric_limits<float>::max();
            if (!(start <= time && time < next)) continue;
            result.a = values[i == 0 ? 0 : i - 1];
            result.b = values[i];
            // The first key has nothing to blend from; its span's start is no time to map from.
            if (i == 0) return result;
            const float end = MathUtils::Min(start + MathUtils::Max(values[i].TransitionLength(), 0.01f), next);
            result.t = MathUtils::Clamp01(MathUtils::LinearMap(time, start, end));
            return result;
        }
        return result;
    }

    template <IAnimatableBackgroundStruct T>
    static float GetEndTransitionTime(const T& value) {
        return value.Time() + value.TransitionLength();
    }
    template <IAnimatableBackgroundStruct T>
    static void SetEndTransitionTime(T& value, float endTime) {
        value.TransitionLength(endTime - value.Time());
    }
};

}  // namespace vurn
