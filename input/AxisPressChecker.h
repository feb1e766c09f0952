/*
 * Turns a raw axis reading into held, pressed and released answers by comparing it with a deadzone
 * and with the reading before it. The state queries refresh one shared State first, so catching an
 * edge takes a query on the preceding frame too.
 */
#pragma once
// Key-like press and release edges over an engine axis, refreshed once a frame.
#include <string>

#include "input/GameController.h"

namespace vurn {

class AxisPressChecker {
public:
    struct State {
        int lastUpdatedOnFrame = 0;
        float lastPressedAtTime = 0.0f;
        float lastDownAtTime = 0.0f;
        float currVal = 0.0f;
        float prevVal = 0.0f;
        bool isHeldThisFrame = false;
        bool wasPressedThisFrame = false;
        bool wasReleasedThisFrame = false;
    };

    bool IsPressed();
    bool IsPressedThisFrame();
    bool Check() { return IsPressedThisFrame(); }
    bool IsReleasedThisFrame();
    float Value();
    std::string GetName() const { return axis; }
    State state();
    // Matches on the axis name alone: deadzone and sensitivity play no part, and null gives false.
    bool Equals(const AxisPressChecker* other) const { return other && other->axis == axis; }

    State m_state;
    float deadzone = 0.5f;
    std::string axis;
    float sensitivity = -0.7f;

private:
    void Refresh();
};

} // namespace vurn
