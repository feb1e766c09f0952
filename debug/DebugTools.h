#pragma once
// The development tools of a run started with them: the ImGui layer over the
// screen, the debug options panel with the game's options (F1), the input
// debugger (F2) and the offline queue's keys (M logs it, N empties it). The
// stored debug options are loaded when they start.

#include <memory>

#include "engine/scene/Event.h"

namespace engine {
class ImGuiLayer;
}

namespace vurn {

class DebugOptionsPanel;

class DebugTools {
public:
    static std::unique_ptr<DebugTools> Start();
    ~DebugTools();
    DebugTools(const DebugTools&) = delete;
    DebugTools& operator=(const DebugTools&) = delete;

    // The keys' work of one frame (the render event runs it).
    void Update();

    DebugOptionsPanel& panel() { return *m_panel; }
    engine::ImGuiLayer& layer() { return *m_layer; }

private:
    DebugTools() = default;
    std::unique_ptr<engine::ImGuiLayer> m_layer;
    std::shared_ptr<DebugOptionsPanel> m_panel;
    engine::EventSubscription m_frame;
};

} // namespace vurn
