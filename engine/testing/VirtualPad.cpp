// VirtualPad: a virtual joystick of the game-controller kind, attached and driven through SDL2.
#include "engine/testing/VirtualPad.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/SdlLibrary.h"

namespace engine::testing {

Result<std::unique_ptr<VirtualPad>> VirtualPad::Attach() {
    auto api = SdlLibrary::Process();
    if (!api) return Result<std::unique_ptr<VirtualPad>>::Failure(api.status);
    SDL_VirtualJoystickDesc desc;
    // Fields not set below, among them the optional callbacks, must be null or zero rather than
    // stack garbage.
    std::memset(&desc, 0, sizeof desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // One slot for each controller axis and button SDL knows, because SetAxis and SetButton pass
    // their enum values on as plain indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Vurn Virtual Pad";
    const int index = api.value->JoystickAttachVirtualEx(&desc);
    if (index < 0)
        return Result<std::unique_ptr<VirtualPad>>::Failure(ErrorCode::Failed,
                                                            std::string("no virtual pad: ") + api.value->GetError());
    std::unique_ptr<VirtualPad> pad(new VirtualPad());
    // Kept before the joystick is opened: if opening fails, destroying pad still detaches the
    // device. The failure message is built before that, so it holds the error of the open.
    pad->m_index = index;
    pad->m_joystick = api.value->JoystickOpen(index);
    if (!pad->m_joystick)
        return Result<std::unique_ptr<VirtualPad>>::Failure(ErrorCode::Failed,
                                                            std::string("the virtual pad did not open: ") +
                                                                api.value->GetError());
    return Result<std::unique_ptr<VirtualPad>>::Success(std::move(pad));
}

VirtualPad::~VirtualPad() {
    auto api = SdlLibrary::Process();
    if (!api) return;
    // Undoes Attach in reverse, closing the joystick before its device is detached. Either step is
    // skipped if Attach did not get that far.
    if (m_joystick) api.value->JoystickClose(static_cast<SDL_Joystick*>(m_joystick));
    if (m_index >= 0) api.value->JoystickDetachVirtual(m_index);
}

void VirtualPad::SetAxis(ControllerAxis axis, float value) {
    auto api = SdlLibrary::Process();
    if (!api || !m_joystick) return;
    // Values outside -1..1 are clamped first, as they would not fit 16 bits. 1 becomes 32767, -1
    // becomes -32767 and 0.5 becomes 16383, the fraction being cut off.
    const auto raw = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
    api.value->JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(m_joystick), static_cast<int>(axis), raw);
}

void VirtualPad::SetButton(ControllerButton button, bool down) {
    auto api = SdlLibrary::Process();
    if (!api || !m_joystick) return;
    api.value->JoystickSetVirtualButton(static_cast<SDL_Joystick*>(m_joystick), static_cast<int>(button),
                                        down ? SDL_PRESSED : SDL_RELEASED);
}

} // namespace engine::testing
