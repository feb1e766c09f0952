#pragma once
// The mouse's input service: one mouse controller, from the player's first
// stored mouse mapping, else the first built-in one; none without either.
#include <memory>
#include <string>
#include <vector>

#include "input/InputServiceBase.h"

namespace vurn {

class MouseGameController;

class MouseInputService final : public InputServiceBase {
public:
    MouseInputService();
    ~MouseInputService() override;

    std::string InputServiceName() override { return "MouseInputService"; }
    void InitInputService() override;
    void UpdateInput() override;
    void GetAllGameControllers(std::vector<IGameController*>& controllers) override;

    const std::vector<std::unique_ptr<MouseGameController>>& mouseGameControllers() const { return m_controllers; }

private:
    std::vector<std::unique_ptr<MouseGameController>> m_controllers;
};

} // namespace vurn
