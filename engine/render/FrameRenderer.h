#pragma once
// The game's rendering while a window is open: an OpenGL backend on the
// window's context, installed as the process's one, drawing every enabled
// camera at each frame's render event. Ends (and removes the backend) before
// the window's context closes.

#include <memory>

#include "engine/Status.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Event.h"

namespace engine {

class FrameRenderer {
public:
    // Needs the window's OpenGL context current on this thread.
    static Result<std::unique_ptr<FrameRenderer>> Start();
    ~FrameRenderer();

private:
    FrameRenderer() = default;
    std::shared_ptr<RenderBackend> m_backend;
    EventSubscription m_frame;
};

} // namespace engine
