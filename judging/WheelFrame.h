#pragma once
// One frame of wheel movement, also the spin detector's angle history.

namespace vurn {

// One frame of wheel movement (`Wheel::WheelFrame`); also the angle history of
// the spin detector, which is why it stands apart from the wheel.
struct WheelFrame {
    // Degrees.
    float angleChange = 0.0f;
    // Seconds.
    float deltaTime = 0.0f;
};

} // namespace vurn
