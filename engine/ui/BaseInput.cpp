// BaseInput: the engine's input as the interface reads it, and the named axes and buttons.
#include "engine/ui/BaseInput.h"

#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Said once per name: a misspelt name is a programming error, not a frame's.
void ReportUnknown(const char* what, std::string_view name) {
    // Shared by all callers, so the lock covers both the lookup and the insert; two threads can't
    // both report one name.
    static std::mutex lock;
    // std::less<> lets count() compare a string_view directly, without building a string for names
    // already reported.
    static std::set<std::string, std::less<>> said;
    std::lock_guard guard(lock);
    if (said.count(name)) return;
    said.emplace(name);
    Log::Error(std::string("BaseInput: no ") + what + " is named \"" + std::string(name) + "\"");
}

// Both keys held cancel out: 1 - 1 gives 0.
float Keys(KeyCode negative, KeyCode positive) {
    return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}

// Whichever of the values is furthest from zero.
float Furthest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

} // namespace

// This and the other one-line calls below forward straight to Input; being virtual, each can be
// replaced by a derived source.
std::string_view BaseInput::compositionString() const { return Input::compositionString(); }
IMECompositionMode BaseInput::imeCompositionMode() const { return Input::imeCompositionMode(); }
void BaseInput::SetImeCompositionMode(IMECompositionMode mode) { Input::SetImeCompositionMode(mode); }
Vector2 BaseInput::compositionCursorPos() const { return Input::compositionCursorPos(); }
void BaseInput::SetCompositionCursorPos(Vector2 position) { Input::SetCompositionCursorPos(position); }

bool BaseInput::mousePresent() const { return Input::mousePresent(); }
bool BaseInput::GetMouseButtonDown(int button) const { return Input::GetMouseButtonDown(button); }
bool BaseInput::GetMouseButtonUp(int button) const { return Input::GetMouseButtonUp(button); }
bool BaseInput::GetMouseButton(int button) const { return Input::GetMouseButton(button); }
Vector2 BaseInput::mousePosition() const { return Input::mousePosition(); }
Vector2 BaseInput::mouseScrollDelta() const { return Input::mouseScrollDelta(); }

bool BaseInput::touchSupported() const { return Input::touchSupported(); }

// Counts the same touches GetTouch indexes, so 0 to touchCount() - 1 are its valid indexes.
int BaseInput::touchCount() const {
    int count = 0;
    for (const Touch& t : Input::touches())
        if (!t.simulated) ++count;
    return count;
}

// The index counts down over real touches only, because && skips the decrement for simulated ones.
// With touches simulated, A, B and index 1, A lowers it to 0 and B is returned.
const Touch& BaseInput::GetTouch(int index) const {
    // Static because a reference to it is returned and must outlive the call.
    static const Touch none{};
    for (const Touch& t : Input::touches())
        if (!t.simulated && index-- == 0) return t;
    return none;
}

// Every pad can contribute, and a tie keeps the earlier value: keys at -1 beat a stick at 1. No
// dead zone is applied, so with nothing else pushed a stick resting at 0.05 is returned as 0.05.
float BaseInput::GetAxisRaw(std::string_view axisName) const {
    const bool horizontal = axisName == "Horizontal";
    if (!horizontal && axisName != "Vertical") {
        ReportUnknown("axis", axisName);
        return 0.0f;
    }
    float value = horizontal ? Keys(KeyCode::LeftArrow, KeyCode::RightArrow) : Keys(KeyCode::DownArrow, KeyCode::UpArrow);
    for (const ControllerState& pad : Input::controllers()) {
        auto held = [&](ControllerButton b) { return pad.held[static_cast<std::size_t>(b)] ? 1.0f : 0.0f; };
        const float dpad = horizontal ? held(ControllerButton::DPadRight) - held(ControllerButton::DPadLeft)
                                      : held(ControllerButton::DPadUp) - held(ControllerButton::DPadDown);
        // The pad's stick reports y down.
        const float stick = horizontal ? pad.axes[static_cast<std::size_t>(ControllerAxis::LeftX)]
                                       : -pad.axes[static_cast<std::size_t>(ControllerAxis::LeftY)];
        // With no key held, the d-pad at 0 and the stick at -0.4, the result is -0.4; a d-pad
        // press of 1 would win over that stick.
        value = Furthest(Furthest(value, dpad), stick);
    }
    return value;
}

// One pad is enough, and pads are asked before the keyboard. An unknown name is reported and
// counts as not pressed.
bool BaseInput::GetButtonDown(std::string_view buttonName) const {
    const bool submit = buttonName == "Submit";
    if (!submit && buttonName != "Cancel") {
        ReportUnknown("button", buttonName);
        return false;
    }
    const ControllerButton padButton = submit ? ControllerButton::A : ControllerButton::B;
    for (const ControllerState& pad : Input::controllers())
        if (pad.pressed[static_cast<std::size_t>(padButton)]) return true;
    if (!submit) return Input::GetKeyDown(KeyCode::Escape);
    return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
           Input::GetKeyDown(KeyCode::Space);
}

} // namespace engine
