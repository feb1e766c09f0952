#pragma once
// The module for touch screens, the mouse, keys and pads: touches first (in
// index order), the mouse when no finger is down, then navigation (update
// selected, move, submit, cancel) for the selected object.
#include <optional>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/ui/PointerInputModule.h"

namespace engine {

class StandaloneInputModule : public PointerInputModule {
public:
    // Presses of the same object within this many seconds (unscaled) count up.
    static constexpr float kDoubleClickTime = 0.3f;
    static constexpr float kMoveDeadZone = 0.6f;

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    // Repeated moves per second while a direction is held, after the first repeat.
    float inputActionsPerSecond = 10.0f;
    // Seconds a direction is held before its move repeats.
    float repeatDelay = 0.5f;
    // Active even without any input.
    bool forceModuleActive = false;

    void UpdateModule() override;
    bool IsModuleSupported() const override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

protected:
    // A desktop window without the focus gets no interface events; a phone's always does.
    virtual bool ShouldIgnoreEventsOnNoFocus() const;
    void ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released) override;
    void ProcessMouseEvent(int id = 0);
    void ProcessMousePress(MouseButtonEventData& data);
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();

private:
    // Down (to the first handler up, else the click handler), click counting,
    // and the potential drag.
    void Press(PointerEventData& pointerEvent, GameObject* currentOverGo, bool enterFirst);
    // Up, then click or drop, then the end of the drag.
    void Release(PointerEventData& pointerEvent, GameObject* currentOverGo);
    void ReleaseMouse(PointerEventData& pointerEvent, GameObject* currentOverGo);
    Vector2 GetRawMoveVector();

    float m_prevActionTime = 0.0f;
    Vector2 m_lastMoveVector;
    int m_consecutiveMoveCount = 0;
    Vector2 m_lastMousePosition;
    Vector2 m_mousePosition;
    // The pointer that pressed last, for a drag the lost focus ends.
    std::optional<int> m_inputPointerId;
};

namespace detail {
inline const RegisterType<StandaloneInputModule, PointerInputModule> standaloneInputModuleRegistration{
    "engine::StandaloneInputModule"};
} // namespace detail

} // namespace engine
