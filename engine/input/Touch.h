#pragma once
// One finger as the game sees it in a frame, with its record history.
#include <vector>

#include "engine/input/InputCodes.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

// One sample of a finger: when and where (screen pixels, origin bottom left).
struct TouchRecord {
    double time = 0.0;
    Vector2 position;
};

// One finger as the game sees it in a frame.
struct Touch {
    // Stable while the finger is down; the lowest id no other finger holds.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    double startTime = 0.0;
    Vector2 startPosition;
    // The newest record.
    double time = 0.0;
    Vector2 position;
    // How far it moved since the previous frame; zero in the frame it began.
    Vector2 deltaPosition;
    // Earlier records, newest first, without the current one.
    std::vector<TouchRecord> history;
    TouchType type = TouchType::Direct;
    // Made from the mouse on a desktop.
    bool simulated = false;
};

} // namespace engine
