#pragma once
// The inert pair the game-state manager switches on while command input is
// disabled, so the interface receives nothing.
#include "engine/input/Touch.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/EventSystem.h"

namespace vurn {

// An input source that reports nothing.
class DisabledInput : public engine::BaseInput {
public:
    std::string_view compositionString() const override { return {}; }
    engine::IMECompositionMode imeCompositionMode() const override { return engine::IMECompositionMode::Off; }
    void SetImeCompositionMode(engine::IMECompositionMode) override {}
    engine::Vector2 compositionCursorPos() const override { return {}; }
    void SetCompositionCursorPos(engine::Vector2) override {}
    bool mousePresent() const override { return false; }
    bool GetMouseButtonDown(int) const override { return false; }
    bool GetMouseButtonUp(int) const override { return false; }
    bool GetMouseButton(int) const override { return false; }
    engine::Vector2 mousePosition() const override { return {}; }
    engine::Vector2 mouseScrollDelta() const override { return {}; }
    bool touchSupported() const override { return false; }
    int touchCount() const override { return 0; }
    const engine::Touch& GetTouch(int) const override {
        static const engine::Touch none;
        return none;
    }
    float GetAxisRaw(std::string_view) const override { return 0.0f; }
    bool GetButtonDown(std::string_view) const override { return false; }
};

// An input module that processes nothing, reading the inert source of its object.
class DisabledInputModule : public engine::BaseInputModule {
public:
    void Awake() override;
    void Process() override {}
};

namespace detail {
inline const engine::RegisterType<DisabledInput, engine::BaseInput> disabledInputRegistration{"vurn::DisabledInput"};
inline const engine::RegisterType<DisabledInputModule, engine::BaseInputModule> disabledInputModuleRegistration{
    "vurn::DisabledInputModule"};
} // namespace detail

} // namespace vurn
