#pragma once
// The base of modules that drive pointers: each pointer (a finger by its id,
// the mouse's buttons by negative ids) keeps its event data between frames;
// the base fills it from the input source and the ray cast, and sends the
// enter, exit and drag events every pointer module sends alike.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/ui/BaseInputModule.h"

namespace engine {

struct Touch;

class PointerInputModule : public BaseInputModule {
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    // A mouse button's event data and what it did this frame.
    class MouseButtonEventData {
    public:
        PointerEventData::FramePressState buttonState = PointerEventData::FramePressState::NotChanged;
        PointerEventData* buttonData = nullptr;
        bool PressedThisFrame() const;
        bool ReleasedThisFrame() const;
    };

    class ButtonState {
    public:
        PointerEventData::InputButton button = PointerEventData::InputButton::Left;
        MouseButtonEventData eventData;
    };

    // The three mouse buttons of one frame.
    class MouseState {
    public:
        bool AnyPressesThisFrame() const;
        bool AnyReleasesThisFrame() const;
        ButtonState& GetButtonState(PointerEventData::InputButton button);
        void SetButtonState(PointerEventData::InputButton button, PointerEventData::FramePressState stateForMouseButton,
                            PointerEventData* data);

    private:
        std::array<ButtonState, 3> m_trackedButtons{};
    };

    // Whether the pointer (a finger id or a mouse id) is over an object.
    bool IsPointerOverGameObject(int pointerId) const override;

protected:
    // The pointer's data, made when missing if create is set; true when it was made.
    bool GetPointerData(int id, PointerEventData*& data, bool create);
    void RemovePointerData(PointerEventData* data);
    // The finger's data with this frame's position, delta and hit.
    PointerEventData* GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released);
    // The mouse's three buttons with this frame's position, delta, scroll and hit.
    MouseState& GetMousePointerEventData(int id = 0);
    PointerEventData* GetLastPointerEventData(int id) const;
    // What moves with the pointer, for a mouse button's data to share the left one's.
    static void CopyFromTo(const PointerEventData& from, PointerEventData& to);
    PointerEventData::FramePressState StateForMouseButton(int buttonId);

    // Sends each finger (trackpad touches skipped) its press or release,
    // then its move and drag; whether any touch was reported.
    bool ProcessTouchEvents();
    // A finger's press and release, as the module handles them.
    virtual void ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released) = 0;
    // Enter and exit along the objects under the pointer.
    virtual void ProcessMove(PointerEventData& pointerEvent);
    // Begins a drag once the pointer passed the threshold, then sends drag.
    virtual void ProcessDrag(PointerEventData& pointerEvent);
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);

    // Exits every pointer, forgets them and clears the selection.
    void ClearSelection();
    // Clears the selection when the pressed object would not take it.
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent);

private:
    PointerEventData* Find(int id) const;
    PointerEventData& RaycastFrom(PointerEventData& data);

    std::vector<std::pair<int, std::unique_ptr<PointerEventData>>> m_pointerData;
    MouseState m_mouseState;
};

namespace detail {
inline const RegisterType<PointerInputModule, BaseInputModule> pointerInputModuleRegistration{
    "engine::PointerInputModule"};
} // namespace detail

} // namespace engine
