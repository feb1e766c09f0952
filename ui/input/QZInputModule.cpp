// QZInputModule: activation, the per-frame update and navigation.
#include "ui/input/QZInputModule.h"

#include <cmath>

#include "engine/ProcessInstance.h"
#include "engine/application/Application.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"
#include "input/InputMapping.h"
#include "input/MouseGameController.h"
#include "ui/input/QZInput.h"
#include "ui/menus/VurnMenu.h"

namespace vurn {

namespace {


// Turns input mapping's commands into update, move, submit and cancel events for the selected
// object, then hands touches and the mouse to the pointer code. Update drives the frame: it
// settles whether the mouse moved, reads the move vector, sends the navigation events and
// processes pointers last, because hover depends on the navigation mode chosen before. The move
// vector is worked out once a frame and shared through m_lastInputFrame, while m_freshButtonDown
// tells the move step whether it may skip the repeat timer. Nothing is sent while events are
// ignored for lack of focus or the current menu is not taking input.
bool ModuleNearZero(float value) { return std::fabs(value) <= 0.001f; }

// A step is due when the accumulated turn reaches 1, so wheel values adding up to 20 make one
// move.
constexpr float kMidiStepPerUnit = 0.05f;
constexpr float kMoveDeadZone = 0.6f;

} // namespace

QZInputModule::~QZInputModule() { engine::ProcessInstance<IMenuInputModule>::Remove(this); }

QZInputModule* QZInputModule::Instance() { return engine::ProcessInstance<QZInputModule>::Get(); }

// The added QZInput becomes the input override and is also kept in its own handle, because the
// command and list queries exist only on the derived type.
void QZInputModule::Awake() {
    engine::ProcessInstance<QZInputModule>::Install(this);
    engine::ProcessInstance<IMenuInputModule>::InstallSelf(this);
    PointerInputModule::Awake();
    m_qzInput = gameObject()->AddComponent<QZInput>();
    SetInputOverride(m_qzInput.Get());
}

void QZInputModule::OnDestroy() {
    engine::ProcessInstance<IMenuInputModule>::Remove(this);
    PointerInputModule::OnDestroy();
}

IVurnMenu* QZInputModule::CurrentMenu() const {
    GameStateManager* manager = GameStateManager::Instance();
    return manager ? manager->CurrentMenu() : nullptr;
}

// A current menu that is not a VurnMenu has no focus to check, so its own InputIsActive decides
// alone.
bool QZInputModule::InputIsActive() const {
    IVurnMenu* menu = CurrentMenu();
    if (!menu) return true;
    auto* vurnMenu = dynamic_cast<VurnMenu*>(menu);
    return (!vurnMenu || vurnMenu->InputInFocus()) && menu->InputIsActive();
}

bool QZInputModule::ShouldIgnoreEventsOnNoFocus() const {
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::LinuxPlayer:
    case engine::RuntimePlatform::WindowsPlayer:
    case engine::RuntimePlatform::OSXPlayer: return true;
    default: return false;
    }
}

// Without an event system there is no focus to judge by, so events are not ignored.
bool QZInputModule::EventsIgnored() const {
    const engine::EventSystem* system = eventSystem();
    return system && !system->isFocused() && ShouldIgnoreEventsOnNoFocus();
}

bool QZInputModule::IsModuleSupported() const {
    const engine::BaseInput* source = input();
    return forceModuleActive || (source && (source->mousePresent() || source->touchSupported()));
}

// Decides from this frame's commands, the left mouse button, touches and the movement flag last
// set by Update. Before the QZInput exists, only forceModuleActive can answer yes.
bool QZInputModule::ShouldActivateModule() {
    if (!PointerInputModule::ShouldActivateModule()) return false;
    const QZInput* source = m_qzInput.Get();
    if (!source) return forceModuleActive;
    // All are asked: input mapping notes the controller that answers.
    const bool submit = source->GetButtonDown(m_SubmitButton);
    const bool cancel = source->GetButtonDown(m_CancelButton);
    const bool axes = source->InputIsNonZero(m_allUiAxes);
    const bool leftDown = source->GetMouseButtonDown(0);
    // A touch activates the module whatever the other answers are, and it alone sets the
    // navigation mode here.
    if (source->touchCount() > 0) {
        m_navigationModeThisFrame = NavigationMode::Touch;
        return true;
    }
    return forceModuleActive || submit || cancel || axes || m_mouseActivated || leftDown;
}

void QZInputModule::ActivateModule() {
    engine::EventSystem* system = eventSystem();
    if (EventsIgnored()) return;
    PointerInputModule::ActivateModule();
    // Both positions start equal, so the mouse shows no jump between the last and the current
    // position on activation.
    if (const engine::BaseInput* source = input()) m_MousePosition = m_LastMousePosition = source->mousePosition();
    if (!system) return;
    engine::GameObject* toSelect = system->currentSelectedGameObject();
    // An existing selection is kept; the event system's first object is only the fallback. If that
    // is null too, the selection is set to null.
    if (!toSelect) toSelect = system->firstSelectedGameObject.Get();
    system->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void QZInputModule::DeactivateModule() {
    PointerInputModule::DeactivateModule();
    ClearSelection();
}

// Keeps the last two mouse positions while events are wanted. Once they are ignored it closes the
// drag of the last pressed or released pointer instead, which Update can't do because it returns
// early in that state.
void QZInputModule::UpdateModule() {
    if (!EventsIgnored()) {
        m_LastMousePosition = m_MousePosition;
        const engine::BaseInput* source = input();
        m_MousePosition = source ? source->mousePosition() : engine::Vector2();
        return;
    }
    // A drag running when the window lost the focus ends now.
    engine::PointerEventData* last = m_HasInputPointer ? GetLastPointerEventData(m_InputPointerId) : nullptr;
    if (last && last->pointerDrag && last->dragging)
        engine::ExecuteEvents::Execute<engine::IEndDragHandler>(last->pointerDrag.Get(), *last,
                                                                engine::ExecuteEvents::endDragHandler);
    // Forgetting the pointer keeps the end-drag event from being sent again in each further frame
    // without focus.
    m_HasInputPointer = false;
}

void QZInputModule::Update() {
    if (EventsIgnored() || !InputIsActive()) return;
    m_mouseActivated = MouseGameController::MouseMovementAccumulator::MovementExceedsThreshold();
    // Without mouse movement the mode carries over from the last frame. It is only a starting
    // value: GetRawMoveVector replaces it when a button, wheel or stick is in use.
    m_navigationModeThisFrame = m_mouseActivated ? NavigationMode::Mouse : m_navigationModeLastFrame;

    const bool used = SendUpdateEventToSelectedObject();
    // Asked every frame so the press and wheel state follow every frame.
    const engine::Vector2 move = GetRawMoveVector();
    engine::EventSystem* system = eventSystem();
    if (system && !system->sendNavigationEvents) {
        const QZInput* source = m_qzInput.Get();
        // Navigation events that were switched off come back on with the first move, submit or
        // cancel, and that same input is already delivered below.
        if (move.sqrMagnitude() > 0.0f ||
            (source && (source->GetButtonDown(m_SubmitButton) || source->GetButtonDown(m_CancelButton))))
            system->sendNavigationEvents = true;
    }
    // One input acts once: an update event marked as used blocks both move and submit, and a used
    // move blocks submit and cancel for this frame.
    if (system && system->sendNavigationEvents && !used && !SendMoveEventToSelectedObject())
        SendSubmitEventToSelectedObject();

    RemoveControllerHover();
    const engine::BaseInput* source = input();
    // The mouse is processed only when no touch was. This must follow GetRawMoveVector, as
    // ProcessMouseEvent updates the hover only if the mode is still Mouse.
    if (!ProcessTouchEvents() && source && source->mousePresent()) ProcessMouseEvent(0);
    m_navigationModeLastFrame = m_navigationModeThisFrame;
}

// Ends the hover that the mouse left on a button once another controller has been used last. Only
// a button inside the current menu is affected.
void QZInputModule::RemoveControllerHover() {
    const GameControllerType last = InputMapping::LastControllerType();
    engine::GameObject* focused = m_CurrentFocusedSceneObject.Get();
    if (last == GameControllerType::Mouse || !focused) return;
    engine::Button* button = focused->GetComponentInParent<engine::Button>();
    IVurnMenu* menu = CurrentMenu();
    if (!button || !menu) return;
    const engine::Transform* menuTransform = menu->transform();
    // Climbs from the button towards the root; meeting the menu's transform proves that the button
    // belongs to it. If the loop runs out, the hover stays.
    for (const engine::Transform* t = button->transform(); t; t = t->parent()) {
        if (t != menuTransform) continue;
        engine::PointerEventData exitData(eventSystem());
        engine::ExecuteEvents::Execute<engine::IPointerExitHandler>(button->gameObject(), exitData,
                                                                    engine::ExecuteEvents::pointerExitHandler);
        // With the object cleared the exit event goes out once, until the mouse sets a new focused
        // object.
        m_CurrentFocusedSceneObject = nullptr;
        return;
    }
}

bool QZInputModule::SendUpdateEventToSelectedObject() {
    engine::EventSystem* system = eventSystem();
    engine::GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    engine::BaseEventData& data = GetBaseEventData();
    engine::ExecuteEvents::Execute<engine::IUpdateSelectedHandler>(selected, data,
                                                                   engine::ExecuteEvents::updateSelectedHandler);
    return data.used();
}

// Builds the move from the strongest source in use: buttons first, then the wheel, then the stick,
// then a single axis value. It also sets the navigation mode and whether the move counts as fresh.
engine::Vector2 QZInputModule::GetRawMoveVector() {
    const int frame = engine::Time::frameCount();
    // A second call in a frame must not run the rest: it would add the wheel's turn twice and
    // clear the fresh flag before the move step reads it.
    if (frame == m_frameLastAskedForMoveVector) return m_lastInputFrame;
    m_frameLastAskedForMoveVector = frame;
    const auto* menu = dynamic_cast<const VurnMenu*>(CurrentMenu());
    // The menu's axis matters only for sources with one value, the wheel and the single axis.
    // Vertical is the default without a VurnMenu.
    const NavigationAxis axis = menu ? menu->navigationAxis : NavigationAxis::Vertical;

    engine::Vector2 v;
    bool changed = false;
    // Compares with the previous frame's vector, so m_lastInputFrame may be overwritten only at
    // the end of the method.
    const auto differs = [this](engine::Vector2 a) { return (a - m_lastInputFrame).sqrMagnitude() >= 1e-10f; };
    // Left wins when left and right are both held, and up wins over down below. The two axes are
    // independent, so left with up gives (-1, 1).
    if (InputMapping::GetKey(m_LeftButton)) v.x = -1.0f;
    else if (InputMapping::GetKey(m_RightButton)) v.x = 1.0f;
    if (v.x != 0.0f) {
        m_navigationModeThisFrame = NavigationMode::Digital;
        changed = differs(v);
    }
    if (InputMapping::GetKey(m_UpButton)) v.y = 1.0f;
    else if (InputMapping::GetKey(m_DownButton)) v.y = -1.0f;
    if (v.y != 0.0f) {
        m_navigationModeThisFrame = NavigationMode::Digital;
        // The test is repeated with both components set, replacing the answer that was based on x
        // alone.
        changed = differs(v);
    }

    if (ModuleNearZero(v.sqrMagnitude())) {
        const QZInput* source = m_qzInput.Get();
        const float midi = source ? source->GetAxisRaw(m_midiAxis) : 0.0f;
        if (ModuleNearZero(midi)) {
            v = source ? source->GetJoystick(m_controllerAxis) : engine::Vector2();
            if (!ModuleNearZero(v.magnitude())) {
                m_navigationModeThisFrame = NavigationMode::Joystick;
            } else if (const float s = source ? source->GetAxisRaw(m_controllerAxis) : 0.0f; !ModuleNearZero(s)) {
                (axis == NavigationAxis::Horizontal ? v.x : v.y) = s;
                m_navigationModeThisFrame = NavigationMode::SingleAxis;
            }
            m_freshButtonDown = false;
        } else {
            // A wheel turned back starts afresh instead of working off the old surplus.
            if (midi * m_accumulativeMidiAxis < 0.0f) m_accumulativeMidiAxis = 0.0f;
            // The remainder is kept between frames, even those without a turn. With a wheel value
            // of 8 a frame the sum goes 0.4, 0.8, 1.2; the third frame makes a step and leaves
            // 0.2.
            m_accumulativeMidiAxis += midi * kMidiStepPerUnit;
            if (std::fabs(m_accumulativeMidiAxis) >= 1.0f && !m_freshButtonDown) {
                m_navigationModeThisFrame = NavigationMode::Midi;
                const float g = m_accumulativeMidiAxis < 0.0f ? -1.0f : 1.0f;
                // The same turn runs opposite ways on the two axes: a positive one moves left in a
                // horizontal menu and up in a vertical one.
                if (axis == NavigationAxis::Horizontal) v.x = -g;
                else v.y = g;
                m_accumulativeMidiAxis -= g;
                m_freshButtonDown = true;
            } else {
                // A surplus of 1 or more waits out this frame, so quick turns give a step every
                // other frame with an empty move between.
                m_freshButtonDown = false;
            }
        }
    } else {
        // Fresh in the first frame of a new vector, never two frames in a row.
        m_freshButtonDown = changed ? !m_freshButtonDown : false;
    }
    m_lastInputFrame = v;
    return v;
}

// Sends a move when it is fresh or the repeat timer has run out, and returns whether a handler
// used it.
bool QZInputModule::SendMoveEventToSelectedObject() {
    const float t = engine::Time::unscaledTime();
    const engine::Vector2 v = GetRawMoveVector();
    if (engine::Mathf::Approximately(v.x, 0.0f) && engine::Mathf::Approximately(v.y, 0.0f)) {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    const bool same = engine::Vector2::Dot(v, m_LastMoveVector) > 0.0f;
    if (!m_freshButtonDown) {
        // With the defaults, holding a direction from a move at 2.0 s repeats after 2.5 s and from
        // then on about every 0.1 s. A move that does not point the same way waits only the short
        // interval.
        const float wait = same && m_ConsecutiveMoveCount == 1 ? repeatDelay : 1.0f / inputActionsPerSecond;
        if (!(t > m_PrevActionTime + wait)) return false;
    }
    engine::AxisEventData& axis = GetAxisEventData(v.x, v.y, kMoveDeadZone);
    // A vector inside the dead zone selects no direction. Resetting the count makes the next move
    // a first one again, with the long delay after it.
    if (axis.moveDir == engine::MoveDirection::None) {
        m_ConsecutiveMoveCount = 0;
        return axis.used();
    }
    engine::EventSystem* system = eventSystem();
    engine::ExecuteEvents::Execute<engine::IMoveHandler>(system ? system->currentSelectedGameObject() : nullptr, axis,
                                                         engine::ExecuteEvents::moveHandler);
    m_ConsecutiveMoveCount = same ? m_ConsecutiveMoveCount + 1 : 1;
    m_PrevActionTime = t;
    m_LastMoveVector = v;
    return axis.used();
}

// Submit and cancel are not sent while a track is being played or edited. Otherwise both can go
// out in one frame, and they share one event data object, so either being used makes the result
// true.
bool QZInputModule::SendSubmitEventToSelectedObject() {
    if (GameStates::IsActive(GameStates::PlayingTrack.Get()) || GameStates::IsActive(GameStates::EditingTrack.Get()))
        return false;
    engine::EventSystem* system = eventSystem();
    engine::GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    const QZInput* source = m_qzInput.Get();
    if (!selected || !source) return false;
    engine::BaseEventData& data = GetBaseEventData();
    if (source->GetButtonDown(m_SubmitButton))
        engine::ExecuteEvents::Execute<engine::ISubmitHandler>(selected, data, engine::ExecuteEvents::submitHandler);
    if (source->GetButtonDown(m_CancelButton))
        engine::ExecuteEvents::Execute<engine::ICancelHandler>(selected, data, engine::ExecuteEvents::cancelHandler);
    return data.used();
}

} // namespace vurn
