// QZInput: command queries through input mapping.
#include "ui/input/QZInput.h"

#include <cmath>

#include "engine/ProcessInstance.h"
#include "ui/input/InterfaceInputSeams.h"

namespace vurn {

namespace {

IInterfaceInputMapping& Mapping() { return engine::ProcessInstance<IInterfaceInputMapping>::GetOrBase(); }

bool NearZero(float value) { return std::fabs(value) <= 0.001f; }

} // namespace

bool QZInput::GetButtonDown(std::string_view buttonName) const {
    if (buttonName == "Submit") return GetButtonDown(MenuCommand::Submit);
    if (buttonName == "Cancel") return GetButtonDown(MenuCommand::Cancel);
    return false;
}

bool QZInput::GetButtonDown(MenuCommand command) const {
    IMenuInputMapping* mapping = engine::ProcessInstance<IMenuInputMapping>::Get();
    return mapping && mapping->GetKeyDown(command, GameControllerType::Null);
}

float QZInput::GetAxisRaw(MenuCommand command) const { return Mapping().GetKeyValue(command); }

float QZInput::GetAxisRaw(std::span<const MenuCommand> commands) const {
    float kept = 0.0f;
    for (MenuCommand command : commands) {
        const float value = GetAxisRaw(command);
        if (std::fabs(value) > std::fabs(kept)) kept = value;
    }
    return kept;
}

engine::Vector2 QZInput::GetJoystick(MenuCommand command) const { return Mapping().GetJoystick(command); }

engine::Vector2 QZInput::GetJoystick(std::span<const MenuCommand> commands) const {
    engine::Vector2 sum;
    for (MenuCommand command : commands) sum += GetJoystick(command);
    return sum;
}

bool QZInput::InputIsNonZero(std::span<const MenuCommand> commands) const {
    // A wheel reports a value and no stick, a stick the reverse: either counts.
    return !NearZero(GetAxisRaw(commands)) || !NearZero(GetJoystick(commands).sqrMagnitude());
}

} // namespace vurn
