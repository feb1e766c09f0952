#pragma once
// The game's haptic feedback: a kind of feedback played through the engine's
// haptics while the switch allows it. Without a platform backend (the
// desktop) nothing is felt.
#include <cstdint>

#include "engine/EnumNames.h"

namespace vurn {

class Haptics {
public:
    enum class HapticType : std::int32_t { None = -1, Impact = 0, Selection = 1 };

    // Set by the debug options panel.
    static inline bool AllowHapticFeedback = true;

    // Readies the motor for a feedback about to be played.
    static void Prepare(HapticType type);
    static void Perform(HapticType type);
    // Nothing to release on any backend here.
    static void Destroy(HapticType type);
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::Haptics::HapticType> {
    using T = vurn::Haptics::HapticType;
    static constexpr EnumEntry<T> table[] = {{T::None, "None"}, {T::Impact, "Impact"}, {T::Selection, "Selection"}};
};
