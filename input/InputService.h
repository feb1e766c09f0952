#pragma once
// An input service: owns the controllers of one kind of device, finds and
// updates them, and hands them to InputMapping.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/EnumNames.h"
#include "input/GameController.h"
#include "playerdata/Services.h"

namespace vurn {

enum class ControllerConfigurationType : std::int32_t { None = 0, Internal = 1, External = 2 };

using ControllerDisconnectDelegate = std::function<void(IGameController*)>;

class IInputService : public IPlayerInputService {
public:
    virtual bool HasExclusiveControllerInput() = 0;
    virtual bool SupportsExternalConfig() = 0;
    std::string InputServiceName() override = 0;
    void InitInputService() override = 0;
    virtual vurn::ControllerConfigurationType ControllerConfigurationType() = 0;
    virtual void OpenControllerConfig() = 0;
    void UpdateInput() override = 0;
    // Appends this service's controllers.
    virtual void GetAllGameControllers(std::vector<IGameController*>& controllers) = 0;
    virtual void RegisterControllerDisconnectCallback(ControllerDisconnectDelegate callback) = 0;
    virtual void DeRegisterControllerDisconnectCallback(const ControllerDisconnectDelegate& callback) = 0;

    // The player services' walk sees the same controllers.
    void GetAllGameControllers(std::vector<IPlayerGameController*>& controllers) final;

private:
    std::vector<IGameController*> m_forRegistry;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::ControllerConfigurationType> {
    using T = vurn::ControllerConfigurationType;
    static constexpr EnumEntry<T> table[] = {{T::None, "None"}, {T::Internal, "Internal"}, {T::External, "External"}};
};
