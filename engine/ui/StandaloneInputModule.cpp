// StandaloneInputModule: touches, the mouse and navigation turned into interface events.
#include "engine/ui/StandaloneInputModule.h"

#include "engine/application/Application.h"
#include "engine/input/Touch.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

using InputButton = PointerEventData::InputButton;

// On Android input goes on being handled without the focus; on other platforms UpdateModule and
// Process stop.
bool StandaloneInputModule::ShouldIgnoreEventsOnNoFocus() const {
    return Application::platform() != RuntimePlatform::Android;
}

void StandaloneInputModule::UpdateModule() {
    const EventSystem* system = eventSystem();
    if (system && !system->isFocused() && ShouldIgnoreEventsOnNoFocus()) {
        // A drag running when the window lost the focus ends now, not at some later release.
        PointerEventData* last = m_inputPointerId ? GetLastPointerEventData(*m_inputPointerId) : nullptr;
        if (last && last->pointerDrag && last->dragging)
            ReleaseMouse(*last, last->pointerCurrentRaycast.gameObject.Get());
        // Forgets the pointer, so the following unfocused updates do not look it up and release it
        // again.
        m_inputPointerId.reset();
        return;
    }
    const BaseInput* source = input();
    // The previous position is kept first; ShouldActivateModule compares the two to notice that
    // the mouse moved.
    m_lastMousePosition = m_mousePosition;
    m_mousePosition = source ? source->mousePosition() : Vector2();
}

bool StandaloneInputModule::IsModuleSupported() const {
    const BaseInput* source = input();
    return forceModuleActive || (source && (source->mousePresent() || source->touchSupported()));
}

bool StandaloneInputModule::ShouldActivateModule() {
    if (!BaseInputModule::ShouldActivateModule()) return false;
    const BaseInput* source = input();
    // Without an input source only the forced flag can activate the module, and with the flag set
    // nothing else is asked.
    if (forceModuleActive || !source) return forceModuleActive;
    return source->GetButtonDown(submitButton) || source->GetButtonDown(cancelButton) ||
           !Mathf::Approximately(source->GetAxisRaw(horizontalAxis), 0.0f) ||
           !Mathf::Approximately(source->GetAxisRaw(verticalAxis), 0.0f) ||
           (m_mousePosition - m_lastMousePosition).sqrMagnitude() > 0.0f || source->GetMouseButtonDown(0) ||
           source->touchCount() > 0;
}

void StandaloneInputModule::ActivateModule() {
    BaseInputModule::ActivateModule();
    EventSystem* system = eventSystem();
    if (!system) return;
    // Both positions are set to the same point, so the move from wherever the mouse was before
    // does not count as movement.
    if (const BaseInput* source = input()) m_mousePosition = m_lastMousePosition = source->mousePosition();
    // A selection that already exists is kept; the event system's first object is used only when
    // there is none.
    GameObject* toSelect = system->currentSelectedGameObject();
    if (!toSelect) toSelect = system->firstSelectedGameObject.Get();
    system->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() {
    BaseInputModule::DeactivateModule();
    ClearSelection();
}

void StandaloneInputModule::Process() {
    EventSystem* system = eventSystem();
    const BaseInput* source = input();
    if (!system || !source) return;
    if (!system->isFocused() && ShouldIgnoreEventsOnNoFocus()) return;
    // The selected object is served first. If it uses the event, neither a move nor a submit is
    // sent this time, while touches and the mouse are handled regardless.
    bool usedEvent = SendUpdateEventToSelectedObject();
    // Touches take precedence: the mouse is read only when no touch was handled.
    if (!ProcessTouchEvents() && source->mousePresent()) ProcessMouseEvent();
    if (!system->sendNavigationEvents) return;
    // A move that was used also holds back submit and cancel.
    if (!usedEvent) usedEvent = SendMoveEventToSelectedObject();
    if (!usedEvent) SendSubmitEventToSelectedObject();
}

void StandaloneInputModule::ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released) {
    GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.Get();
    // A touch that begins and ends in the same update gets both halves, the press first.
    if (pressed) Press(pointerEvent, currentOverGo, true);
    if (!released) return;
    Release(pointerEvent, currentOverGo);
    // A lifted finger is over nothing.
    HandlePointerExitAndEnter(pointerEvent, nullptr);
}

void StandaloneInputModule::Press(PointerEventData& pointerEvent, GameObject* currentOverGo, bool enterFirst) {
    pointerEvent.eligibleForClick = true;
    pointerEvent.delta = Vector2();
    pointerEvent.dragging = false;
    // Set back to the default for every press, before the drag handler has its chance to turn it
    // off.
    pointerEvent.useDragThreshold = true;
    pointerEvent.pressPosition = pointerEvent.position;
    pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;
    // Comes before the down event, so that a control such as Selectable can take the selection in
    // its handler without losing it again here.
    DeselectIfSelectionChanged(currentOverGo, pointerEvent);
    // A touch does not hover beforehand, so the object is entered as part of the press. The mouse
    // passes false and leaves entering to ProcessMove.
    if (enterFirst && pointerEvent.pointerEnter.Get() != currentOverGo) HandlePointerExitAndEnter(pointerEvent, currentOverGo);

    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo, pointerEvent, ExecuteEvents::pointerDownHandler);
    GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // An object that handles clicks but not presses still counts as the pressed one, so it takes
    // part in the click count.
    if (!newPressed) newPressed = newClick;

    const float time = Time::unscaledTime();
    // Presses on the same object, each less than kDoubleClickTime after the one before, count 1,
    // 2, 3; a slower press or another object starts again at 1. The old clickTime is read here, so
    // it may only be overwritten afterwards.
    if (newPressed && newPressed == pointerEvent.lastPress())
        pointerEvent.clickCount = time - pointerEvent.clickTime < kDoubleClickTime ? pointerEvent.clickCount + 1 : 1;
    else
        pointerEvent.clickCount = 1;
    pointerEvent.SetPointerPress(newPressed);
    pointerEvent.rawPointerPress = currentOverGo;
    pointerEvent.pointerClick = newClick;
    pointerEvent.clickTime = time;

    pointerEvent.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
    // Lets the object that would be dragged prepare before any movement, as Slider does to turn
    // off the threshold.
    if (GameObject* drag = pointerEvent.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, pointerEvent, ExecuteEvents::initializePotentialDrag);
    // Remembered so that UpdateModule can find this pointer and end its drag when the focus is
    // lost.
    m_inputPointerId = pointerEvent.pointerId;
}

void StandaloneInputModule::Release(PointerEventData& pointerEvent, GameObject* currentOverGo) {
    // Goes to the object that took the press, not to the one now under the pointer.
    ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent.pointerPress(), pointerEvent, ExecuteEvents::pointerUpHandler);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    const bool dragged = pointerEvent.pointerDrag && pointerEvent.dragging;
    // A click needs the same handler under the pointer at press and release: pressing on one
    // button and releasing on another clicks neither. A drop is sent only when there was no click.
    if (pointerEvent.eligibleForClick && clickHandler && pointerEvent.pointerClick.Get() == clickHandler)
        ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, pointerEvent, ExecuteEvents::pointerClickHandler);
    else if (dragged)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, pointerEvent, ExecuteEvents::dropHandler);

    pointerEvent.eligibleForClick = false;
    pointerEvent.SetPointerPress(nullptr);
    pointerEvent.rawPointerPress = nullptr;
    pointerEvent.pointerClick = nullptr;
    // The end of the drag follows the drop. The event still carries dragging and pointerDrag at
    // this point, which is why those two are cleared after it and not with the press fields above.
    if (dragged)
        ExecuteEvents::Execute<IEndDragHandler>(pointerEvent.pointerDrag.Get(), pointerEvent, ExecuteEvents::endDragHandler);
    pointerEvent.dragging = false;
    pointerEvent.pointerDrag = nullptr;
    m_inputPointerId = pointerEvent.pointerId;
}

void StandaloneInputModule::ReleaseMouse(PointerEventData& pointerEvent, GameObject* currentOverGo) {
    Release(pointerEvent, currentOverGo);
    // What the drag crossed was never entered; the pointer enters what it is over now.
    if (currentOverGo != pointerEvent.pointerEnter.Get()) {
        HandlePointerExitAndEnter(pointerEvent, nullptr);
        HandlePointerExitAndEnter(pointerEvent, currentOverGo);
    }
}

void StandaloneInputModule::ProcessMouseEvent(int id) {
    MouseState& mouse = GetMousePointerEventData(id);
    // The left button's event data also stands for the pointer itself: movement and scrolling are
    // taken from it, so they are handled once and not for each button.
    MouseButtonEventData& left = mouse.GetButtonState(InputButton::Left).eventData;
    // The press goes before the move and the drag, so that ProcessDrag already finds the drag
    // target that Press has set.
    ProcessMousePress(left);
    ProcessMove(*left.buttonData);
    ProcessDrag(*left.buttonData);
    for (InputButton button : {InputButton::Right, InputButton::Middle}) {
        MouseButtonEventData& data = mouse.GetButtonState(button).eventData;
        ProcessMousePress(data);
        ProcessDrag(*data.buttonData);
    }
    PointerEventData& pointer = *left.buttonData;
    // Without scrolling there is no need to search for a handler.
    if (Mathf::Approximately(pointer.scrollDelta.sqrMagnitude(), 0.0f)) return;
    GameObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(pointer.pointerCurrentRaycast.gameObject.Get());
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(scrollHandler, pointer, ExecuteEvents::scrollHandler);
}

void StandaloneInputModule::ProcessMousePress(MouseButtonEventData& data) {
    PointerEventData& pointerEvent = *data.buttonData;
    GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.Get();
    // The two tests are independent, so a button pressed and released within one frame still gives
    // a full press followed by a release.
    if (data.PressedThisFrame()) Press(pointerEvent, currentOverGo, false);
    if (data.ReleasedThisFrame()) ReleaseMouse(pointerEvent, currentOverGo);
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* system = eventSystem();
    GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, ExecuteEvents::updateSelectedHandler);
    // Process takes a used event as a sign to skip navigation for this update.
    return data.used();
}

Vector2 StandaloneInputModule::GetRawMoveVector() {
    const BaseInput* source = input();
    if (!source) return Vector2();
    return Vector2(source->GetAxisRaw(horizontalAxis), source->GetAxisRaw(verticalAxis));
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    const float time = Time::unscaledTime();
    const Vector2 movement = GetRawMoveVector();
    if (Mathf::Approximately(movement.x, 0.0f) && Mathf::Approximately(movement.y, 0.0f)) {
        // Letting go resets the count, so the next press moves at once, even in the same
        // direction.
        m_consecutiveMoveCount = 0;
        return false;
    }
    // A fresh press or a new direction moves at once; a held one waits for
    // the repeat delay, then repeats at the action rate.
    const bool similarDir = Vector2::Dot(movement, m_lastMoveVector) > 0.0f;
    if (similarDir && m_consecutiveMoveCount > 0) {
        // The first repeat waits longer than the later ones. With a delay of 0.5 and 10 actions
        // per second, moves come at 0, 0.5, 0.6 and 0.7 seconds. A rate of zero or less falls back
        // to the delay, which also avoids dividing by zero.
        const float wait = m_consecutiveMoveCount == 1 ? repeatDelay
                           : inputActionsPerSecond > 0.0f ? 1.0f / inputActionsPerSecond
                                                          : repeatDelay;
        if (time < m_prevActionTime + wait) return false;
    }
    AxisEventData& axis = GetAxisEventData(movement.x, movement.y, kMoveDeadZone);
    // Input too weak to give a direction counts as letting go.
    if (axis.moveDir == MoveDirection::None) {
        m_consecutiveMoveCount = 0;
        return false;
    }
    EventSystem* system = eventSystem();
    ExecuteEvents::Execute<IMoveHandler>(system ? system->currentSelectedGameObject() : nullptr, axis,
                                         ExecuteEvents::moveHandler);
    // A turn starts the count over, so after the increment it is 1 and the new direction gets the
    // full delay before it repeats.
    if (!similarDir) m_consecutiveMoveCount = 0;
    ++m_consecutiveMoveCount;
    // Time and direction are stored only when a move was sent, so the waiting updates in between
    // do not push the next repeat back.
    m_prevActionTime = time;
    m_lastMoveVector = movement;
    return axis.used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    EventSystem* system = eventSystem();
    GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    const BaseInput* source = input();
    if (!selected || !source) return false;
    BaseEventData& data = GetBaseEventData();
    // Submit goes to the selected object alone, while cancel climbs its parents, so a panel can
    // answer for the controls inside it. Both share one event, and the result tells whether either
    // was used.
    if (source->GetButtonDown(submitButton))
        ExecuteEvents::Execute<ISubmitHandler>(selected, data, ExecuteEvents::submitHandler);
    if (source->GetButtonDown(cancelButton))
        ExecuteEvents::ExecuteHierarchy<ICancelHandler>(selected, data, ExecuteEvents::cancelHandler);
    return data.used();
}

} // namespace engine
