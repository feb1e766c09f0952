#pragma once
// The interface input module's input source: commands through input mapping,
// mouse and touch from the engine's defaults.

#include <span>
#include <string_view>

#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseInput.h"
#include "ui/menus/MenuInputSeams.h"

namespace vurn {

class QZInput : public engine::BaseInput {
public:
    // Down this frame on any controller; a name that is no command is never down.
    bool GetButtonDown(std::string_view buttonName) const override;
    bool GetButtonDown(MenuCommand command) const;
    float GetAxisRaw(MenuCommand command) const;
    // The value of largest magnitude over the list, the first of equals; 0 for none.
    float GetAxisRaw(std::span<const MenuCommand> commands) const;
    engine::Vector2 GetJoystick(MenuCommand command) const;
    // The sum over the list.
    engine::Vector2 GetJoystick(std::span<const MenuCommand> commands) const;
    // Either the axis value or the stick is off zero.
    bool InputIsNonZero(std::span<const MenuCommand> commands) const;
};

namespace detail {
inline const engine::RegisterType<QZInput, engine::BaseInput> qzInputRegistration{"vurn::QZInput"};
} // namespace detail

} // namespace vurn
