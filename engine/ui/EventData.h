#pragma once
// What an interface event carries: the base (its event system, whether a
// handler used it), a pointer's state, and a navigation move.
#include <vector>

#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseInputModule;
class BaseRaycaster;
class Camera;
class EventSystem;
class GameObject;

// One interface element under a screen point.
struct RaycastResult {
    Handle<GameObject> gameObject;
    BaseRaycaster* module = nullptr;
    float distance = 0.0f;
    float index = 0.0f;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition{};
    Vector3 worldNormal{};
    Vector2 screenPosition{};
    int displayIndex = 0;

    bool isValid() const { return module != nullptr && gameObject; }
    void Clear() { *this = RaycastResult{}; }
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem) : m_eventSystem(eventSystem) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem() const { return m_eventSystem; }
    BaseInputModule* currentInputModule() const;
    GameObject* selectedObject() const;
    void SetSelectedObject(GameObject* go);

    bool used() const { return m_used; }
    void Use() { m_used = true; }
    void Reset() { m_used = false; }

private:
    EventSystem* m_eventSystem;
    bool m_used = false;
};

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    enum class FramePressState { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };

    explicit PointerEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

    Handle<GameObject> pointerEnter;
    // The object that got the down, or the click handler above it.
    GameObject* pointerPress() const { return m_pointerPress.Get(); }
    // Sets the press and remembers the last one.
    void SetPointerPress(GameObject* go);
    GameObject* lastPress() const { return m_lastPress.Get(); }
    // The object pressed, handler or not.
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerDrag;
    Handle<GameObject> pointerClick;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // Objects the pointer is in, outermost first.
    std::vector<Handle<GameObject>> hovered;

    bool eligibleForClick = false;
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector3 worldPosition;
    Vector3 worldNormal;
    float clickTime = 0.0f;  // unscaled
    int clickCount = 0;
    Vector2 scrollDelta;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;
    // Touch pressure and tilt as the device reports them.
    float pressure = 0.0f;

    // The camera of the current ray's raycaster (null for an overlay).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }

private:
    Handle<GameObject> m_pointerPress;
    Handle<GameObject> m_lastPress;
};

} // namespace engine
