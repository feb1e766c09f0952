#pragma once
// What game code reads of this frame's input: touches, mouse, keys and controllers.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"

namespace engine {

// What game code reads of this frame's input: the open display's, or
// nothing at all when the game runs headless.
class Input {
public:
    // Per finger with its record history (always tracked), in the order they landed.
    static std::span<const Touch> touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    // Whether the left mouse button is one more finger; nothing while headless.
    static bool simulateTouchesFromMouse();
    static void SetSimulateTouchesFromMouse(bool on);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool backKeyDown();
    static std::span<const ControllerState> controllers();
    static Vector2 mousePosition();
    // The controllers' names in slot order (joystick 1 first).
    static void GetJoystickNames(std::vector<std::string>& names);
    // Buttons 0 left, 1 right, 2 middle, 3 to 6 the side buttons: held, went down or up this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The wheel's steps this frame (y up, x right).
    static Vector2 mouseScrollDelta();
    // Named axes (InputState::GetAxisRaw): unfiltered, and as game code reads
    // them smoothed (the same values: these axes have no smoothing of their own).
    static float GetAxisRaw(std::string_view axisName);
    static float GetAxis(std::string_view axisName) { return GetAxisRaw(axisName); }
    // A desktop's display has a mouse; a phone's has none.
    static bool mousePresent();
    // A phone's screen takes touches; a desktop's once one has been seen.
    static bool touchSupported();
    // The text typed this frame (UTF-8); empty while headless.
    static std::string_view inputString();
    // What an input method is composing; empty while headless.
    static std::string_view compositionString();
    // Auto while headless; setting it then does nothing.
    static IMECompositionMode imeCompositionMode();
    static void SetImeCompositionMode(IMECompositionMode mode);
    static Vector2 compositionCursorPos();
    static void SetCompositionCursorPos(Vector2 position);
};

} // namespace engine
