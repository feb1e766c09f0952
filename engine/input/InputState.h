#pragma once
// Turns one frame's window events into touches, keys and controller states.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayEvent.h"
#include "engine/input/InputCodes.h"
#include "engine/input/Touch.h"

namespace engine {

struct ControllerState {
    std::int64_t device = 0;
    std::string name;
    std::array<bool, static_cast<int>(ControllerButton::Count)> held{};
    std::array<bool, static_cast<int>(ControllerButton::Count)> pressed{};
    std::array<bool, static_cast<int>(ControllerButton::Count)> released{};
    std::array<float, static_cast<int>(ControllerAxis::Count)> axes{};
};

// Turns one frame's window events into touches, keys and controllers.
// A press or release shows for exactly the frame whose events held it.
class InputState {
public:
    // Longest kept history of a finger; older records are dropped.
    static constexpr std::size_t kMaxHistory = 128;

    // Begins a frame with the events that arrived since the last one.
    void BeginFrame(std::span<const DisplayEvent> events);

    const std::vector<Touch>& touches() const { return m_touches; }
    bool simulateTouchesFromMouse() const { return m_simulateMouse; }
    void SetSimulateTouchesFromMouse(bool on);

    // Mouse buttons tracked: 0 left, 1 right, 2 middle, then the side buttons.
    static constexpr int kMouseButtons = 7;

    bool GetKey(KeyCode key) const { return CodeFlag(key, m_held, 0); }
    bool GetKeyDown(KeyCode key) const { return CodeFlag(key, m_pressed, 1); }
    bool GetKeyUp(KeyCode key) const { return CodeFlag(key, m_released, 2); }
    // The device's back key (Escape on a desktop), once per press.
    bool backKeyDown() const { return GetKeyDown(KeyCode::Escape); }

    const std::vector<ControllerState>& controllers() const { return m_controllers; }

    // The pointer's last position in screen pixels, and whether a mouse button
    // (0 left, 1 right, 2 middle, 3 to 6 the side buttons) is held.
    Vector2 mousePosition() const { return m_mousePosition; }
    bool GetMouseButton(int button) const { return MouseFlag(m_mouseHeld, button); }
    // Whether the button went down (up) this frame; both when it did both.
    bool GetMouseButtonDown(int button) const { return MouseFlag(m_mousePressed, button); }
    bool GetMouseButtonUp(int button) const { return MouseFlag(m_mouseReleased, button); }
    // The wheel's steps this frame (y up, x right).
    Vector2 mouseScrollDelta() const { return m_scrollDelta; }
    // How far the pointer moved this frame, in screen pixels.
    Vector2 mouseDelta() const { return m_mouseDelta; }
    // A named axis: "Mouse X" and "Mouse Y" (the pointer's movement this frame,
    // kMouseAxisScale per pixel) and "joystick N analog M" (axis M of the Nth
    // controller, N from 1); 0 for any other name.
    float GetAxisRaw(std::string_view axisName) const;
    static constexpr float kMouseAxisScale = 0.1f;
    // Whether a real touch (not one made from the mouse) has been seen.
    bool touchSeen() const { return m_touchSeen; }
    // The text typed this frame (UTF-8).
    const std::string& inputString() const { return m_inputString; }
    // The text an input method is composing, kept until it commits or drops it.
    const std::string& compositionString() const { return m_composition; }
    IMECompositionMode imeCompositionMode() const { return m_imeMode; }
    void SetImeCompositionMode(IMECompositionMode mode) { m_imeMode = mode; }
    // Where a text field wants the input method's window (screen pixels).
    Vector2 compositionCursorPos() const { return m_compositionCursorPos; }
    void SetCompositionCursorPos(Vector2 position) { m_compositionCursorPos = position; }

    void Clear();

private:
    struct Finger {
        bool fromMouse = false;
        std::int64_t device = 0;
        bool ended = false;
        bool canceled = false;
        bool movedThisFrame = false;
        bool beganThisFrame = false;
        // Where the finger was when the frame began.
        Vector2 frameStart;
        Touch touch;
    };
    static bool MouseFlag(const std::array<bool, kMouseButtons>& flags, int button) {
        return button >= 0 && button < kMouseButtons && flags[static_cast<std::size_t>(button)];
    }
    // Mouse codes read the mouse's buttons, joystick codes the controllers' buttons.
    bool CodeFlag(KeyCode key, const std::array<bool, kKeyCodeLimit>& keys, int which) const;
    void MouseButton(const DisplayEvent& e);
    void Text(const DisplayEvent& e);
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    static bool Valid(KeyCode key) { return key > KeyCode::None && static_cast<int>(key) < kKeyCodeLimit; }
    Finger* FindFinger(bool fromMouse, std::int64_t device);
    void Down(bool fromMouse, const DisplayEvent& e);
    void Move(Finger& finger, double time, Vector2 position);
    int FreeFingerId() const;
    ControllerState* FindController(std::int64_t device);

    std::vector<Finger> m_fingers;
    std::vector<Touch> m_touches;
    bool m_simulateMouse = true;
    std::array<bool, kKeyCodeLimit> m_held{};
    std::array<bool, kKeyCodeLimit> m_pressed{};
    std::array<bool, kKeyCodeLimit> m_released{};
    std::vector<ControllerState> m_controllers;
    Vector2 m_mousePosition;
    std::string m_inputString;
    std::string m_composition;
    IMECompositionMode m_imeMode = IMECompositionMode::Auto;
    Vector2 m_compositionCursorPos;
    std::array<bool, kMouseButtons> m_mouseHeld{};
    std::array<bool, kMouseButtons> m_mousePressed{};
    std::array<bool, kMouseButtons> m_mouseReleased{};
    Vector2 m_scrollDelta;
    Vector2 m_mouseDelta;
    bool m_touchSeen = false;
};

} // namespace engine
