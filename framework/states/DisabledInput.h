#pragma once
// The inert pair the game-state manager switches on while command input is
// disabled, so the interface receives nothing.

#include "engine/ui/EventSystem.h"

namespace vurn {

// An input source that reports nothing.
class DisabledInput : public engine::BaseInput {};
// An input module that processes nothing.
class DisabledInputModule : public engine::BaseInputModule {};

namespace detail {
inline const engine::RegisterType<DisabledInput, engine::BaseInput> disabledInputRegistration{"vurn::DisabledInput"};
inline const engine::RegisterType<DisabledInputModule, engine::BaseInputModule> disabledInputModuleRegistration{
    "vurn::DisabledInputModule"};
} // namespace detail

} // namespace vurn
