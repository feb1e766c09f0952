#pragma once
// One finger as the game sees it in a frame, with its record history.
#include <vector>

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
    // Earlier records, newest first, without the current one.
    std::vector<TouchRecord> history;
    // Made from the mouse on a desktop.
    bool simulated = false;
};

} // namespace engine
