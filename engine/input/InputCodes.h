#pragma once
// The keys, controller buttons and axes and touch kinds the game reads.
#include "engine/input/KeyCodes.h"

namespace engine {

// A game controller's buttons and axes, laid out as the common pad.
enum class ControllerButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count,
};

enum class ControllerAxis {
    LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight,
    Count,
};

// What made a touch: a finger on the screen, a pad away from it (a
// trackpad's), or a pen.
enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

// Whether an input method composes text: as the focused text field wants,
// always, or never.
enum class IMECompositionMode { Auto = 0, On = 1, Off = 2 };

} // namespace engine
