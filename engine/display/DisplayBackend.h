#pragma once
// A window with a drawing context and its events, and the screen facts it reports.
#include <string>
#include <vector>

#include "engine/Status.h"
#include "engine/application/Screen.h"
#include "engine/display/DisplayEvent.h"
#include "engine/math/Rect.h"

namespace engine {

struct WindowSettings {
    std::string title = "Vurn";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

// What the window tells the game about the screen.
struct DisplayFacts {
    // The drawable size in pixels (larger than the window on high-DPI screens).
    int width = 0;
    int height = 0;
    // Dots per inch; 0 when the platform does not say.
    float dpi = 0.0f;
    // The part of the screen free of notches and bars, in pixels, origin bottom left.
    Rect safeArea;
    bool fullscreen = false;
    bool vsync = false;
    // The display's full-screen modes.
    std::vector<Resolution> modes;
};

// A window with a drawing context and its events. The SDL2 one is the
// desktop's; the headless one has no window and plays events a test scripts.
// Main thread only.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual Status Open(const WindowSettings& settings) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<DisplayEvent>& out) = 0;
    // Shows the frame drawn since the last present.
    virtual void Present() = 0;
    virtual Status SetFullscreen(bool fullscreen) = 0;
    virtual DisplayFacts facts() const = 0;
};

} // namespace engine
