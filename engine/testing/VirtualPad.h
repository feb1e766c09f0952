#pragma once
// A game pad made in software through the desktop library's virtual
// joysticks, for tests of a play in a real window: the window's display sees
// it plugged in and reports its sticks and buttons as a real pad's.
#include <memory>

#include "engine/Status.h"
#include "engine/input/InputCodes.h"

namespace engine::testing {

class VirtualPad {
public:
    // Needs the window's display open (the library loaded and its pads started).
    static Result<std::unique_ptr<VirtualPad>> Attach();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // -1..1 (triggers 0..1); the pad's own y is down.
    void SetAxis(ControllerAxis axis, float value);
    void SetButton(ControllerButton button, bool down);

private:
    VirtualPad() = default;
    int m_index = -1;
    void* m_joystick = nullptr;
};

} // namespace engine::testing
