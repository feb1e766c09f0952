#pragma once
// Animator ids and the state report: names of parameters, layers and states
// are known to the animator by a 32-bit hash of the name (FNV-1a), the same in
// every run and every build, so game code hashes its names once (even at
// compile time) and asks by id.

#include <cstdint>
#include <string_view>

namespace engine {

// FNV-1a of the name's bytes, as a signed int.
constexpr int AnimatorStringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// One playing state of one layer, as read at the time of asking. All zero for
// a missing animator, a missing layer or an animator without a controller.
struct AnimatorStateInfo {
    // Hash of the state's name.
    int shortNameHash = 0;
    // Hash of "<layer name>.<state name>".
    int fullPathHash = 0;
    // The same as fullPathHash.
    int nameHash = 0;
    // Plays of the state so far: 0.5 is half way through the first, 2.25 a
    // quarter into the third (it keeps growing for clips that do not loop).
    float normalizedTime = 0.0f;
    // Seconds one play lasts at speed 1: the clip's length, or 1 for a state
    // without a clip (or with a clip of length 0).
    float length = 0.0f;
    // The state's own speed and its speed parameter's value (1 without one).
    float speed = 0.0f;
    float speedMultiplier = 0.0f;
    // The clip loops (Loop or PingPong).
    bool loop = false;

    // True when `name` is the state's name or its full path.
    constexpr bool IsName(std::string_view name) const {
        const int hash = AnimatorStringToHash(name);
        return hash == shortNameHash || hash == fullPathHash;
    }
};

} // namespace engine
