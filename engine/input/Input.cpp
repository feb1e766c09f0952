// Input: this frame's touches, keys, controllers and mouse from the open display.
#include "engine/input/Input.h"

#include "engine/display/Display.h"

namespace engine {
namespace {

const InputState* Current() {
    Display* display = Display::Current();
    return display ? &display->input() : nullptr;
}

} // namespace

std::span<const Touch> Input::touches() {
    const InputState* s = Current();
    return s ? std::span<const Touch>(s->touches()) : std::span<const Touch>();
}

bool Input::simulateTouchesFromMouse() {
    const InputState* s = Current();
    return s && s->simulateTouchesFromMouse();
}

void Input::SetSimulateTouchesFromMouse(bool on) {
    if (Display* display = Display::Current()) display->input().SetSimulateTouchesFromMouse(on);
}

bool Input::GetKey(KeyCode key) { const InputState* s = Current(); return s && s->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { const InputState* s = Current(); return s && s->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { const InputState* s = Current(); return s && s->GetKeyUp(key); }
bool Input::backKeyDown() { const InputState* s = Current(); return s && s->backKeyDown(); }

std::span<const ControllerState> Input::controllers() {
    const InputState* s = Current();
    return s ? std::span<const ControllerState>(s->controllers()) : std::span<const ControllerState>();
}

Vector2 Input::mousePosition() {
    const InputState* s = Current();
    return s ? s->mousePosition() : Vector2();
}

bool Input::GetMouseButton(int button) { const InputState* s = Current(); return s && s->GetMouseButton(button); }

std::string_view Input::inputString() {
    const InputState* s = Current();
    return s ? std::string_view(s->inputString()) : std::string_view();
}

} // namespace engine
