#pragma once
// The frame's rendering: every enabled base camera in order of depth, each
// followed by the overlays of its stack. Per camera the before-culling and
// begin-camera events are raised, the installed features enqueue their
// passes, then the camera's command buffer is built: target, clear (and the
// sky for a Skybox clear), view and projection, the world's global values
// (fog, ambient, the sun), passes before the scene, the scene's renderers
// (culled by the camera, default shader pass), passes after, and runs on
// the installed backend. Pooled temporary textures age at the frame's end.

#include <string>
#include <vector>

#include "engine/render/CommandBuffer.h"
#include "engine/scene/Event.h"

namespace engine {

class Camera;
class Renderer;

// Where in a camera's rendering a pass runs.
enum class RenderPassEvent { BeforeRenderingOpaques = 250, AfterRenderingOpaques = 300, AfterRendering = 1000 };

struct CullingOptions {
    int cullingMask = -1;
    // Leave out renderers whose bounds are outside the camera's view.
    bool frustumCulling = true;
    // Leave out disabled renderers and those of inactive objects (always true
    // for the scene's list; false keeps renderers a pass hides on purpose).
    bool activeOnly = true;
};

struct CullingResults {
    std::vector<Renderer*> renderers;
};

struct DrawingSettings {
    // The shader pass each renderer draws with; renderers whose shader lacks it are skipped.
    std::string shaderPassName = "Default";
};

struct FilteringSettings {
    int layerMask = -1;
    int renderQueueMin = 0;
    int renderQueueMax = 5000;
};

// What a pass records into: the camera's own command buffer.
class ScriptableRenderContext {
public:
    explicit ScriptableRenderContext(CommandBuffer& buffer) : m_buffer(buffer) {}
    // Appends a copy of the commands to the camera's.
    void ExecuteCommandBuffer(const CommandBuffer& commands);
    CullingResults Cull(const Camera& camera, const CullingOptions& options) const;
    // The same into `out`, whose room a caller keeps between frames.
    void Cull(const Camera& camera, const CullingOptions& options, CullingResults& out) const;
    void DrawRenderers(const CullingResults& culled, const DrawingSettings& drawing, const FilteringSettings& filtering);
    CommandBuffer& buffer() { return m_buffer; }

private:
    CommandBuffer& m_buffer;
};

class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    virtual void Execute(ScriptableRenderContext& context, Camera& camera) = 0;
};

// Adds passes to each camera as it begins rendering.
class ScriptableRendererFeature {
public:
    virtual ~ScriptableRendererFeature() = default;
    virtual void AddRenderPasses(Camera& camera) = 0;
};

// Draws the interface's canvases; the interface installs one.
class CanvasDrawing {
public:
    virtual ~CanvasDrawing() = default;
    // The canvases the camera shows, recorded after its scene.
    virtual void DrawForCamera(Camera& camera, CommandBuffer& buffer) = 0;
    // The overlay canvases, recorded after every camera onto the screen.
    virtual void DrawOverlays(CommandBuffer& buffer) = 0;
};

// Immediate-mode drawing (the debug tools' windows), recorded after the
// overlay canvases onto the screen.
class ImmediateOverlay {
public:
    virtual ~ImmediateOverlay() = default;
    virtual void DrawOverlay(CommandBuffer& buffer) = 0;
};

class RenderPipeline {
public:
    // Null removes it.
    static void SetCanvasDrawing(CanvasDrawing* drawing);
    // Null removes it.
    static void SetImmediateOverlay(ImmediateOverlay* overlay);
    static ImmediateOverlay* immediateOverlay();
    // The overlay canvases' commands without running them (tests, tools).
    static void BuildOverlayCommands(CommandBuffer& buffer);
    // The canvases a camera shows, recorded into `buffer`: a pass that renders a secondary camera
    // inside another camera's frame draws them with its renderers.
    static void DrawCanvasesForCamera(Camera& camera, CommandBuffer& buffer);

    // Raised once per camera per frame, in stack order, before anything of it is built.
    static Event<Camera*>& beforeCameraCulling();
    // Raised as each camera begins rendering (after beforeCameraCulling), before its passes are gathered.
    static Event<Camera*>& beginCameraRendering();
    // The pass runs once, for this camera's next rendering (the caller keeps it alive).
    static void EnqueuePass(Camera& camera, ScriptableRenderPass& pass);
    // Features stay installed until removed; the caller keeps them alive.
    static void AddFeature(ScriptableRendererFeature& feature);
    static void RemoveFeature(ScriptableRendererFeature& feature);

    // Every enabled base camera and its stack; the app calls it once per frame.
    static void RenderCameras();
    // One camera now, enabled or not (a pass may ask for a disabled one);
    // a base camera's stack is not drawn with it.
    static void RenderCamera(Camera& camera);
    // The camera's commands without running them (tests, tools).
    static CommandBuffer BuildCameraCommands(Camera& camera);
    // The same, appended to `buffer` (a frame's drawing reuses one buffer's room).
    static void BuildCameraCommands(Camera& camera, CommandBuffer& buffer);

private:
    static void RenderStack(Camera& base);
};

} // namespace engine
