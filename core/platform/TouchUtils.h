#pragma once
// Pointers read alike over touches and the mouse.
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace vurn {

// Pointers read alike over touches and the mouse: an id of 0 or more is a
// finger id, a negative one the mouse. Main thread only.
class TouchUtils {
public:
    // Began, Moved or Stationary, and not the smallest int as finger id.
    static bool IsDownTouch(const engine::Touch& touch);
    // The mouse position, or the first current touch with that finger id; (0, 0) for none.
    static engine::Vector2 GetPointerPosition(int pointerId);
    // The left mouse button for any negative id; else whether that finger is down.
    static bool IsPointerDown(int pointerId);
};

} // namespace vurn
