// Haptics: the game's feedback kinds on the engine's haptic patterns.
#include "input/Haptics.h"

#include "engine/haptics/Haptics.h"

namespace vurn {

namespace {

// Returns false and leaves pattern untouched when the type has no pattern, so a caller must test
// the result before using it.
bool PatternOf(Haptics::HapticType type, engine::HapticPattern& pattern) {
    switch (type) {
    case Haptics::HapticType::Impact: pattern = engine::HapticPattern::HeavyImpact; return true;
    case Haptics::HapticType::Selection: pattern = engine::HapticPattern::SelectionTick; return true;
    case Haptics::HapticType::None: return false;
    }
    // Reached by a number cast to HapticType that matches no enumerator; it counts as no feedback.
    return false;
}

} // namespace

void Haptics::Prepare(HapticType type) {
    engine::HapticPattern pattern{};
    // With the switch off, the engine is not called.
    if (AllowHapticFeedback && PatternOf(type, pattern)) engine::Haptics::Prepare(pattern);
}

void Haptics::Perform(HapticType type) {
    engine::HapticPattern pattern{};
    if (AllowHapticFeedback && PatternOf(type, pattern)) engine::Haptics::Play(pattern);
}

void Haptics::Destroy(HapticType /*type*/) {}

} // namespace vurn
