#pragma once
// What play reads of a play state's wheel, installed by the judging layer.

#include "engine/SeamRegistry.h"

namespace vurn {

class PlayState;

// What play reads of a play state's wheel. The wheel belongs to the judging
// layer, which installs its reader through engine::ProcessInstance; without
// one every wheel is at rest on render layer 0.
class IWheelReadings {
public:
    virtual ~IWheelReadings() = default;

    // Degrees per second; the sign is the turning direction.
    virtual float RotationSpeed(const PlayState& playState) const = 0;
    // The render layer of the wheel's scene object.
    virtual int Layer(const PlayState& playState) const = 0;
};

inline const bool kWheelReadingsSeam = engine::RegisterSeam<IWheelReadings>(
    "IWheelReadings", "play/IWheelReadings.h", "the judging layer's wheel readings",
    "every wheel is at rest on render layer 0");

}  // namespace vurn
