#pragma once
// What the conductor's rules ask of the track strip's health bar.

#include "engine/SeamRegistry.h"

namespace vurn {

// The track strip's health bar, installed by the rendering layer through
// engine::ProcessInstance; the base has no bar.
class ITrackStrip {
public:
    virtual ~ITrackStrip() = default;

    // Seconds the health bar takes to rise and fall. Base: 0.
    virtual float HealthBarUpTime() { return 0.0f; }
    virtual float HealthBarDownTime() { return 0.0f; }
    virtual void HealthRestoreScaleEffect(float /*duration*/) {}
};

inline const bool kTrackStripSeam = engine::RegisterSeam<ITrackStrip>(
    "ITrackStrip", "play/ITrackStrip.h", "the rendering layer's track strip health bar",
    "the health bar rises and falls at once and shows no restore effect");

} // namespace vurn
