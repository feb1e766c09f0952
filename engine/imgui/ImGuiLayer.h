#pragma once
// Dear ImGui over the engine: its input comes from engine::Input, its font
// atlas is an engine texture, and each frame's draw lists become draws of our
// renderer (one per draw command, clipped by a scissor rectangle) on the
// screen after every camera. Main thread only; one layer at a time.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"

struct ImGuiContext;
struct ImDrawData;

namespace engine {

class Material;
class Mesh;
class Texture2D;

class ImGuiLayer final : public ImmediateOverlay {
public:
    ImGuiLayer();
    ~ImGuiLayer() override;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // What draws a frame's windows, called in order between the frame's start
    // and its end. Removed by the returned id.
    using Drawer = std::function<void()>;
    int AddDrawer(Drawer drawer);
    void RemoveDrawer(int id);

    // One whole frame over a target of `displaySize` pixels: input, the
    // drawers, the draw lists recorded into `buffer` (appended). The overlay
    // hook runs it with the frame's time over the screen.
    void Frame(float deltaTime, Vector2 displaySize, CommandBuffer& buffer);
    void DrawOverlay(CommandBuffer& buffer) override;

    // The atlas as uploaded; ImGui's texture id of the font is this texture.
    Texture2D* fontTexture() const { return m_font.get(); }
    ImGuiContext* context() const { return m_context; }
    // ImGui takes the pointer (the keyboard): the game behind should not.
    bool WantsMouse() const;
    bool WantsKeyboard() const;

    // The live layer; null when none.
    static ImGuiLayer* Current();

private:
    void FeedInput(float deltaTime, Vector2 displaySize);
    void Record(const ImDrawData& data, CommandBuffer& buffer);

    ImGuiContext* m_context = nullptr;
    std::unique_ptr<Texture2D> m_font;
    std::unique_ptr<Material> m_material;
    std::unique_ptr<Mesh> m_mesh;
    struct Entry {
        int id;
        Drawer drawer;
    };
    std::vector<Entry> m_drawers;
    int m_nextId = 1;
};

} // namespace engine
