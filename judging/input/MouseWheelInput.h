#pragma once
// Turning the wheel with the mouse.
#include <vector>

#include "judging/input/WheelInputMethod.h"

namespace vurn {

class IGameController;

// Turning the wheel with the mouse: a locked, hidden cursor's horizontal
// movement turns it; a grab or tap button taps and holds it.
class MouseWheelInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Mouse; }
    WheelInputState CalculateWheelInputState(PlayState& playState, Wheel& wheel) override;
    void Create() override {}
    // A mouse that always moves the wheel has no cursor of its own.
    bool ShowCursorIfUsingInput() const override { return !MouseAlwaysMoves(); }
    void PerformSpinDetection(PlayState& /*playState*/, Wheel& wheel) override {
        spinDetection.PerformDetection(*this, CurrentState, wheel, !MouseAlwaysMoves());
    }

    SimpleSpinDetectionState spinDetection;
    // Game seconds.
    float lastMovedAtTime = -100.0f;

private:
    // The player's setting; on while there are no settings.
    static bool MouseAlwaysMoves();
    std::vector<IGameController*> m_controllers;
};

} // namespace vurn
