#pragma once
// Turning the wheel with the mouse.
#include "judging/input/WheelInputMethod.h"

namespace vurn {

// Turning the wheel with the mouse.
class MouseWheelInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Mouse; }
    // Reads nothing yet: the record stays empty.
    WheelInputState CalculateWheelInputState(PlayState& /*playState*/, Wheel& /*wheel*/) override { return {}; }
    void Create() override {}
    // A mouse that always moves the wheel has no cursor of its own.
    bool ShowCursorIfUsingInput() const override { return !MouseAlwaysMoves(); }
    void PerformSpinDetection(PlayState& /*playState*/, Wheel& wheel) override {
        spinDetection.PerformDetection(*this, CurrentState, wheel, !MouseAlwaysMoves());
    }

    SimpleSpinDetectionState spinDetection;

private:
    // The player's setting; on while there are no settings.
    static bool MouseAlwaysMoves();
};

} // namespace vurn
