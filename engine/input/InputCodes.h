#pragma once
// The keys and controller buttons and axes the game reads.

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

} // namespace engine
