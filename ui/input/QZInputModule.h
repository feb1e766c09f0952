#pragma once
// The input module every menu's event system uses: touches and the mouse as
// pointer events, input mapping's commands as navigation with a per-frame
// navigation mode, repeats after a delay and one step per turn of a MIDI
// wheel. It works only while the current menu has the focus and is in, and
// does all its work in its own per-frame update.

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerInputModule.h"
#include "input/InputCommands.h"
#include "ui/menus/MenuInputSeams.h"

namespace engine {
class GameObject;
}

namespace vurn {

class IVurnMenu;
class QZInput;

class QZInputModule : public engine::PointerInputModule, public IMenuInputModule {
public:
    enum class NavigationMode : std::int32_t {
        None = 0,
        Midi = 1,
        Joystick = 2,
        SingleAxis = 3,
        Digital = 4,
        Mouse = 5,
        Touch = 6,
    };

    ~QZInputModule() override;

    static QZInputModule* Instance();

    std::vector<input_commands::VurnCommands>& UiMenuAxes() { return m_allUiAxes; }
    input_commands::VurnCommands submitButton() const { return m_SubmitButton; }
    input_commands::VurnCommands cancelButton() const { return m_CancelButton; }
    float inputActionsPerSecond = 10.0f;
    float repeatDelay = 0.5f;
    bool forceModuleActive = false;
    bool allowActivationOnMobileDevice() const { return forceModuleActive; }

    NavigationMode NavigationModeThisFrame() const { return m_navigationModeThisFrame; }
    void SetNavigationModeThisFrame(NavigationMode mode) { m_navigationModeThisFrame = mode; }
    NavigationMode NavigationModeLastFrame() const { return m_navigationModeLastFrame; }
    void SetNavigationModeLastFrame(NavigationMode mode) { m_navigationModeLastFrame = mode; }
    engine::Vector2 LastInputFrame() const { return m_lastInputFrame; }
    void SetLastInputFrame(engine::Vector2 value) { m_lastInputFrame = value; }
    bool freshButtonDown() const { return m_freshButtonDown; }
    bool mouseActivated() const { return m_mouseActivated; }
    QZInput* qzInput() const { return m_qzInput.Get(); }

    // The game-state manager's current menu; null without one.
    IVurnMenu* CurrentMenu() const;
    // No current menu, or it has the focus and is more than 0.9 in.
    bool InputIsActive() const;
    // IMenuInputModule
    void CancelAllMouseDrags() override;
    engine::GameObject* GetCurrentFocusedSceneObject() const { return m_CurrentFocusedSceneObject.Get(); }

    void UpdateModule() override;
    bool IsModuleSupported() const override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    // The work happens in Update.
    void Process() override {}

    // This frame's move; computed once a frame.
    engine::Vector2 GetRawMoveVector();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Desktop windows without the focus get no events; Android always does.
    virtual bool ShouldIgnoreEventsOnNoFocus() const;
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    void ProcessTouchPress(engine::PointerEventData& pointerEvent, bool pressed, bool released) override;
    void ProcessMouseEvent(int id = 0);

private:
    bool EventsIgnored() const;
    void RemoveControllerHover();
    void ProcessPress(engine::PointerEventData& pointerEvent, bool pressed, bool released, bool touch);
    void Press(engine::PointerEventData& pointerEvent, engine::GameObject* currentOverGo, bool touch);
    void Release(engine::PointerEventData& pointerEvent, engine::GameObject* currentOverGo, bool touch);

    float m_PrevActionTime = 0.0f;
    engine::Vector2 m_LastMoveVector;
    int m_ConsecutiveMoveCount = 0;
    engine::Vector2 m_LastMousePosition;
    engine::Vector2 m_MousePosition;
    engine::Handle<engine::GameObject> m_CurrentFocusedSceneObject;
    // The pointer of the last press or release, by id.
    int m_InputPointerId = 0;
    bool m_HasInputPointer = false;
    engine::Handle<QZInput> m_qzInput;
    std::vector<input_commands::VurnCommands> m_allUiAxes{input_commands::VurnCommands::JoystickMenu, input_commands::VurnCommands::MidiWheelDelta};
    input_commands::VurnCommands m_controllerAxis = input_commands::VurnCommands::JoystickMenu;
    input_commands::VurnCommands m_midiAxis = input_commands::VurnCommands::MidiWheelDelta;
    input_commands::VurnCommands m_UpButton = input_commands::VurnCommands::Up;
    input_commands::VurnCommands m_DownButton = input_commands::VurnCommands::Down;
    input_commands::VurnCommands m_LeftButton = input_commands::VurnCommands::Left;
    input_commands::VurnCommands m_RightButton = input_commands::VurnCommands::Right;
    input_commands::VurnCommands m_SubmitButton = input_commands::VurnCommands::Submit;
    input_commands::VurnCommands m_CancelButton = input_commands::VurnCommands::Cancel;
    bool m_freshButtonDown = false;
    NavigationMode m_navigationModeThisFrame = NavigationMode::None;
    NavigationMode m_navigationModeLastFrame = NavigationMode::None;
    bool m_mouseActivated = false;
    engine::Vector2 m_lastInputFrame;
    float m_accumulativeMidiAxis = 0.0f;
    int m_frameLastAskedForMoveVector = -1;
};

namespace detail {
inline const engine::RegisterType<QZInputModule, engine::PointerInputModule> qzInputModuleRegistration{
    "vurn::QZInputModule"};
} // namespace detail

} // namespace vurn
