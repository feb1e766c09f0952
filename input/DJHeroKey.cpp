// DJHeroKey: a turntable button, or an axis read against a drifting rest position.
#include "core/math/MathUtils.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "input/Keys.h"

namespace vurn {

bool DJHeroKey::IsPressed() { return buttonCode != engine::KeyCode::None && engine::Input::GetKey(buttonCode); }
bool DJHeroKey::IsPressedThisFrame() {
    return buttonCode != engine::KeyCode::None && engine::Input::GetKeyDown(buttonCode);
}
bool DJHeroKey::IsReleasedThisFrame() {
    return buttonCode != engine::KeyCode::None && engine::Input::GetKeyUp(buttonCode);
}

float DJHeroKey::Value() {
    // The delta mode wins over a button, and a button over an axis position. The delta is whatever
    // the last Update computed, so reading it before this frame's Update gives the previous
    // frame's movement.
    if (useAxisDelta) return axisDelta * sensitivity;
    if (buttonCode != engine::KeyCode::None) return engine::Input::GetKey(buttonCode) ? 1.0f : 0.0f;
    if (!axis.empty()) return (engine::Input::GetAxisRaw(axis) - newRestingZero) * sensitivity;
    return 0.0f;
}

engine::Vector2 DJHeroKey::GetMouseDelta() { return axis.empty() ? engine::Vector2() : engine::Vector2(Value(), 0.0f); }

std::string DJHeroKey::GetName() { return axis.empty() ? std::string(engine::EnumToName(buttonCode)) : axis; }

void DJHeroKey::Update() {
    if (axis.empty()) return;
    const float v = engine::Input::GetAxisRaw(axis);
    const float now = engine::Time::unscaledTime();
    // Changes within about 0.001 count as noise and do not restart the rest timer.
    if (!MathUtils::IsAbout(v, rawAxisValueLastFrame, 0.001f)) lastGotNewValueAtTime = now;
    // Once the axis has been still long enough, each update moves the rest point a fraction of the
    // way to the reading, so an axis held off centre gradually reads as zero.
    if (now - lastGotNewValueAtTime > kRestSeconds) newRestingZero += (v - newRestingZero) * kRestBlend;
    // The axis wraps from +1 to -1: the shortest way round a circle of length 2.
    axisDelta = MathUtils::DeltaRepeat(v + 1.0f, rawAxisValueLastFrame + 1.0f, 2.0f);
    // Stored last, because both the noise test and the delta need the previous reading.
    rawAxisValueLastFrame = v;
}

} // namespace vurn
