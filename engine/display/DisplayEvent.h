#pragma once
// One event of the window system in engine terms.
#include <array>
#include <cstdint>

#include "engine/input/InputCodes.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class DisplayEventKind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseDown,
    MouseMove,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    // Text typed (committed), and the text an input method is still composing.
    TextInput,
    TextEditing,
    ControllerAdded,
    ControllerRemoved,
    ControllerButtonDown,
    ControllerButtonUp,
    ControllerAxisMotion,
    Resized,
    QuitRequested,
};

// One event of the window system, already in engine terms. Positions are
// screen pixels with the origin at the bottom left and y up.
struct DisplayEvent {
    DisplayEventKind kind = DisplayEventKind::QuitRequested;
    // Seconds on the engine's real clock (Time::realtimeSinceStartup).
    double time = 0.0;
    // Touches: the device's own finger key. Controllers: the device instance.
    std::int64_t device = 0;
    Vector2 position;
    TouchType touchType = TouchType::Direct;
    // MouseWheel: the wheel's steps, y up and x right.
    Vector2 scroll;
    // Mouse: 1 left, 2 middle, 3 right.
    int mouseButton = 0;
    KeyCode key = KeyCode::None;
    // A key held down sends repeats; they are no new press.
    bool repeat = false;
    // ControllerAdded: the controller's name, zero-terminated (cut to fit).
    // TextInput / TextEditing: UTF-8, zero-terminated (an input method sends
    // long text in several events); TextEditing: the cursor within it.
    std::array<char, 32> text{};
    int textCursor = 0;
    ControllerButton button = ControllerButton::A;
    ControllerAxis axis = ControllerAxis::LeftX;
    // Controller axes in -1..1 (triggers 0..1).
    float axisValue = 0.0f;
    // Resized: the new drawable size in pixels.
    int width = 0;
    int height = 0;
};

} // namespace engine
