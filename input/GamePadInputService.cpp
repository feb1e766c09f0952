// GamePadInputService: a controller per engine pad, its keys read from the pad's state each frame.
#include "input/GamePadInputService.h"

#include <algorithm>

#include "engine/EnumNames.h"
#include "engine/input/Input.h"

namespace vurn {

namespace {

// Null means the engine no longer lists the device, which UpdatePads uses to drop controllers and
// GamePadKey::Update to clear a key.
const engine::ControllerState* PadOf(std::int64_t device) {
    for (const engine::ControllerState& pad : engine::Input::controllers())
        if (pad.device == device) return &pad;
    return nullptr;
}

float AxisOf(const engine::ControllerState& pad, engine::ControllerAxis axis) {
    return pad.axes[static_cast<std::size_t>(axis)];
}

} // namespace

// The three factories set kind plus the one field that kind reads; Update and GetName choose by
// kind and ignore the others.
std::shared_ptr<GamePadKey> GamePadKey::Button(engine::ControllerButton button) {
    auto key = std::make_shared<GamePadKey>();
    key->kind = Kind::Button;
    key->button = button;
    return key;
}

std::shared_ptr<GamePadKey> GamePadKey::Axis(engine::ControllerAxis axis) {
    auto key = std::make_shared<GamePadKey>();
    key->kind = Kind::Axis;
    key->axis = axis;
    return key;
}

std::shared_ptr<GamePadKey> GamePadKey::Stick(bool left) {
    auto key = std::make_shared<GamePadKey>();
    key->kind = Kind::Stick;
    key->leftStick = left;
    return key;
}

std::string GamePadKey::GetName() {
    switch (kind) {
    case Kind::Button: return "Pad Button " + std::to_string(static_cast<int>(button));
    case Kind::Axis: return "Pad Axis " + std::to_string(static_cast<int>(axis));
    case Kind::Stick: return leftStick ? "Pad Left Stick" : "Pad Right Stick";
    }
    return "Pad";
}

void GamePadKey::Update(const engine::ControllerState* pad) {
    // Everything is cleared before the pad is looked at, so a missing pad leaves the key idle and
    // without a release edge. Axis and stick keys never set the pressed flags; they report through
    // value and stick only.
    isPressed = isPressedThisFrame = isReleasedThisFrame = false;
    value = 0.0f;
    stick = {};
    if (!pad) return;
    switch (kind) {
    case Kind::Button: {
        const auto b = static_cast<std::size_t>(button);
        isPressed = pad->held[b];
        isPressedThisFrame = pad->pressed[b];
        isReleasedThisFrame = pad->released[b];
        value = isPressed ? 1.0f : 0.0f;
        break;
    }
    case Kind::Axis: value = AxisOf(*pad, axis); break;
    case Kind::Stick: {
        using A = engine::ControllerAxis;
        // The pad reports y down; the game's vectors have y up.
        stick = {AxisOf(*pad, leftStick ? A::LeftX : A::RightX), -AxisOf(*pad, leftStick ? A::LeftY : A::RightY)};
        // The single value of a stick is its horizontal part: raw axes of 0.3 and -0.8 give a
        // stick of (0.3, 0.8) and a value of 0.3.
        value = stick.x;
        break;
    }
    }
}

GamePadGameController::GamePadGameController(std::int64_t device, std::string name)
    : m_device(device), m_name(std::move(name)) {
    using S = ActionSets;
    using C = VurnCommands;
    // Bindings under None are consulted whatever the current action set is, so these defaults keep
    // answering after a switch of sets.
    AddMapping(S::None, C::ControllerWheelDelta, GamePadKey::Stick(true));
    AddMapping(S::None, C::ControllerWheelDelta_Alt, GamePadKey::Stick(false));
    AddMapping(S::None, C::ControllerTapWheel, GamePadKey::Button(engine::ControllerButton::A));
    AddMapping(S::None, C::TapDrumButton, GamePadKey::Button(engine::ControllerButton::X));
}

void GamePadGameController::UpdateController() {
    // One lookup serves all the keys, so they read the same pad state. A null pad is passed on
    // rather than skipped, as that is what resets the keys.
    const engine::ControllerState* pad = PadOf(m_device);
    for (const auto& key : keys) key->Update(pad);
}

GamePadInputService::GamePadInputService() = default;
GamePadInputService::~GamePadInputService() = default;

void GamePadInputService::UpdatePads() {
    // Controllers of vanished pads are destroyed here, which ends the life of pointers handed out
    // earlier by GetAllGameControllers.
    std::erase_if(m_controllers, [](const std::unique_ptr<GamePadGameController>& controller) {
        return PadOf(controller->device()) == nullptr;
    });
    for (const engine::ControllerState& pad : engine::Input::controllers()) {
        // A pad that stays connected keeps its controller, along with its bindings and action set.
        // Matching is by device, so two pads with the same name get separate controllers.
        const bool known = std::any_of(m_controllers.begin(), m_controllers.end(),
                                       [&](const auto& controller) { return controller->device() == pad.device; });
        if (!known) m_controllers.push_back(std::make_unique<GamePadGameController>(pad.device, pad.name));
    }
}

void GamePadInputService::UpdateInput() {
    // The list is brought up to date first, so a newly found pad already has its keys read in the
    // same frame.
    UpdatePads();
    for (auto& controller : m_controllers) controller->UpdateController();
}

void GamePadInputService::GetAllGameControllers(std::vector<IGameController*>& controllers) {
    // The service keeps ownership; collect the pointers again after each UpdateInput, which may
    // remove controllers.
    for (auto& controller : m_controllers) controllers.push_back(controller.get());
}

} // namespace vurn
