// IInputService: the registry's walk over the same controllers; the services' shared callback list.
#include "input/InputService.h"

#include <algorithm>

#include "input/InputServiceBase.h"

namespace vurn {

void IInputService::GetAllGameControllers(std::vector<IPlayerGameController*>& controllers) {
    m_forRegistry.clear();
    GetAllGameControllers(m_forRegistry);
    controllers.insert(controllers.end(), m_forRegistry.begin(), m_forRegistry.end());
}

void InputServiceBase::RegisterControllerDisconnectCallback(ControllerDisconnectDelegate callback) {
    if (callback) controllerDisconnectCallback.push_back(std::move(callback));
}

void InputServiceBase::DeRegisterControllerDisconnectCallback(const ControllerDisconnectDelegate& callback) {
    // Callbacks compare by what they wrap: the same function pointer, or the same callable type.
    const auto* target = callback.target<void (*)(IGameController*)>();
    std::erase_if(controllerDisconnectCallback, [&](const ControllerDisconnectDelegate& kept) {
        if (kept.target_type() != callback.target_type()) return false;
        const auto* keptTarget = kept.target<void (*)(IGameController*)>();
        return !target || (keptTarget && *keptTarget == *target);
    });
}

} // namespace vurn
