// InputState: fingers, keys and controllers from each frame's window events.
#include "engine/input/InputState.h"

#include <charconv>

#include <algorithm>
#include <string_view>

namespace engine {

// Turns each frame's display events into state that can be read until the next frame. BeginFrame
// drops finished fingers, clears the one-frame flags, applies the events in order and then
// rebuilds the public touches from the private fingers. Held flags carry over between frames,
// while pressed and released flags are set just when an event changes a held flag. The left mouse
// button can also drive a simulated finger, which takes the same path as real ones.
void InputState::SetSimulateTouchesFromMouse(bool on) {
    m_simulateMouse = on;
    if (on) return;
    // A mouse finger still down ends now rather than staying held forever.
    for (Finger& f : m_fingers)
        if (f.fromMouse && !f.ended) f.canceled = f.ended = true;
}

// Forgets fingers, keys, buttons, text and controllers without reporting releases: a key-up that
// arrives later finds the key not held and sets no flag. The pointer position, touchSeen, the
// mouse simulation switch and the input method settings stay as they are. Controller events are
// ignored until the device is added again.
void InputState::Clear() {
    m_fingers.clear();
    m_touches.clear();
    m_held.fill(false);
    m_pressed.fill(false);
    m_released.fill(false);
    m_controllers.clear();
    m_mouseHeld.fill(false);
    m_mousePressed.fill(false);
    m_mouseReleased.fill(false);
    m_scrollDelta = Vector2();
    m_mouseDelta = Vector2();
    m_inputString.clear();
    m_composition.clear();
}

// Ended fingers are skipped, so a device id that comes down again in the same frame starts a new
// finger. There is at most one live mouse finger, so its device id is not compared.
InputState::Finger* InputState::FindFinger(bool fromMouse, std::int64_t device) {
    for (Finger& f : m_fingers)
        if (!f.ended && f.fromMouse == fromMouse && (fromMouse || f.device == device)) return &f;
    return nullptr;
}

// Gives the lowest id not in use: with 0 and 2 taken it returns 1. Ended fingers still in the list
// keep their id, so two touches shown in one frame never share one.
int InputState::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool taken = std::any_of(m_fingers.begin(), m_fingers.end(),
                                 [id](const Finger& f) { return f.touch.fingerId == id; });
        if (!taken) return id;
    }
}

void InputState::Down(bool fromMouse, const DisplayEvent& e) {
    const std::int64_t device = fromMouse ? 0 : e.device;
    if (Finger* live = FindFinger(fromMouse, device)) {
        // A press we never saw released: the finger carries on.
        Move(*live, e.time, e.position);
        return;
    }
    Finger f;
    f.fromMouse = fromMouse;
    f.device = device;
    f.beganThisFrame = true;
    f.frameStart = e.position;
    // Must run before the push_back below, or the new finger's own default id could count as
    // taken.
    f.touch.fingerId = FreeFingerId();
    f.touch.startTime = f.touch.time = e.time;
    f.touch.startPosition = f.touch.position = e.position;
    f.touch.simulated = fromMouse;
    f.touch.type = fromMouse ? TouchType::Direct : e.touchType;
    if (!fromMouse) m_touchSeen = true;
    m_fingers.push_back(std::move(f));
}

void InputState::MouseButton(const DisplayEvent& e) {
    // Stored before the early return, because moves and unknown buttons also carry the pointer
    // position.
    m_mousePosition = e.position;
    // Display events number buttons 1 left, 2 middle, 3 right, then the side buttons.
    const int button = e.mouseButton == 1   ? 0
                       : e.mouseButton == 3 ? 1
                       : e.mouseButton == 2 ? 2
                       : e.mouseButton >= 4 && e.mouseButton <= kMouseButtons ? e.mouseButton - 1
                                                                              : -1;
    // A move has to leave here: further down, whatever is not MouseDown counts as a release.
    if (button < 0 || e.kind == DisplayEventKind::MouseMove) return;
    const auto b = static_cast<std::size_t>(button);
    const bool down = e.kind == DisplayEventKind::MouseDown;
    // Both edges compare with the old held flag, so it is updated last. A click within one frame
    // sets pressed and released and leaves held false.
    if (down && !m_mouseHeld[b]) m_mousePressed[b] = true;
    if (!down && m_mouseHeld[b]) m_mouseReleased[b] = true;
    m_mouseHeld[b] = down;
}

void InputState::Text(const DisplayEvent& e) {
    // The text ends at the first NUL, or at the end of the buffer if there is none.
    const std::string_view text(e.text.data(), std::find(e.text.begin(), e.text.end(), '\0') - e.text.begin());
    if (e.kind == DisplayEventKind::TextInput) {
        // Appended, since one frame can bring several text events. Committed text ends the
        // composition; an editing event replaces it instead, and an empty one clears it.
        m_inputString.append(text);
        m_composition.clear();
    } else {
        m_composition.assign(text);
    }
}

// Puts the old position at the front of the history, so records run from newest to oldest: moving
// from A to B to C leaves B, A. An event at the same position changes nothing, not even the time.
void InputState::Move(Finger& finger, double time, Vector2 position) {
    Touch& t = finger.touch;
    if (position == t.position) return;
    t.history.insert(t.history.begin(), TouchRecord{t.time, t.position});
    if (t.history.size() > kMaxHistory) t.history.pop_back();
    t.time = time;
    t.position = position;
    finger.movedThisFrame = true;
}

ControllerState* InputState::FindController(std::int64_t device) {
    for (ControllerState& c : m_controllers)
        if (c.device == device) return &c;
    return nullptr;
}

// The which argument picks held (0), pressed (1) or released (2) for mouse and controller codes,
// and keys must be the matching array for ordinary keys. Codes outside the valid range give false
// before anything is indexed.
bool InputState::CodeFlag(KeyCode key, const std::array<bool, kKeyCodeLimit>& keys, int which) const {
    if (!Valid(key)) return false;
    const int code = static_cast<int>(key);
    const int mouse = code - static_cast<int>(MouseButtonKeyCode(0));
    if (mouse >= 0 && mouse < kMouseButtonCodes) {
        const auto& flags = which == 0 ? m_mouseHeld : which == 1 ? m_mousePressed : m_mouseReleased;
        return MouseFlag(flags, mouse);
    }
    const int joystick = code - static_cast<int>(JoystickButtonKeyCode(1, 0));
    if (joystick >= 0 && joystick < kJoystickCount * kJoystickButtonCodes) {
        // Codes run through all the buttons of joystick 1, then those of joystick 2. An offset of
        // kJoystickButtonCodes + 3 is slot 1, button 3, which is joystick 2.
        const auto slot = static_cast<std::size_t>(joystick / kJoystickButtonCodes);
        const auto button = static_cast<std::size_t>(joystick % kJoystickButtonCodes);
        if (slot >= m_controllers.size()) return false;
        const ControllerState& c = m_controllers[slot];
        const auto& flags = which == 0 ? c.held : which == 1 ? c.pressed : c.released;
        // A joystick can have more codes than ControllerButton has entries; the extra ones read as
        // not pressed.
        return button < flags.size() && flags[button];
    }
    return keys[Index(key)];
}

float InputState::GetAxisRaw(std::string_view axisName) const {
    // A pointer movement of 30 pixels in the frame reads as 3.0; unlike controller axes, the
    // result is not limited to the range -1 to 1.
    if (axisName == "Mouse X") return m_mouseDelta.x * kMouseAxisScale;
    if (axisName == "Mouse Y") return m_mouseDelta.y * kMouseAxisScale;
    // "joystick N analog M"
    constexpr std::string_view joystick = "joystick ", analog = " analog ";
    if (!axisName.starts_with(joystick)) return 0.0f;
    std::string_view rest = axisName.substr(joystick.size());
    int number = 0, axis = 0;
    auto parsed = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // A missing or overflowing number sets ec, and joystick 0 is refused because names count from
    // 1.
    if (parsed.ec != std::errc() || number < 1) return 0.0f;
    rest = rest.substr(static_cast<std::size_t>(parsed.ptr - rest.data()));
    if (!rest.starts_with(analog)) return 0.0f;
    rest = rest.substr(analog.size());
    parsed = std::from_chars(rest.data(), rest.data() + rest.size(), axis);
    // The axis number must reach the end of the name, so "joystick 1 analog 2x" reads 0.
    if (parsed.ec != std::errc() || parsed.ptr != rest.data() + rest.size() || axis < 0) return 0.0f;
    if (static_cast<std::size_t>(number) > m_controllers.size()) return 0.0f;
    // "joystick 2 analog 0" reads axis 0 of m_controllers[1].
    const ControllerState& c = m_controllers[static_cast<std::size_t>(number - 1)];
    return static_cast<std::size_t>(axis) < c.axes.size() ? c.axes[static_cast<std::size_t>(axis)] : 0.0f;
}

void InputState::BeginFrame(std::span<const DisplayEvent> events) {
    // Fingers whose end was shown last frame are gone.
    std::erase_if(m_fingers, [](const Finger& f) { return f.ended && !f.beganThisFrame; });
    // Has to follow the removal above, which still needs last frame's beganThisFrame.
    for (Finger& f : m_fingers) {
        f.beganThisFrame = f.movedThisFrame = false;
        f.frameStart = f.touch.position;
    }
    // Just the edges are reset; held flags last until a release event. The composition is also
    // left alone, as it can span frames.
    m_pressed.fill(false);
    m_released.fill(false);
    m_mousePressed.fill(false);
    m_mouseReleased.fill(false);
    m_scrollDelta = Vector2();
    // Taken before the events run, so that mouseDelta is the net movement over the frame.
    const Vector2 mouseAtStart = m_mousePosition;
    m_inputString.clear();
    for (ControllerState& c : m_controllers) {
        c.pressed.fill(false);
        c.released.fill(false);
    }

    for (const DisplayEvent& e : events) {
        // Runs in addition to the switch: here the event updates the mouse itself, below it may
        // drive the simulated finger.
        if (e.kind == DisplayEventKind::MouseDown || e.kind == DisplayEventKind::MouseUp ||
            e.kind == DisplayEventKind::MouseMove)
            MouseButton(e);
        switch (e.kind) {
        case DisplayEventKind::TouchDown: Down(false, e); break;
        case DisplayEventKind::MouseDown:
            if (m_simulateMouse && e.mouseButton == 1) Down(true, e);
            break;
        case DisplayEventKind::MouseWheel: m_scrollDelta += e.scroll; break;
        case DisplayEventKind::TextInput:
        case DisplayEventKind::TextEditing: Text(e); break;
        case DisplayEventKind::TouchMove:
        case DisplayEventKind::MouseMove:
        case DisplayEventKind::TouchUp:
        case DisplayEventKind::MouseUp:
        case DisplayEventKind::TouchCancel: {
            const bool mouse = e.kind == DisplayEventKind::MouseMove || e.kind == DisplayEventKind::MouseUp;
            // Releasing another button must not lift the finger that the left button holds down.
            if (mouse && (!m_simulateMouse || (e.kind == DisplayEventKind::MouseUp && e.mouseButton != 1))) break;
            Finger* f = FindFinger(mouse, e.device);
            // Normal for a mouse moving with no button down, as there is no finger to move.
            if (!f) break;
            // Moves before ending, so the lift position counts in the last delta and history.
            Move(*f, e.time, e.position);
            if (e.kind == DisplayEventKind::TouchUp || e.kind == DisplayEventKind::MouseUp) f->ended = true;
            if (e.kind == DisplayEventKind::TouchCancel) f->ended = f->canceled = true;
            break;
        }
        case DisplayEventKind::KeyDown:
            if (!Valid(e.key)) break;
            // Auto-repeat does not count as a press. A repeat for a key not marked held, such as
            // after Clear, sets held without pressed.
            if (!e.repeat && !m_held[Index(e.key)]) m_pressed[Index(e.key)] = true;
            m_held[Index(e.key)] = true;
            break;
        case DisplayEventKind::KeyUp:
            if (!Valid(e.key)) break;
            if (m_held[Index(e.key)]) m_released[Index(e.key)] = true;
            m_held[Index(e.key)] = false;
            break;
        case DisplayEventKind::ControllerAdded:
            // A second add for a known device is ignored and keeps its current state.
            if (!FindController(e.device)) {
                ControllerState added;
                added.device = e.device;
                added.name.assign(e.text.data(), std::find(e.text.begin(), e.text.end(), '\0') - e.text.begin());
                m_controllers.push_back(std::move(added));
            }
            break;
        case DisplayEventKind::ControllerRemoved:
            // Later controllers move down a slot: when joystick 1 goes, joystick 2 becomes
            // joystick 1.
            std::erase_if(m_controllers, [&](const ControllerState& c) { return c.device == e.device; });
            break;
        case DisplayEventKind::ControllerButtonDown:
        case DisplayEventKind::ControllerButtonUp: {
            ControllerState* c = FindController(e.device);
            const auto b = static_cast<std::size_t>(e.button);
            // A negative button becomes a huge value in the cast, so this one test covers both
            // ends of the range.
            if (!c || b >= c->held.size()) break;
            const bool down = e.kind == DisplayEventKind::ControllerButtonDown;
            if (down && !c->held[b]) c->pressed[b] = true;
            if (!down && c->held[b]) c->released[b] = true;
            c->held[b] = down;
            break;
        }
        case DisplayEventKind::ControllerAxisMotion: {
            ControllerState* c = FindController(e.device);
            const auto a = static_cast<std::size_t>(e.axis);
            if (c && a < c->axes.size()) c->axes[a] = std::clamp(e.axisValue, -1.0f, 1.0f);
            break;
        }
        case DisplayEventKind::Resized:
        case DisplayEventKind::QuitRequested: break;
        }
    }

    m_mouseDelta = m_mousePosition - mouseAtStart;
    m_touches.clear();
    for (Finger& f : m_fingers) {
        // Phase and delta are set on a copy; the finger keeps its raw touch for the next frame.
        Touch t = f.touch;
        // A tap shows Began now; the next frame clears the flag and shows Ended, and the frame
        // after that removes the finger. Canceled is tested before Ended because a canceled finger
        // has both flags set.
        if (f.beganThisFrame) t.phase = TouchPhase::Began;  // a tap within one frame ends in the next
        else if (f.canceled) t.phase = TouchPhase::Canceled;
        else if (f.ended) t.phase = TouchPhase::Ended;
        else if (f.movedThisFrame) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        // Net movement over the frame: x going from 10 to 25 and back to 20 gives 10.
        t.deltaPosition = f.beganThisFrame ? Vector2() : t.position - f.frameStart;
        m_touches.push_back(std::move(t));
    }
}

} // namespace engine
