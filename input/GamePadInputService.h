#pragma once
// Game pads: one controller of type Controller (player 0) per pad the engine
// reports, its bindings fixed in code to what the wheel's controller methods
// read: the left stick turns the wheel, the right stick is the second dial,
// A taps the wheel and X the drum. Pads have no stored or rebindable mapping.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputCodes.h"
#include "input/BaseGameController.h"
#include "input/InputServiceBase.h"

namespace engine {
struct ControllerState;
}

namespace vurn {

// One input of a pad: a button (held, down, up; 1 while held), an axis (its
// value) or a stick (its vector, y up; its value is its x).
class GamePadKey final : public IKey {
public:
    enum class Kind { Button, Axis, Stick };

    static std::shared_ptr<GamePadKey> Button(engine::ControllerButton button);
    static std::shared_ptr<GamePadKey> Axis(engine::ControllerAxis axis);
    // The left stick, or the right one.
    static std::shared_ptr<GamePadKey> Stick(bool left);

    bool IsPressed() override { return isPressed; }
    bool IsPressedThisFrame() override { return isPressedThisFrame; }
    bool IsReleasedThisFrame() override { return isReleasedThisFrame; }
    engine::Vector2 GetJoystick() override { return stick; }
    engine::Vector2 GetMouseDelta() override { return {}; }
    engine::Vector2 GetMouseAbsolute() override { return {}; }
    float Value() override { return value; }
    std::string GetName() override;
    // This frame's reading of the pad; null (the pad is gone) reads as at rest.
    void Update(const engine::ControllerState* pad);

    Kind kind = Kind::Button;
    engine::ControllerButton button = engine::ControllerButton::A;
    engine::ControllerAxis axis = engine::ControllerAxis::LeftX;
    bool leftStick = true;
    bool isPressed = false;
    bool isPressedThisFrame = false;
    bool isReleasedThisFrame = false;
    float value = 0.0f;
    engine::Vector2 stick;
};

class GamePadGameController final : public BaseGameControllerWithKey<GamePadKey> {
public:
    GamePadGameController(std::int64_t device, std::string name);

    std::string GetTranslationKeyOrName() override { return m_name; }
    GameControllerType GetControllerType() override { return GameControllerType::Controller; }
    bool IsPluggedIn() override { return true; }
    void SaveMapping() override {}
    void ResetMappingsToDefaults() override {}
    void ModifyMapping(ActionSets, VurnCommands, IKey*) override {}
    // Reads its pad from this frame's engine input.
    void UpdateController() override;
    void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>&) override {}

    std::int64_t device() const { return m_device; }

private:
    std::int64_t m_device;
    std::string m_name;
};

class GamePadInputService final : public InputServiceBase {
public:
    GamePadInputService();
    ~GamePadInputService() override;

    std::string InputServiceName() override { return "GamePadInputService"; }
    vurn::ControllerConfigurationType ControllerConfigurationType() override {
        return vurn::ControllerConfigurationType::None;
    }
    void InitInputService() override { UpdatePads(); }
    // Follows pads plugged in and out, then reads each.
    void UpdateInput() override;
    void GetAllGameControllers(std::vector<IGameController*>& controllers) override;

    const std::vector<std::unique_ptr<GamePadGameController>>& padControllers() const { return m_controllers; }

private:
    void UpdatePads();
    std::vector<std::unique_ptr<GamePadGameController>> m_controllers;
};

} // namespace vurn
