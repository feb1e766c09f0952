#pragma once
// The keys, controller buttons and axes and touch kinds the game reads.

namespace engine {

// Keys the game reads. Escape is the device's back key.
enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F11,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,
    Delete, Home, End, KeypadEnter,
    Count,
};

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
