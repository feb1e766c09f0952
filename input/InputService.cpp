// IInputService: the registry's walk over the same controllers.
#include "input/InputService.h"

namespace vurn {

void IInputService::GetAllGameControllers(std::vector<IPlayerGameController*>& controllers) {
    m_forRegistry.clear();
    GetAllGameControllers(m_forRegistry);
    controllers.insert(controllers.end(), m_forRegistry.begin(), m_forRegistry.end());
}

} // namespace vurn
