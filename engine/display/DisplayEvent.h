#pragma once
// One event of the window system in engine terms.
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
    KeyDown,
    KeyUp,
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
    // Mouse: 1 left, 2 middle, 3 right.
    int mouseButton = 0;
    KeyCode key = KeyCode::None;
    // A key held down sends repeats; they are no new press.
    bool repeat = false;
    ControllerButton button = ControllerButton::A;
    ControllerAxis axis = ControllerAxis::LeftX;
    // Controller axes in -1..1 (triggers 0..1).
    float axisValue = 0.0f;
    // Resized: the new drawable size in pixels.
    int width = 0;
    int height = 0;
};

} // namespace engine
