#pragma once
// Finger paths scripted frame by frame through a headless display.
#include <memory>
#include <vector>

#include "engine/display/Display.h"
#include "engine/display/HeadlessDisplayBackend.h"

namespace engine::testing {

// Finger paths scripted frame by frame. Opens a headless display (the
// process's one while it lives), so game code reads the scripted fingers
// through engine::Input exactly as it reads real ones: ids, phases, start
// records and history come from the input state itself. Records queued with
// Down, Move, Up and Stroke become the input of the next Frame().
class ScriptedTouches {
public:
    // A screen of that size in pixels and DPI (0: unknown).
    explicit ScriptedTouches(int width = 1080, int height = 1920, float dpi = 0.0f);
    ~ScriptedTouches();
    ScriptedTouches(const ScriptedTouches&) = delete;
    ScriptedTouches& operator=(const ScriptedTouches&) = delete;

    bool IsOpen() const { return m_display && m_display->IsOpen(); }
    // Takes effect at the next Frame().
    void SetScreen(int width, int height, float dpi);

    // `finger` is the device's own key of the finger, not the engine's id.
    void Down(int finger, double time, Vector2 position);
    void Move(int finger, double time, Vector2 position);
    void Up(int finger, double time, Vector2 position);
    void Cancel(int finger, double time, Vector2 position);
    // `steps` moves in a straight line, evenly spaced in time and place, the
    // last one at (time, to).
    void Stroke(int finger, double fromTime, Vector2 from, double time, Vector2 to, int steps);
    // The left mouse button, which the input state turns into a simulated finger.
    void MouseDown(double time, Vector2 position);
    void MouseMove(double time, Vector2 position);
    void MouseUp(double time, Vector2 position);

    // Keys, the wheel, controllers: any event, as the display would report it.
    void Queue(const DisplayEvent& event);
    void Key(KeyCode key, bool down);

    // Delivers what was queued as one frame's input.
    void Frame();

    Display& display() { return *m_display; }

private:
    void Queue(DisplayEventKind kind, int finger, double time, Vector2 position);

    HeadlessDisplayBackend* m_backend = nullptr;
    std::unique_ptr<Display> m_display;
};

} // namespace engine::testing
