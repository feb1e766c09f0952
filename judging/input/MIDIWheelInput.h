#pragma once
// Turning the wheel with a MIDI turntable.
#include <vector>

#include "judging/input/WheelInputMethod.h"

namespace vurn {

class IGameController;

// A MIDI wheel or a turntable controller. After a spin starts, a plain MIDI
// wheel engages only once its grab is used again; a turntable always does.
class MIDIWheelInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::MIDI; }
    WheelInputState CalculateWheelInputState(PlayState& playState, Wheel& wheel) override;
    void Create() override;
    void OnEnable() override { preventMovementUntilRegrabbed = false; }
    void StartedSpinning(PlayState& /*playState*/, Wheel& /*wheel*/, int /*sectionIndex*/) override {
        preventMovementUntilRegrabbed = true;
    }
    void PerformSpinDetection(PlayState& /*playState*/, Wheel& wheel) override {
        spinDetection.PerformDetection(*this, CurrentState, wheel, false);
    }

    bool preventMovementUntilRegrabbed = false;
    // Game seconds; the creation time at first.
    float lastEngagedAtTime = 0.0f;
    // A MIDI wheel tap while engaged restarts detection.
    SimpleSpinDetectionState spinDetection = [] {
        SimpleSpinDetectionState s;
        s.resetCursorIfTapped = true;
        return s;
    }();

private:
    std::vector<IGameController*> m_controllers;
};

} // namespace vurn
