// QZInputModule: touches, the mouse's buttons, hover and drags.
#include <array>

#include "engine/input/Touch.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "ui/input/QZInputModule.h"

namespace vurn {

namespace {

using engine::ExecuteEvents;
using InputButton = engine::PointerEventData::InputButton;

// Translates touches and mouse buttons into press, click, drag, drop, hover and scroll events.
// Touches and all three mouse buttons go through ProcessPress, which calls Press and then Release,
// so a press and release within one frame are both handled. The event data carries the state
// between them: Press records the pressed object, click handler and drag handler, and Release
// reads these and clears them. Both note the pointer's id, which UpdateModule uses to end a drag
// when the focus is lost.
constexpr float kDoubleClickTime = 0.3f;

} // namespace

// Works on the three mouse pointers only and skips those that have no event data yet. Touch drags
// go on.
void QZInputModule::CancelAllMouseDrags() {
    for (int id : {kMouseLeftId, kMouseRightId, kMouseMiddleId}) {
        engine::PointerEventData* data = GetLastPointerEventData(id);
        if (!data) continue;
        if (data->pointerDrag && data->dragging)
            ExecuteEvents::Execute<engine::IEndDragHandler>(data->pointerDrag.Get(), *data,
                                                            ExecuteEvents::endDragHandler);
        // Cleared even when no drag was running, so that a press still waiting to become a drag is
        // dropped too, and Release later finds nothing to drop or end.
        data->pointerDrag = nullptr;
        data->dragging = false;
    }
}

void QZInputModule::ProcessTouchPress(engine::PointerEventData& pointerEvent, bool pressed, bool released) {
    ProcessPress(pointerEvent, pressed, released, true);
}

// Handles left, right and middle in turn, each with its press before its drag. Hover and scrolling
// follow the left button's data alone.
void QZInputModule::ProcessMouseEvent(int id) {
    MouseState& mouse = GetMousePointerEventData(id);
    MouseButtonEventData& left = mouse.GetButtonState(InputButton::Left).eventData;
    const bool mouseNavigates = m_navigationModeThisFrame == NavigationMode::Mouse;
    // Remembers what lies under the mouse so that RemoveControllerHover can end its hover when
    // another controller takes over.
    if (mouseNavigates) m_CurrentFocusedSceneObject = left.buttonData->pointerCurrentRaycast.gameObject.Get();
    ProcessPress(*left.buttonData, left.PressedThisFrame(), left.ReleasedThisFrame(), false);
    // A mouse that did not move leaves the hover as a controller set it.
    if (mouseNavigates) ProcessMove(*left.buttonData);
    ProcessDrag(*left.buttonData);
    for (InputButton button : {InputButton::Right, InputButton::Middle}) {
        MouseButtonEventData& data = mouse.GetButtonState(button).eventData;
        ProcessPress(*data.buttonData, data.PressedThisFrame(), data.ReleasedThisFrame(), false);
        ProcessDrag(*data.buttonData);
    }
    engine::PointerEventData& pointer = *left.buttonData;
    if (engine::Mathf::Approximately(pointer.scrollDelta.sqrMagnitude(), 0.0f)) return;
    engine::GameObject* scrollHandler =
        ExecuteEvents::GetEventHandler<engine::IScrollHandler>(pointer.pointerCurrentRaycast.gameObject.Get());
    // The event starts at the nearest object that handles scrolling, found from the one under the
    // pointer.
    ExecuteEvents::ExecuteHierarchy<engine::IScrollHandler>(scrollHandler, pointer, ExecuteEvents::scrollHandler);
}

void QZInputModule::ProcessPress(engine::PointerEventData& pointerEvent, bool pressed, bool released, bool touch) {
    engine::GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.Get();
    if (pressed) Press(pointerEvent, currentOverGo, touch);
    if (released) Release(pointerEvent, currentOverGo, touch);
}

// Resets the pointer's click and drag state, sends the pointer-down event and records which
// objects a later release or drag belongs to.
void QZInputModule::Press(engine::PointerEventData& pointerEvent, engine::GameObject* currentOverGo, bool touch) {
    pointerEvent.eligibleForClick = true;
    pointerEvent.delta = engine::Vector2();
    pointerEvent.dragging = false;
    pointerEvent.useDragThreshold = true;
    pointerEvent.pressPosition = pointerEvent.position;
    pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;
    DeselectIfSelectionChanged(currentOverGo, pointerEvent);
    // A touch has no hover before it lands, so the enter event is sent here. The mouse gets its
    // own from ProcessMove.
    if (touch && pointerEvent.pointerEnter.Get() != currentOverGo) HandlePointerExitAndEnter(pointerEvent, currentOverGo);

    engine::GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<engine::IPointerDownHandler>(
        currentOverGo, pointerEvent, ExecuteEvents::pointerDownHandler);
    engine::GameObject* clickHandler = ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(currentOverGo);
    // An object that handles clicks but not pointer-down still becomes the pressed object;
    // otherwise Release could not match it and no click would follow.
    if (!newPressed) newPressed = clickHandler;

    const float t = engine::Time::unscaledTime();
    // Must run before the new press and time are stored, as it compares with the old ones. A
    // second press on the same object after 0.2 s raises the count from 1 to 2; after 0.4 s it
    // starts at 1 again.
    if (newPressed && newPressed == pointerEvent.lastPress())
        pointerEvent.clickCount = t - pointerEvent.clickTime < kDoubleClickTime ? pointerEvent.clickCount + 1 : 1;
    else
        pointerEvent.clickCount = 1;
    pointerEvent.SetPointerPress(newPressed);
    pointerEvent.rawPointerPress = currentOverGo;
    pointerEvent.pointerClick = clickHandler;
    pointerEvent.clickTime = t;
    pointerEvent.pointerDrag = ExecuteEvents::GetEventHandler<engine::IDragHandler>(currentOverGo);
    // The drag handler is told of a possible drag at once, before any movement.
    if (engine::GameObject* drag = pointerEvent.pointerDrag.Get())
        ExecuteEvents::Execute<engine::IInitializePotentialDragHandler>(drag, pointerEvent,
                                                                        ExecuteEvents::initializePotentialDrag);
    m_InputPointerId = pointerEvent.pointerId;
    m_HasInputPointer = true;
}

// Sends pointer-up, then a click or a drop, then the end of the drag, and finally brings the hover
// up to date.
void QZInputModule::Release(engine::PointerEventData& pointerEvent, engine::GameObject* currentOverGo, bool touch) {
    // Goes to the object that was pressed, even if the pointer has since moved off it.
    ExecuteEvents::Execute<engine::IPointerUpHandler>(pointerEvent.pointerPress(), pointerEvent,
                                                      ExecuteEvents::pointerUpHandler);
    engine::GameObject* clickHandler = ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(currentOverGo);
    const bool dragged = pointerEvent.pointerDrag && pointerEvent.dragging;
    // A click needs the release to be over the same handler that was pressed, with the press still
    // eligible. A drop is sent only if there was no click, and to the object under the pointer,
    // not to the dragged one.
    if (pointerEvent.pointerPress() && pointerEvent.pointerPress() == clickHandler && pointerEvent.eligibleForClick)
        ExecuteEvents::Execute<engine::IPointerClickHandler>(clickHandler, pointerEvent, ExecuteEvents::pointerClickHandler);
    else if (dragged)
        ExecuteEvents::ExecuteHierarchy<engine::IDropHandler>(currentOverGo, pointerEvent, ExecuteEvents::dropHandler);

    pointerEvent.eligibleForClick = false;
    pointerEvent.SetPointerPress(nullptr);
    pointerEvent.rawPointerPress = nullptr;
    pointerEvent.pointerClick = nullptr;
    // The drag fields are cleared only after this, because the call takes its target from them and
    // the handler receives the same event data.
    if (dragged)
        ExecuteEvents::Execute<engine::IEndDragHandler>(pointerEvent.pointerDrag.Get(), pointerEvent,
                                                        ExecuteEvents::endDragHandler);
    pointerEvent.pointerDrag = nullptr;
    pointerEvent.dragging = false;

    // A lifted finger hovers over nothing, so every hover ends. For the mouse, a changed target is
    // left completely and then the object now under it is entered.
    if (touch) {
        HandlePointerExitAndEnter(pointerEvent, nullptr);
    } else if (currentOverGo != pointerEvent.pointerEnter.Get()) {
        HandlePointerExitAndEnter(pointerEvent, nullptr);
        HandlePointerExitAndEnter(pointerEvent, currentOverGo);
    }
    m_InputPointerId = pointerEvent.pointerId;
    m_HasInputPointer = true;
}

} // namespace vurn
