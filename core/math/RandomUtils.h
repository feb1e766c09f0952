#pragma once
// Random picks and shuffles from the engine's global random source.
#include <utility>
#include <vector>

#include "engine/math/Random.h"

namespace vurn {

// Random picks from the engine's global random source; main thread only.
class RandomUtils {
public:
    // The default value for a missing or empty array, without drawing.
    template <typename T>
    static T GetRandomElementOrDefault(const std::vector<T>* array) {
        if (array == nullptr || array->empty()) return T{};
        return (*array)[std::size_t(engine::Random::Range(0, int(array->size())))];
    }
    template <typename T>
    static T GetRandomElementOrDefault(const std::vector<T>& array) {
        return GetRandomElementOrDefault(&array);
    }

    // Fisher-Yates: every order equally likely.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        int n = int(list.size());
        while (n > 1) {
            int i = engine::Random::Range(0, n);
            --n;
            using std::swap;
            swap(list[std::size_t(i)], list[std::size_t(n)]);
        }
    }
};

}  // namespace vurn
