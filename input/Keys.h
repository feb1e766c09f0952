#pragma once
// The bound inputs of each device kind. Keys compare by identity.
#include <cstdint>
#include <string>

#include "engine/input/KeyCodes.h"
#include "input/GameController.h"

namespace vurn {

// A keyboard key (any engine key code).
class KeyboardKey final : public IKey {
public:
    KeyboardKey() = default;
    KeyboardKey(engine::KeyCode code, bool negate) : keyCode(code), negateValue(negate) {}

    bool IsPressed() override;
    bool IsPressedThisFrame() override;
    bool IsReleasedThisFrame() override;
    engine::Vector2 GetJoystick() override { return {}; }
    engine::Vector2 GetMouseDelta() override { return {}; }
    engine::Vector2 GetMouseAbsolute() override { return {}; }
    float Value() override;
    std::string GetName() override;
    // The same key code; not used for list removal, which goes by identity.
    bool Equals(const IKey* other) const;

    engine::KeyCode keyCode = engine::KeyCode::None;
    bool negateValue = false;
    // Refreshed every frame by the keyboard controller.
    bool preventKeyboardInput = false;
};

enum class MouseKeyType : std::int32_t { Button = 0, CursorPosition = 1, MouseWheel = 2 };
enum class MouseWheelAxis : std::int32_t { X = 0, Y = 1 };

// A mouse button, the cursor's movement or one axis of the wheel.
class MouseKey final : public IKey {
public:
    MouseKey() = default;
    MouseKey(int button, MouseKeyType type, MouseWheelAxis axis, float keySensitivity)
        : buttonId(button), mouseKeyType(type), mouseWheelAxis(axis), sensitivity(keySensitivity) {}

    bool IsPressed() override;
    bool IsPressedThisFrame() override;
    bool IsReleasedThisFrame() override;
    engine::Vector2 GetJoystick() override { return {}; }
    engine::Vector2 GetMouseDelta() override;
    engine::Vector2 GetMouseAbsolute() override;
    float Value() override;
    std::string GetName() override;
    static std::string NameFor(MouseKeyType type, int buttonId, MouseWheelAxis axis);

    int buttonId = 0;
    MouseKeyType mouseKeyType = MouseKeyType::Button;
    MouseWheelAxis mouseWheelAxis = MouseWheelAxis::X;
    float sensitivity = 1.0f;
    // Written every frame by the mouse controller.
    engine::Vector2 mouseCursorDelta;
    engine::Vector2 previousMouseWheelDelta;
    engine::Vector2 currentMouseWheelDelta;

private:
    float AxisOf(engine::Vector2 delta) const { return mouseWheelAxis == MouseWheelAxis::Y ? delta.y : delta.x; }
};

// A MIDI note or knob; its state is written by the MIDI controller's update.
class MidiKey final : public IKey {
public:
    // The channel that stands for every channel.
    static constexpr std::uint8_t kAllChannels = 16;

    bool IsPressed() override { return isPressed; }
    bool IsPressedThisFrame() override { return isPressedThisFrame; }
    bool IsReleasedThisFrame() override { return !isPressed && wasPressed; }
    engine::Vector2 GetJoystick() override { return {}; }
    engine::Vector2 GetMouseDelta() override { return {}; }
    engine::Vector2 GetMouseAbsolute() override { return {}; }
    float Value() override { return isPressed ? value * sensitivity : 0.0f; }
    std::string GetName() override;
    // "Ch1" .. "Ch16" for channels 0 to 15, "All" for the rest.
    static std::string ChannelName(std::uint8_t channel);

    bool isKnob = false;
    bool isKnobButton = false;
    bool isSigned = false;
    float sensitivity = 1.0f;
    // 0-based; 16 is every channel.
    std::uint8_t midiChannel = 0;
    // The note or control number.
    std::uint8_t noteNumber = 0;
    bool isPressed = false;
    bool wasPressed = false;
    bool isPressedThisFrame = false;
    float value = 0.0f;
};

// A turntable's button or axis.
class DJHeroKey final : public IKey {
public:
    DJHeroKey() = default;
    DJHeroKey(engine::KeyCode button, std::string axisName, float keySensitivity, bool axisDelta)
        : buttonCode(button), axis(std::move(axisName)), sensitivity(keySensitivity), useAxisDelta(axisDelta) {}

    bool IsPressed() override;
    bool IsPressedThisFrame() override;
    bool IsReleasedThisFrame() override;
    engine::Vector2 GetJoystick() override { return {}; }
    engine::Vector2 GetMouseDelta() override;
    engine::Vector2 GetMouseAbsolute() override { return {}; }
    float Value() override;
    std::string GetName() override;
    // The per-frame update of a key with an axis: the wrap-around delta and the drifting rest position.
    void Update();

    static constexpr float kRestSeconds = 0.3f;
    static constexpr float kRestBlend = 0.1f;

    engine::KeyCode buttonCode = engine::KeyCode::None;
    std::string axis;
    float sensitivity = 1.0f;
    bool useAxisDelta = false;
    float rawAxisValueLastFrame = 0.0f;
    float lastGotNewValueAtTime = 0.0f;
    float axisDelta = 0.0f;
    float newRestingZero = 0.0f;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::MouseKeyType> {
    using T = vurn::MouseKeyType;
    static constexpr EnumEntry<T> table[] = {
        {T::Button, "Button"}, {T::CursorPosition, "CursorPosition"}, {T::MouseWheel, "MouseWheel"}};
};

template <>
struct engine::EnumNames<vurn::MouseWheelAxis> {
    static constexpr EnumEntry<vurn::MouseWheelAxis> table[] = {{vurn::MouseWheelAxis::X, "X"},
                                                                {vurn::MouseWheelAxis::Y, "Y"}};
};
