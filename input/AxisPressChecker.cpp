// AxisPressChecker: one refresh a frame; edges only between consecutive frames.
#include "input/AxisPressChecker.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace vurn {

void AxisPressChecker::Refresh() {
    const int frame = engine::Time::frameCount();
    State& s = m_state;
    // Several queries in one frame share a single reading. A second pass would copy currVal into
    // prevVal and wipe out the edge the first one found.
    if (s.lastUpdatedOnFrame == frame) return;
    // Kept before the stamp is overwritten, since the gap test below needs the older frame number.
    const int previousUpdate = s.lastUpdatedOnFrame;
    s.lastUpdatedOnFrame = frame;
    s.prevVal = s.currVal;
    s.currVal = axis.empty() ? 0.0f : engine::Input::GetAxisRaw(axis);
    s.isHeldThisFrame = false;
    s.wasPressedThisFrame = false;
    if (s.currVal >= deadzone) {
        s.isHeldThisFrame = true;
        s.lastDownAtTime = engine::Time::time();
    }
    // After a gap of frames no edge is known; the release flag keeps its last value.
    if (previousUpdate == frame - 1) {
        // With a deadzone of 0.5, readings of 0.3 then 0.6 on consecutive frames make a press,
        // while 0.6 then 0.7 is only held.
        s.wasPressedThisFrame = s.prevVal < deadzone && s.isHeldThisFrame;
        s.wasReleasedThisFrame = s.prevVal > deadzone && !s.isHeldThisFrame;
        if (s.wasPressedThisFrame) s.lastPressedAtTime = engine::Time::time();
    }
}

bool AxisPressChecker::IsPressed() {
    Refresh();
    return m_state.isHeldThisFrame;
}

bool AxisPressChecker::IsPressedThisFrame() {
    Refresh();
    return m_state.wasPressedThisFrame;
}

bool AxisPressChecker::IsReleasedThisFrame() {
    Refresh();
    return m_state.wasReleasedThisFrame;
}

float AxisPressChecker::Value() {
    Refresh();
    // Scaling applies to the returned value alone; the press tests use the raw reading, so a
    // negative sensitivity flips the sign here without disturbing them.
    return m_state.currVal * sensitivity;
}

AxisPressChecker::State AxisPressChecker::state() {
    Refresh();
    return m_state;
}

} // namespace vurn
