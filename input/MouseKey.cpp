// MouseKey: a button, the cursor's movement or a wheel axis.
#include <cmath>

#include "engine/EnumNames.h"
#include "engine/input/Input.h"
#include "input/Keys.h"

namespace vurn {

// A wheel axis counts as pressed while its current reading, scaled by sensitivity, is not zero;
// std::abs lets both scroll directions count. Cursor movement has no pressed state, so it must be
// read through GetMouseDelta.
bool MouseKey::IsPressed() {
    switch (mouseKeyType) {
    case MouseKeyType::Button: return engine::Input::GetMouseButton(buttonId);
    case MouseKeyType::MouseWheel: return std::abs(Value()) > 0.0f;
    case MouseKeyType::CursorPosition: return false;
    }
    return false;
}

// The wheel has no button events, so the start of a scroll is found by comparing two readings:
// previous 0 and current 1 gives true, while previous 1 and current 1 gives false because the
// scroll is already under way.
bool MouseKey::IsPressedThisFrame() {
    switch (mouseKeyType) {
    case MouseKeyType::Button: return engine::Input::GetMouseButtonDown(buttonId);
    case MouseKeyType::MouseWheel: return AxisOf(previousMouseWheelDelta) == 0.0f && IsPressed();
    case MouseKeyType::CursorPosition: return false;
    }
    return false;
}

bool MouseKey::IsReleasedThisFrame() {
    switch (mouseKeyType) {
    case MouseKeyType::Button: return engine::Input::GetMouseButtonUp(buttonId);
    case MouseKeyType::MouseWheel: return AxisOf(previousMouseWheelDelta) != 0.0f && !IsPressed();
    case MouseKeyType::CursorPosition: return false;
    }
    return false;
}

// A held button yields the sensitivity itself, so 0.5 gives 0.5 rather than 1.
float MouseKey::Value() {
    switch (mouseKeyType) {
    case MouseKeyType::Button: return (engine::Input::GetMouseButton(buttonId) ? 1.0f : 0.0f) * sensitivity;
    case MouseKeyType::MouseWheel: return AxisOf(currentMouseWheelDelta) * sensitivity;
    case MouseKeyType::CursorPosition: return 0.0f;
    }
    return 0.0f;
}

engine::Vector2 MouseKey::GetMouseDelta() {
    switch (mouseKeyType) {
    // One wheel axis fills both components, so a caller may read either: a reading of 2 at
    // sensitivity 0.5 returns {1, 1}.
    case MouseKeyType::MouseWheel: {
        const float v = Value();
        return {v, v};
    }
    case MouseKeyType::CursorPosition: return mouseCursorDelta * sensitivity;
    case MouseKeyType::Button: return {};
    }
    return {};
}

engine::Vector2 MouseKey::GetMouseAbsolute() { return engine::Input::mousePosition(); }

std::string MouseKey::GetName() { return NameFor(mouseKeyType, buttonId, mouseWheelAxis); }

// MouseSerializableControl::Name calls this too, so a live key and its stored binding show the
// same text.
std::string MouseKey::NameFor(MouseKeyType type, int buttonId, MouseWheelAxis axis) {
    switch (type) {
    case MouseKeyType::Button: return "Mouse Button " + std::to_string(buttonId);
    case MouseKeyType::CursorPosition: return "Mouse Cursor";
    case MouseKeyType::MouseWheel: return "Mouse Wheel Axis " + std::string(engine::EnumToName(axis));
    }
    return "Unknown Mouse Key type " + std::to_string(static_cast<int>(type));
}

} // namespace vurn
