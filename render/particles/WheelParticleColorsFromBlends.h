#pragma once
// The wheel's particle colours from the gameplay colour blends and their change event.
#include "judging/WheelParticleColors.h"

namespace vurn {

class WheelParticleColorsFromBlends final : public IWheelParticleColors {
public:
    void ReplaceParticleColours(engine::ParticleSystem& system, NoteColorType type) override;
    engine::EventSubscription SubscribeNoteColorChanged(std::function<void(NoteColorType)> changed) override;
    // Installs the one instance for the process.
    static void Install();
};

} // namespace vurn
