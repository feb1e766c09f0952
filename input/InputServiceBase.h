#pragma once
// What every input service of this platform answers alike: priority 0, no
// exclusive input, no external configuration, and a disconnect callback list
// that no service raises.
#include <string>
#include <vector>

#include "input/InputService.h"

namespace vurn {

class InputServiceBase : public IInputService {
public:
    int Priority() const override { return 0; }
    bool HasExclusiveControllerInput() override { return false; }
    bool SupportsExternalConfig() override { return false; }
    vurn::ControllerConfigurationType ControllerConfigurationType() override {
        return vurn::ControllerConfigurationType::Internal;
    }
    void OpenControllerConfig() override {}
    using IInputService::GetAllGameControllers;
    // A null callback is ignored.
    void RegisterControllerDisconnectCallback(ControllerDisconnectDelegate callback) override;
    // Removes the callbacks of the same target.
    void DeRegisterControllerDisconnectCallback(const ControllerDisconnectDelegate& callback) override;
    std::size_t DisconnectCallbackCount() const { return controllerDisconnectCallback.size(); }

protected:
    std::vector<ControllerDisconnectDelegate> controllerDisconnectCallback;
};

} // namespace vurn
