#pragma once
// The device's haptics: a short pattern played by kind. A platform with a
// vibration motor installs a backend through engine::ProcessInstance; with
// none (the desktop) nothing happens. Main thread only.

#include <cstdint>

#include "engine/EnumNames.h"

namespace engine {

enum class HapticPattern : std::int32_t {
    // The light tick of a selection change.
    SelectionTick = 0,
    // A strong single impact.
    HeavyImpact = 1,
};

class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    // Plays the pattern only; a device that cannot play it stays still
    // rather than falling back to a plain vibration.
    virtual void Play(HapticPattern pattern) = 0;
    // Readies the motor for a pattern about to be played; a backend that
    // needs no warm-up leaves this empty.
    virtual void Prepare(HapticPattern /*pattern*/) {}
};

struct Haptics {
    // Nothing without an installed backend.
    static void Play(HapticPattern pattern);
    // Nothing without an installed backend.
    static void Prepare(HapticPattern pattern);
};

} // namespace engine

template <>
struct engine::EnumNames<engine::HapticPattern> {
    static constexpr EnumEntry<engine::HapticPattern> table[] = {
        {engine::HapticPattern::SelectionTick, "SelectionTick"}, {engine::HapticPattern::HeavyImpact, "HeavyImpact"}};
};
