#pragma once
// Turning the wheel with a MIDI turntable.
#include "judging/input/WheelInputMethod.h"

namespace vurn {

// A MIDI turntable; the driver of this platform reports no devices.
class MIDIWheelInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::MIDI; }
    // Reads nothing yet: the record stays empty.
    WheelInputState CalculateWheelInputState(PlayState& /*playState*/, Wheel& /*wheel*/) override { return {}; }
    void PerformSpinDetection(PlayState& /*playState*/, Wheel& wheel) override {
        spinDetection.PerformDetection(*this, CurrentState, wheel, false);
    }

    // A MIDI wheel tap while engaged restarts detection.
    SimpleSpinDetectionState spinDetection = [] {
        SimpleSpinDetectionState s;
        s.resetCursorIfTapped = true;
        return s;
    }();
};

} // namespace vurn
