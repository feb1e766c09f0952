#pragma once
// The interface input module's input source: commands through input mapping,
// mouse and touch from the engine's defaults.

#include <span>
#include <string_view>

#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseInput.h"
#include "input/InputCommands.h"
#include "ui/menus/MenuInputSeams.h"

namespace vurn {

class QZInput : public engine::BaseInput {
public:
    // Down this frame on any controller; a name that is no command is never down.
    bool GetButtonDown(std::string_view buttonName) const override;
    bool GetButtonDown(input_commands::VurnCommands command) const;
    // The engine's by-name axis stays callable beside the command forms.
    using engine::BaseInput::GetAxisRaw;
    float GetAxisRaw(input_commands::VurnCommands command) const;
    // The value of largest magnitude over the list, the first of equals; 0 for none.
    float GetAxisRaw(std::span<const input_commands::VurnCommands> commands) const;
    engine::Vector2 GetJoystick(input_commands::VurnCommands command) const;
    // The sum over the list.
    engine::Vector2 GetJoystick(std::span<const input_commands::VurnCommands> commands) const;
    // Either the axis value or the stick is off zero.
    bool InputIsNonZero(std::span<const input_commands::VurnCommands> commands) const;
};

namespace detail {
inline const engine::RegisterType<QZInput, engine::BaseInput> qzInputRegistration{"vurn::QZInput"};
} // namespace detail

} // namespace vurn
