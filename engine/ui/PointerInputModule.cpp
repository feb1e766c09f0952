// PointerInputModule: per-pointer data, the mouse's button states, enter and exit, and dragging.
#include "engine/ui/PointerInputModule.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

using FramePressState = PointerEventData::FramePressState;
using InputButton = PointerEventData::InputButton;

// PressedAndReleased counts here and in ReleasedThisFrame too, so a click that goes down and up
// within one frame is seen by both tests and loses neither half.
bool PointerInputModule::MouseButtonEventData::PressedThisFrame() const {
    return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
}

bool PointerInputModule::MouseButtonEventData::ReleasedThisFrame() const {
    return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
}

bool PointerInputModule::MouseState::AnyPressesThisFrame() const {
    return std::any_of(m_trackedButtons.begin(), m_trackedButtons.end(),
                       [](const ButtonState& b) { return b.eventData.PressedThisFrame(); });
}

bool PointerInputModule::MouseState::AnyReleasesThisFrame() const {
    return std::any_of(m_trackedButtons.begin(), m_trackedButtons.end(),
                       [](const ButtonState& b) { return b.eventData.ReleasedThisFrame(); });
}

// The enum value is the array index and is not range checked, so a button must map to 0, 1 or 2.
// The slot's button is written on each call because the slots all start out as Left.
PointerInputModule::ButtonState& PointerInputModule::MouseState::GetButtonState(InputButton button) {
    ButtonState& state = m_trackedButtons[static_cast<std::size_t>(button)];
    state.button = button;
    return state;
}

// Keeps a plain pointer: the data is owned by m_pointerData, so the state may be read only until
// that pointer is removed or ClearSelection runs.
void PointerInputModule::MouseState::SetButtonState(InputButton button, FramePressState stateForMouseButton,
                                                    PointerEventData* data) {
    ButtonState& state = GetButtonState(button);
    state.eventData.buttonState = stateForMouseButton;
    state.eventData.buttonData = data;
}

PointerEventData* PointerInputModule::Find(int id) const {
    for (const auto& [pointerId, data] : m_pointerData)
        if (pointerId == id) return data.get();
    return nullptr;
}

// The result tells made from not made, not found from missing: an existing pointer also returns
// false. A caller that passes create as false must test data for null instead.
bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
    data = Find(id);
    if (data || !create) return false;
    auto made = std::make_unique<PointerEventData>(eventSystem());
    made->pointerId = id;
    // Taken before the move below empties made. The data lives on the heap, so this address stays
    // good when the vector grows and shifts its pairs.
    data = made.get();
    m_pointerData.emplace_back(id, std::move(made));
    return true;
}

// Destroys the data along with its entry, so the caller's pointer is dead afterwards.
void PointerInputModule::RemovePointerData(PointerEventData* data) {
    std::erase_if(m_pointerData, [data](const auto& entry) { return entry.second.get() == data; });
}

PointerEventData* PointerInputModule::GetLastPointerEventData(int id) const { return Find(id); }

// Answers from the stored enter target without a new ray cast, so it is as fresh as the last
// processed move. An id with no data gives false.
bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* last = GetLastPointerEventData(pointerId);
    return last && last->pointerEnter;
}

PointerEventData& PointerInputModule::RaycastFrom(PointerEventData& data) {
    if (EventSystem* system = eventSystem()) system->RaycastAll(data.position, m_raycastResultCache);
    // The first hit has to be picked before the cache is cleared. Without an event system no cast
    // is made and the choice is made from the cache as it stands.
    data.pointerCurrentRaycast = FindFirstRaycast(m_raycastResultCache);
    m_raycastResultCache.clear();
    return data;
}

PointerEventData* PointerInputModule::GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released) {
    PointerEventData* data = nullptr;
    const bool created = GetPointerData(input.fingerId, data, true);
    data->Reset();
    // A finger with no data yet counts as pressed whatever its phase, so a touch first seen while
    // already moving still gets its press.
    pressed = created || input.phase == TouchPhase::Began;
    released = input.phase == TouchPhase::Canceled || input.phase == TouchPhase::Ended;
    if (created) data->position = input.position;
    // Must come before the position is overwritten, since it needs last frame's value: from (100,
    // 50) to (104, 47) gives (4, -3). A press gives zero, so a finger landing elsewhere is not
    // taken for a long move.
    data->delta = pressed ? Vector2() : input.position - data->position;
    data->position = input.position;
    data->button = InputButton::Left;
    // A cancelled touch gets an empty hit, so its release finds no object under the finger.
    if (input.phase == TouchPhase::Canceled) data->pointerCurrentRaycast = RaycastResult{};
    else RaycastFrom(*data);
    return data;
}

// Press and drag targets are left out on purpose of the copy: each button keeps its own, so one
// can be held or dragging while another is idle.
void PointerInputModule::CopyFromTo(const PointerEventData& from, PointerEventData& to) {
    to.position = from.position;
    to.delta = from.delta;
    to.scrollDelta = from.scrollDelta;
    to.pointerCurrentRaycast = from.pointerCurrentRaycast;
    to.pointerEnter = from.pointerEnter;
}

// Asks for both edges before choosing, since testing one alone would hide the other when both fall
// in one frame. With no input source the answer is NotChanged.
FramePressState PointerInputModule::StateForMouseButton(int buttonId) {
    BaseInput* source = input();
    const bool pressed = source && source->GetMouseButtonDown(buttonId);
    const bool released = source && source->GetMouseButtonUp(buttonId);
    if (pressed && released) return FramePressState::PressedAndReleased;
    if (pressed) return FramePressState::Pressed;
    if (released) return FramePressState::Released;
    return FramePressState::NotChanged;
}

PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData(int /*id*/) {
    BaseInput* source = input();
    const Vector2 position = source ? source->mousePosition() : Vector2();
    PointerEventData* left = nullptr;
    // Seeds new data with the current position, so the first delta is zero; a mouse first seen at
    // (300, 200) would otherwise appear to have moved there from the data's starting position.
    if (GetPointerData(kMouseLeftId, left, true)) left->position = position;
    left->Reset();
    left->delta = position - left->position;
    left->position = position;
    left->scrollDelta = source ? source->mouseScrollDelta() : Vector2();
    left->button = InputButton::Left;
    // The one ray cast for the mouse. It has to precede both CopyFromTo calls below, which hand
    // its hit to the right and middle buttons.
    RaycastFrom(*left);

    PointerEventData* right = nullptr;
    GetPointerData(kMouseRightId, right, true);
    right->Reset();
    CopyFromTo(*left, *right);
    right->button = InputButton::Right;

    PointerEventData* middle = nullptr;
    GetPointerData(kMouseMiddleId, middle, true);
    middle->Reset();
    CopyFromTo(*left, *middle);
    middle->button = InputButton::Middle;

    // Input source buttons 0, 1 and 2 are left, right and middle. The states are stored last, and
    // the returned reference is to a member that the next call overwrites.
    m_mouseState.SetButtonState(InputButton::Left, StateForMouseButton(0), left);
    m_mouseState.SetButtonState(InputButton::Right, StateForMouseButton(1), right);
    m_mouseState.SetButtonState(InputButton::Middle, StateForMouseButton(2), middle);
    return m_mouseState;
}

// The result is taken from the reported count, so it is true even when every touch was skipped as
// indirect.
bool PointerInputModule::ProcessTouchEvents() {
    const BaseInput* source = input();
    const int count = source ? source->touchCount() : 0;
    for (int i = 0; i < count; ++i) {
        const Touch& touch = source->GetTouch(i);
        // A trackpad's touches move the cursor, not the interface.
        if (touch.type == TouchType::Indirect) continue;
        bool pressed = false;
        bool released = false;
        PointerEventData* pointer = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(*pointer, pressed, released);
        // The press handler runs first because it still needs the data. Removal then destroys it,
        // so the loop must go on without the move and drag calls.
        if (released) {
            RemovePointerData(pointer);
            continue;
        }
        ProcessMove(*pointer);
        ProcessDrag(*pointer);
    }
    return count > 0;
}

// A hit with no object passes null, the same call ClearSelection uses to exit everything the
// pointer was in.
void PointerInputModule::ProcessMove(PointerEventData& pointerEvent) {
    HandlePointerExitAndEnter(pointerEvent, pointerEvent.pointerCurrentRaycast.gameObject.Get());
}

// Compares squares to spare a root, and reaching the threshold exactly is enough: with a threshold
// of 10, a move of (6, 8) gives 100 >= 100 and starts the drag.
bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    return (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

void PointerInputModule::ProcessDrag(PointerEventData& pointerEvent) {
    GameObject* drag = pointerEvent.pointerDrag.Get();
    // A still pointer sends nothing, so a drag held in place gets no drag events until it moves
    // again.
    if (!pointerEvent.IsPointerMoving() || !drag) return;
    const EventSystem* system = eventSystem();
    // With no event system the threshold is 0, and the first movement begins the drag.
    const float threshold = system ? static_cast<float>(system->pixelDragThreshold) : 0.0f;
    if (!pointerEvent.dragging &&
        ShouldStartDrag(pointerEvent.pressPosition, pointerEvent.position, threshold, pointerEvent.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, pointerEvent, ExecuteEvents::beginDragHandler);
        // Set after the begin handler has run, so that handler still sees dragging as false. From
        // here on the threshold is not tested again for this drag.
        pointerEvent.dragging = true;
    }
    if (!pointerEvent.dragging) return;
    // A drag takes the pointer from what was pressed: it is released without a click.
    if (pointerEvent.pointerPress() != pointerEvent.pointerDrag.Get()) {
        // The up event goes out before the press is cleared, because the pressed object is its
        // target.
        ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent.pointerPress(), pointerEvent, ExecuteEvents::pointerUpHandler);
        pointerEvent.eligibleForClick = false;
        pointerEvent.SetPointerPress(nullptr);
        pointerEvent.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(pointerEvent.pointerDrag.Get(), pointerEvent, ExecuteEvents::dragHandler);
}

void PointerInputModule::ClearSelection() {
    BaseEventData& data = GetBaseEventData();
    // Exits are sent while the data still exists; clearing first would leave objects believing a
    // pointer is over them.
    for (auto& [id, pointer] : m_pointerData) HandlePointerExitAndEnter(*pointer, nullptr);
    m_pointerData.clear();
    if (EventSystem* system = eventSystem()) system->SetSelectedGameObject(nullptr, &data);
}

// Compares the handler that would take the selection, not the object itself, so pressing something
// whose handler is already selected changes nothing. With no handler, an existing selection is
// cleared. Selecting the new object is left to the caller.
void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent) {
    EventSystem* system = eventSystem();
    if (!system) return;
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != system->currentSelectedGameObject()) system->SetSelectedGameObject(nullptr, &pointerEvent);
}

} // namespace engine
