// Input: this frame's touches, keys, controllers and mouse from the open display.
#include "engine/input/Input.h"

#include "engine/application/Application.h"
#include "engine/display/Display.h"

namespace engine {
namespace {

// Forwards static input queries to the InputState of the current display, looked up anew on each
// call. Without a display, queries answer with false, zero, empty or Auto, and setters do nothing;
// touchSupported on Android is the exception and stays true. Getters go through the read-only
// pointer from here, while setters fetch the display themselves because they need to change its
// state.
const InputState* CurrentInput() {
    Display* display = Display::Current();
    return display ? &display->input() : nullptr;
}

} // namespace

// The span points into the InputState's own list, which the next BeginFrame rebuilds. Copy a touch
// to keep it past this frame.
std::span<const Touch> Input::touches() {
    const InputState* s = CurrentInput();
    return s ? std::span<const Touch>(s->touches()) : std::span<const Touch>();
}

bool Input::simulateTouchesFromMouse() {
    const InputState* s = CurrentInput();
    return s && s->simulateTouchesFromMouse();
}

// With no display the value is dropped, not remembered for one opened later.
void Input::SetSimulateTouchesFromMouse(bool on) {
    if (Display* display = Display::Current()) display->input().SetSimulateTouchesFromMouse(on);
}

bool Input::GetKey(KeyCode key) { const InputState* s = CurrentInput(); return s && s->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { const InputState* s = CurrentInput(); return s && s->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { const InputState* s = CurrentInput(); return s && s->GetKeyUp(key); }
// Clears the caller's vector first, so old names go even when there are no controllers. Index 0 is
// joystick 1, and equal names are kept so that indices still match the slots.
void Input::GetJoystickNames(std::vector<std::string>& names) {
    names.clear();
    for (const ControllerState& c : controllers()) names.push_back(c.name);
}

float Input::GetAxisRaw(std::string_view axisName) {
    const InputState* s = CurrentInput();
    return s ? s->GetAxisRaw(axisName) : 0.0f;
}
bool Input::backKeyDown() { const InputState* s = CurrentInput(); return s && s->backKeyDown(); }

std::span<const ControllerState> Input::controllers() {
    const InputState* s = CurrentInput();
    return s ? std::span<const ControllerState>(s->controllers()) : std::span<const ControllerState>();
}

Vector2 Input::mousePosition() {
    const InputState* s = CurrentInput();
    return s ? s->mousePosition() : Vector2();
}

bool Input::GetMouseButton(int button) { const InputState* s = CurrentInput(); return s && s->GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { const InputState* s = CurrentInput(); return s && s->GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { const InputState* s = CurrentInput(); return s && s->GetMouseButtonUp(button); }

Vector2 Input::mouseScrollDelta() {
    const InputState* s = CurrentInput();
    return s ? s->mouseScrollDelta() : Vector2();
}

// This tests the platform and whether a display is open; it does not look for an actual mouse
// device.
bool Input::mousePresent() { return CurrentInput() && Application::platform() != RuntimePlatform::Android; }

bool Input::touchSupported() {
    // Answered before the display lookup, so it holds on Android even while headless.
    if (Application::platform() == RuntimePlatform::Android) return true;
    const InputState* s = CurrentInput();
    return s && s->touchSeen();
}

// The view refers to a string that BeginFrame clears, so use or copy it within the frame.
std::string_view Input::inputString() {
    const InputState* s = CurrentInput();
    return s ? std::string_view(s->inputString()) : std::string_view();
}

// This view also ends with a later text event or Clear, although the text itself can last over
// several frames.
std::string_view Input::compositionString() {
    const InputState* s = CurrentInput();
    return s ? std::string_view(s->compositionString()) : std::string_view();
}

IMECompositionMode Input::imeCompositionMode() {
    const InputState* s = CurrentInput();
    return s ? s->imeCompositionMode() : IMECompositionMode::Auto;
}

void Input::SetImeCompositionMode(IMECompositionMode mode) {
    if (Display* display = Display::Current()) display->input().SetImeCompositionMode(mode);
}

Vector2 Input::compositionCursorPos() {
    const InputState* s = CurrentInput();
    return s ? s->compositionCursorPos() : Vector2();
}

void Input::SetCompositionCursorPos(Vector2 position) {
    if (Display* display = Display::Current()) display->input().SetCompositionCursorPos(position);
}

} // namespace engine
