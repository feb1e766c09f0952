#pragma once
// The turntables' input service: per turntable mapping asset, ten controllers,
// one per engine joystick slot; a controller takes part while a joystick whose
// name holds one of the asset's names sits at its slot.
#include <memory>
#include <string>
#include <vector>

#include "input/InputServiceBase.h"

namespace vurn {

class DJHeroGameController;

class DJHeroInputService final : public InputServiceBase {
public:
    static constexpr int kControllersPerType = 10;
    // The engine's key codes of joystick 1's buttons 0 to 19; each further joystick is 20 higher.
    static constexpr int kFirstJoystickButton = 350;
    static constexpr int kButtonsPerJoystick = 20;

    struct ControllerTypeWithContollers {
        std::vector<std::string> acceptableJoystickNames;
        std::vector<std::unique_ptr<DJHeroGameController>> gameControllers;
    };

    DJHeroInputService();
    ~DJHeroInputService() override;

    std::string InputServiceName() override { return "DJHeroInputService"; }
    vurn::ControllerConfigurationType ControllerConfigurationType() override {
        return vurn::ControllerConfigurationType::None;
    }
    void OpenExternalConfig() {}
    void InitInputService() override;
    void UpdateInput() override;
    void GetAllGameControllers(std::vector<IGameController*>& controllers) override;

    const std::vector<ControllerTypeWithContollers>& controllerTypes() const { return m_controllerTypes; }
    const std::vector<std::string>& joystickNames() const { return m_joystickNames; }

private:
    static bool Accepts(const ControllerTypeWithContollers& type, const std::string& joystickName);
    template <class F>
    void ForEachPresent(F&& visit);

    std::vector<ControllerTypeWithContollers> m_controllerTypes;
    std::vector<std::string> m_joystickNames;
};

} // namespace vurn
