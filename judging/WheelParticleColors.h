#pragma once
// The gameplay colours of the wheel's own particle systems: rendering holds the
// colour blends and their change event and installs this through
// `engine::ProcessInstance`.
#include <functional>

#include "chart/Note.h"
#include "engine/Fwd.h"
#include "engine/SeamRegistry.h"
#include "engine/scene/Event.h"

namespace vurn {

class IWheelParticleColors {
public:
    virtual ~IWheelParticleColors() = default;
    // Gives the system the particle colours of the note colour's blend. Base: nothing.
    virtual void ReplaceParticleColours(engine::ParticleSystem& system, NoteColorType type) {
        static_cast<void>(system), static_cast<void>(type);
    }
    // Calls `changed` with each note colour that changes while the returned
    // subscription lives. Base: none.
    virtual engine::EventSubscription SubscribeNoteColorChanged(std::function<void(NoteColorType)> changed) {
        static_cast<void>(changed);
        return {};
    }
};

inline const bool kWheelParticleColorsSeam = engine::RegisterSeam<IWheelParticleColors>(
    "IWheelParticleColors", "judging/WheelParticleColors.h", "rendering's particle colour replacements and note colour changes",
    "the wheel's scratch and beat-hold particles keep their authored colours");

} // namespace vurn
