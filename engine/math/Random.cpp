// Random: the xorshift128 state, seeding and ranges.
#include "engine/math/Random.h"

#include <random>

namespace engine {

namespace {

Random::State Seeded(std::uint32_t seed) {
    // Spread one word over four with the Knuth multiplier; never all zero.
    Random::State s{};
    s.s0 = seed;
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

Random::State& Global() {
    static Random::State state = Seeded(std::random_device{}());
    return state;
}

} // namespace

void Random::InitState(int seed) { Global() = Seeded(std::uint32_t(seed)); }

std::uint32_t Random::Next() {
    State& s = Global();
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() { return float(Next() & 0x7FFFFFu) / float(0x7FFFFF); }

float Random::Range(float min, float max) {
    float t = value();
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // Span and offset in unsigned arithmetic so that the full int range cannot overflow.
    if (min < max) {
        std::uint32_t span = std::uint32_t(max) - std::uint32_t(min);
        return int(std::uint32_t(min) + Next() % span);
    }
    std::uint32_t span = std::uint32_t(min) - std::uint32_t(max);
    return int(std::uint32_t(min) - Next() % span);
}

} // namespace engine
