#pragma once
// The global random number source.
#include <cstdint>

namespace engine {

// The global random number source (xorshift128). Seeded from the system at start-up;
// InitState makes the sequence repeatable. Main thread only: the state is shared.
class Random {
public:
    static void InitState(int seed);

    // A float in [0, 1], both ends included.
    static float value();
    // [min, max] for floats.
    static float Range(float min, float max);
    // [min, max) for ints; min when the two are equal; (max, min] when min > max.
    static int Range(int min, int max);

    struct State {
        std::uint32_t s0, s1, s2, s3;
    };

private:
    static std::uint32_t Next();
};

} // namespace engine
