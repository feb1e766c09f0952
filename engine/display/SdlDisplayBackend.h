#pragma once
// The desktop's window: SDL2 with an OpenGL 3.3 core context.
#include <map>

#include "engine/display/DisplayBackend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop's window: SDL2 with an OpenGL 3.3 core context whose functions
// come through libepoxy.
class SdlDisplayBackend final : public DisplayBackend {
public:
    ~SdlDisplayBackend() override;
    // True when a window system is named and SDL2 loads (checked without
    // opening a window); why SDL2 did not load is logged once.
    static bool DisplayAvailable();

    Status Open(const WindowSettings& settings) override;
    void Close() override;
    bool IsOpen() const override { return m_window != nullptr; }
    void PollEvents(std::vector<DisplayEvent>& out) override;
    void Present() override;
    Status SetFullscreen(bool fullscreen) override;
    DisplayFacts facts() const override;

private:
    bool Translate(const SDL_Event& in, DisplayEvent& out);
    // Controllers coming and going, their buttons and axes.
    bool TranslateController(const SDL_Event& in, DisplayEvent& out);
    double EventTime(unsigned int timestampMs) const;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_vsync = false;
    // Open controllers by instance id.
    std::map<int, void*> m_controllers;
};

} // namespace engine
