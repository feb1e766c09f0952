// MouseInputService: the one mouse controller and its per-frame update.
#include "input/MouseInputService.h"

#include "input/MouseGameController.h"
#include "input/UserInputMapping.h"

namespace vurn {

MouseInputService::MouseInputService() = default;
// The store's built-in assets and player value belong to this run's engine and player services.
MouseInputService::~MouseInputService() {
    m_controllers.clear();
    MouseUserInputMapping::ResetInstance();
}

void MouseInputService::InitInputService() {
    MouseUserInputMapping& store = MouseUserInputMapping::Instance();
    const MouseMappingAsset* asset = nullptr;
    if (!store.userMappingAssets.empty()) asset = store.userMappingAssets.front().get();
    else if (!store.inbuiltMappingAssets.empty()) asset = store.inbuiltMappingAssets.front();
    if (!asset) return;
    std::unique_ptr<BaseGameController> made = asset->DeserializeToController();
    if (auto* mouse = dynamic_cast<MouseGameController*>(made.get())) {
        made.release();
        m_controllers.emplace_back(mouse);
    }
}

void MouseInputService::UpdateInput() {
    for (auto& controller : m_controllers) controller->UpdateController();
}

void MouseInputService::GetAllGameControllers(std::vector<IGameController*>& controllers) {
    for (auto& controller : m_controllers) controllers.push_back(controller.get());
}

} // namespace vurn
