// GenericWheelInput: commands, the MIDI wheel and drags into an eased list position with ticks.
#include "ui/input/GenericWheelInput.h"

#include <algorithm>
#include <cmath>

#include "core/time/Time.h"
#include "engine/application/Screen.h"
#include "engine/content/Fields.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "core/debug/DebugOptions.h"
#include "input/InputMapping.h"

namespace vurn {

using C = InputMapping::VurnCommands;

// Moves a list position by wheel, drag or command and lets it settle on a whole index. Commands
// change the target index, while the MIDI wheel and drags change an angle. Simulate turns the
// angle's change into list movement while the wheel is held, and otherwise eases the position
// towards the target. Update runs input before simulation, so a frame's input takes effect in that
// same frame.
void GenericWheelInput::DescribeFields(engine::FieldList<GenericWheelInput>& f) {
    f.Add("inputIsActive", &GenericWheelInput::inputIsActive);
    f.Add("currentIndex", &GenericWheelInput::currentIndex);
    f.Add("distancePerItem", &GenericWheelInput::distancePerItem);
    f.Add("tickSound", &GenericWheelInput::tickSound);
    f.Add("abstractMaxLength", &GenericWheelInput::abstractMaxLength);
    f.Add("wraps", &GenericWheelInput::wraps);
    f.Add("minClamp", &GenericWheelInput::minClamp);
    f.Add("maxClamp", &GenericWheelInput::maxClamp);
}

void GenericWheelInput::Update() {
    UpdateInput();
    Simulate(Time::deltaTime());
}

void GenericWheelInput::UpdateInput() {
    // Dropping both holds lets Simulate treat this as a release, so the list still settles on an
    // item after input is switched off.
    if (!inputIsActive) {
        m_grabState.isStillHeld = m_grabState.didDrag = false;
        m_isBeingMidiHeld = false;
        return;
    }
    const float song = InputMapping::GetKeyValue(C::ChangeSongAxis);
    // A positive axis goes back one index and a negative one forward, in each frame that the axis
    // is off zero and without waiting for the list to arrive.
    if (song > 0.0f) m_willLandAtIndex = std::clamp(m_willLandAtIndex - 1, minClamp, maxClamp);
    else if (song < 0.0f) m_willLandAtIndex = std::clamp(m_willLandAtIndex + 1, minClamp, maxClamp);

    // Stepping waits until the list has nearly arrived.
    if (std::fabs(currentIndex - static_cast<float>(m_willLandAtIndex)) <= 0.2f) {
        // The 0.2 is a dead zone for the stick. A held key repeats at the pace of the easing:
        // after a step from rest the gap falls below 0.2 in about ten frames at 60 per second.
        const float y = InputMapping::GetJoystick(C::JoystickMenu).y;
        if (y < -0.2f || InputMapping::GetKey(C::Down)) ++m_willLandAtIndex;
        else if (y > 0.2f || InputMapping::GetKey(C::Up)) --m_willLandAtIndex;
    }

    const float delta = InputMapping::GetKeyValue(C::MidiWheelDelta) * -0.1f;
    // Wheel movement alone also counts as a hold, which lasts 0.1 seconds past the last movement
    // and so bridges frames without a delta.
    if (std::fabs(delta) > 0.001f) m_lastMidiInputTime = Time::time();
    m_currentAngle += delta;
    m_isBeingMidiHeld = InputMapping::GetKey(C::MidiGrabWheel) || Time::time() < m_lastMidiInputTime + 0.1f;
}

void GenericWheelInput::Simulate(float deltaTime) {
    const float start = currentIndex;
    // A pointer that is down but has not dragged leaves the speed as it was, so touching a
    // settling list stops it in place.
    if ((m_grabState.isStillHeld && m_grabState.didDrag) || m_isBeingMidiHeld) m_moveWithWheelAtSpeed = 1.0f;
    // One unit of angle is one item. DeltaAngle takes the shorter way round the circle, so a step
    // from 359 to 1 counts as 2.
    currentIndex += engine::Mathf::DeltaAngle(m_wheelAnglePrev, m_currentAngle) * m_moveWithWheelAtSpeed;
    const bool held = m_grabState.isStillHeld || m_isBeingMidiHeld;
    // On release the target becomes the nearest item, so 4.6 lands on 5; without this the list
    // would spring back to its old target.
    if (!held && m_wasHeldLastFrame) m_willLandAtIndex = static_cast<int>(std::lround(currentIndex));
    m_wasHeldLastFrame = held;
    if (!held) {
        m_moveWithWheelAtSpeed = 0.0f;
        const float target = static_cast<float>(m_willLandAtIndex);
        // Removes 15 percent of the gap per 1/60 second, independent of the frame rate: a gap of 1
        // becomes 0.7225 after 1/30 second.
        currentIndex = target + (currentIndex - target) * std::pow(0.85f, deltaTime * 60.0f);
    }
    // Updated in unheld frames too, so movement made then does not arrive as a jump at the next
    // hold.
    m_wheelAnglePrev = m_currentAngle;
    m_listPositionDeltaAccumulator += std::fabs(currentIndex - start);
    // The first tick falls half an item into the movement and later ones a full item apart. One
    // frame plays one tick at most; after a jump of 3 the rest follows in the next frames.
    if (m_listPositionDeltaAccumulator > 0.5f) {
        m_listPositionDeltaAccumulator -= 1.0f;
        Tick();
    }
}

void GenericWheelInput::Tick() {
    ++m_ticksPlayed;
    tickSound.Effect().Play(1.0f);
}

void GenericWheelInput::PointerDown(const engine::PointerEventData& data, engine::GameObject* sender) {
    // The first pointer keeps the wheel until it is released; further ones cannot take it over.
    if (m_grabState.isStillHeld) return;
    m_grabState.isStillHeld = true;
    m_grabState.didDrag = false;
    m_grabState.pointerId = data.pointerId;
    m_grabState.touchedDownAtPosition = data.position;
    m_grabState.touchedOnObject = sender;
}

void GenericWheelInput::PointerDragged(const engine::PointerEventData& data, engine::GameObject* /*sender*/) {
    const float width = static_cast<float>(std::max(engine::Screen::width(), 1));
    // Works out to 10 * delta.y / width items: 50 pixels on a 1000 pixel wide screen move the list
    // by 0.5 at a sensitivity of 1.
    m_currentAngle += (-1.0f / width * 100.0f * data.delta.y * DebugOptions::RelativeInputSensitivity) / -10.0f;
    if (m_grabState.isStillHeld && data.pointerId == m_grabState.pointerId) m_grabState.didDrag = true;
}

void GenericWheelInput::PointerUp(const engine::PointerEventData& data, engine::GameObject* /*sender*/) {
    if (m_grabState.isStillHeld && data.pointerId == m_grabState.pointerId)
        m_grabState.isStillHeld = m_grabState.didDrag = false;
}

void GenericWheelInput::LandAtIndex(int index, bool useShortestPath) {
    m_willLandAtIndex = std::clamp(index, minClamp, maxClamp);
    // This also keeps a length below 1 away from the remainders that follow.
    if (!useShortestPath || !wraps || abstractMaxLength < 1) return;
    const int length = abstractMaxLength;
    index = ((index % length) + length) % length;
    // Shifts the position by whole list lengths into the list's range, so -1 in a list of ten
    // becomes 9.
    currentIndex = std::fmod(std::fmod(currentIndex, static_cast<float>(length)) + length, static_cast<float>(length));
    const float i = static_cast<float>(index);
    // Chooses between the index and the same entry one length lower: from position 1 to index 9 of
    // ten, -1 is two steps away and 9 is eight, so the target is -1.
    m_willLandAtIndex = std::fabs(i - length - currentIndex) < std::fabs(i - currentIndex) ? index - length : index;
}

// Sets target and position together, so there is no gap to ease over and no tick for the jump; the
// clamps are not applied.
void GenericWheelInput::SetPosition(int index) {
    m_willLandAtIndex = index;
    currentIndex = static_cast<float>(index);
}

} // namespace vurn
