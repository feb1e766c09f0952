#pragma once
// The game's window: owns its backend, pumps events into the input state and keeps the screen facts.
#include <memory>
#include <vector>

#include "engine/Status.h"
#include "engine/display/DisplayBackend.h"
#include "engine/input/InputState.h"

namespace engine {

// The game's window: owns a backend, pumps its events into the input state
// once per frame and keeps the screen facts. While a display is open it is
// the process's one (Display::Current, and the Input facade reads it).
// Main thread only.
class Display {
public:
    explicit Display(std::unique_ptr<DisplayBackend> backend);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    static Display* Current();

    Status Open(const WindowSettings& settings);
    void Close();
    bool IsOpen() const;

    // Before a frame: the new events become this frame's input; a resize
    // updates the facts; a close of the window is remembered.
    void Pump();
    // After a frame: shows what it drew.
    void Present();

    Status SetFullscreen(bool fullscreen);
    Status ToggleFullscreen() { return SetFullscreen(!m_facts.fullscreen); }

    const DisplayFacts& facts() const { return m_facts; }
    InputState& input() { return m_input; }
    const InputState& input() const { return m_input; }
    bool closeRequested() const { return m_closeRequested; }
    DisplayBackend& backend() { return *m_backend; }

private:
    void RefreshFacts();

    std::unique_ptr<DisplayBackend> m_backend;
    DisplayFacts m_facts;
    InputState m_input;
    std::vector<DisplayEvent> m_events;
    bool m_closeRequested = false;
};

} // namespace engine
