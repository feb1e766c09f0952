#pragma once
// Wheel-style scrolling of a menu list: menu commands, the MIDI wheel and
// pointer drags move a list position (`currentIndex`) that settles on a whole
// index (`willLandAtIndex`), with a tick sound for every item passed.
#include <climits>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "framework/game/SoundEffect.h"

namespace engine {
class GameObject;
class PointerEventData;
}

namespace vurn {

class GenericWheelInput : public engine::MonoBehaviour {
public:
    // The pointer that holds the wheel.
    struct GrabState {
        bool isStillHeld = false;
        bool didDrag = false;
        int pointerId = 0;
        engine::Vector2 touchedDownAtPosition;
        engine::Handle<engine::GameObject> touchedOnObject;
    };

    // Commands and the MIDI wheel are read only while set (by the owning menu).
    bool inputIsActive = false;
    float currentIndex = 0.0f;
    // Not read here.
    float distancePerItem = 40.0f;
    SoundEffectReference tickSound;
    int abstractMaxLength = 1;
    bool wraps = true;
    int minClamp = INT_MIN;
    int maxClamp = INT_MAX;

    int willLandAtIndex() const { return m_willLandAtIndex; }
    void willLandAtIndex(int index) { m_willLandAtIndex = index; }
    // Lands on the index (clamped); with the short way on a wrapping list, turns the short way round.
    void LandAtIndex(int index, bool useShortestPath);
    void SetPosition(int index);

    // Wired in the scene to the pointer events of the wheel's area.
    void PointerDown(const engine::PointerEventData& data, engine::GameObject* sender);
    void PointerDragged(const engine::PointerEventData& data, engine::GameObject* sender);
    void PointerUp(const engine::PointerEventData& data, engine::GameObject* sender);

    // One frame's input, then its simulation (the per-frame update).
    void UpdateInput();
    void Simulate(float deltaTime);

    // Seen by tests: the wheel's state.
    const GrabState& grabState() const { return m_grabState; }
    bool isBeingMidiHeld() const { return m_isBeingMidiHeld; }
    float currentAngle() const { return m_currentAngle; }
    float listPositionDeltaAccumulator() const { return m_listPositionDeltaAccumulator; }
    int ticksPlayed() const { return m_ticksPlayed; }

    static void DescribeFields(engine::FieldList<GenericWheelInput>& f);

protected:
    void Update() override;

private:
    void Tick();

    int m_willLandAtIndex = 0;
    float m_lastMidiInputTime = -3.4028235e38f;
    bool m_isBeingMidiHeld = false;
    float m_currentAngle = 0.0f;
    float m_moveWithWheelAtSpeed = 1.0f;
    GrabState m_grabState;
    float m_wheelAnglePrev = 0.0f;
    bool m_wasHeldLastFrame = false;
    float m_listPositionDeltaAccumulator = 0.0f;
    int m_ticksPlayed = 0;
};

namespace detail {
inline const engine::RegisterType<GenericWheelInput, engine::MonoBehaviour> genericWheelInputRegistration{
    "vurn::GenericWheelInput"};
} // namespace detail

} // namespace vurn
