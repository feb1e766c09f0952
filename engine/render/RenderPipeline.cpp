// RenderPipeline: culling, queues, passes and features for every camera.
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <array>

#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Queued {
    Handle<Camera> camera;
    ScriptableRenderPass* pass = nullptr;
};

std::vector<Queued>& Queue() {
    static std::vector<Queued> queue;
    return queue;
}

CanvasDrawing* g_canvasDrawing = nullptr;

std::vector<ScriptableRendererFeature*>& Features() {
    static std::vector<ScriptableRendererFeature*> features;
    return features;
}


void RunPasses(std::vector<ScriptableRenderPass*>& passes, RenderPassEvent when, ScriptableRenderContext& context,
               Camera& camera) {
    for (ScriptableRenderPass* pass : passes)
        if (pass->renderPassEvent == when) pass->Execute(context, camera);
}

void RunCameraBuffers(const Camera& camera, CameraEvent when, CommandBuffer& buffer) {
    for (const CommandBuffer* added : camera.GetCommandBuffers(when)) buffer.Append(*added);
}

// A draw in the scene's list, kept in order within its render queue.
struct SceneItem {
    int queue;
    std::size_t order;
    RenderCommand draw;
};

void CollectRenderers(const CullingResults& culled, const DrawingSettings& drawing, const FilteringSettings& filtering,
                      std::vector<SceneItem>& items) {
    for (Renderer* r : culled.renderers) {
        Mesh* mesh = r->GetMesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        const int layer = r->gameObject() ? r->gameObject()->layer() : 0;
        if ((filtering.layerMask & (1 << layer)) == 0) continue;
        const int subMeshes = std::min(static_cast<int>(r->sharedMaterials.size()), mesh->subMeshCount());
        for (int s = 0; s < subMeshes; ++s) {
            Material* material = r->sharedMaterials[static_cast<std::size_t>(s)].Get();
            if (!material || !material->shader()) continue;
            if (material->renderQueue < filtering.renderQueueMin || material->renderQueue > filtering.renderQueueMax)
                continue;
            const int pass = material->shader()->FindPass(drawing.shaderPassName);
            if (pass < 0) continue;
            DrawCommand draw;
            draw.mesh = mesh;
            draw.subMesh = s;
            draw.material = material;
            draw.pass = pass;
            draw.matrices.push_back(r->localToWorldMatrix());
            draw.properties = r->propertyBlock().properties();
            items.push_back(SceneItem{material->renderQueue, items.size(), std::move(draw)});
        }
    }
}

// This frame's Graphics draws the camera shows.
void CollectQueued(const Camera& camera, std::vector<SceneItem>& items) {
    const std::span<const QueuedDraw> queued = Graphics::queuedDraws();
    if (queued.empty()) return;
    const std::array<Plane, 6> planes = GeometryUtility::CalculateFrustumPlanes(camera);
    for (const QueuedDraw& q : queued) {
        if (!q.anyCamera && q.camera.Get() != &camera) continue;
        if (q.layer < 0 || q.layer > 31 || (camera.cullingMask & (1 << q.layer)) == 0) continue;
        if (q.culled && !GeometryUtility::TestPlanesAABB(planes, q.bounds)) continue;
        const auto* mesh = std::get_if<DrawCommand>(&q.command);
        const auto* procedural = std::get_if<ProceduralDrawCommand>(&q.command);
        if ((mesh ? mesh->pass : procedural ? procedural->pass : -1) < 0) continue;  // no default pass
        items.push_back(SceneItem{q.renderQueue, items.size(), q.command});
    }
}

void Emit(std::vector<SceneItem>& items, CommandBuffer& buffer) {
    std::stable_sort(items.begin(), items.end(), [](const SceneItem& a, const SceneItem& b) { return a.queue < b.queue; });
    for (SceneItem& item : items) {
        if (auto* d = std::get_if<DrawCommand>(&item.draw)) buffer.AddDraw(std::move(*d));
        else if (auto* p = std::get_if<ProceduralDrawCommand>(&item.draw)) buffer.AddDraw(std::move(*p));
    }
}

} // namespace

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& commands) { m_buffer.Append(commands); }

CullingResults ScriptableRenderContext::Cull(const Camera& camera, const CullingOptions& options) const {
    CullingResults out;
    const std::array<Plane, 6> planes = GeometryUtility::CalculateFrustumPlanes(camera);
    for (Renderer* r : Renderer::allRenderers()) {
        if (options.activeOnly && !r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject() ? r->gameObject()->layer() : 0;
        if ((options.cullingMask & (1 << layer)) == 0) continue;
        if (options.frustumCulling && r->GetMesh() && !GeometryUtility::TestPlanesAABB(planes, r->bounds())) continue;
        out.renderers.push_back(r);
    }
    return out;
}

void ScriptableRenderContext::DrawRenderers(const CullingResults& culled, const DrawingSettings& drawing,
                                            const FilteringSettings& filtering) {
    std::vector<SceneItem> items;
    CollectRenderers(culled, drawing, filtering, items);
    Emit(items, m_buffer);
}

Event<Camera*>& RenderPipeline::beforeCameraCulling() {
    static Event<Camera*> event;
    return event;
}

Event<Camera*>& RenderPipeline::beginCameraRendering() {
    static Event<Camera*> event;
    return event;
}

void RenderPipeline::EnqueuePass(Camera& camera, ScriptableRenderPass& pass) {
    Queue().push_back(Queued{Handle<Camera>(&camera), &pass});
}

void RenderPipeline::AddFeature(ScriptableRendererFeature& feature) {
    if (std::find(Features().begin(), Features().end(), &feature) == Features().end()) Features().push_back(&feature);
}

void RenderPipeline::RemoveFeature(ScriptableRendererFeature& feature) { std::erase(Features(), &feature); }

CommandBuffer RenderPipeline::BuildCameraCommands(Camera& camera) {
    Handle<Camera> alive(&camera);
    CommandBuffer buffer("Camera " + camera.name());
    beforeCameraCulling().Raise(&camera);
    if (!alive) return buffer;
    beginCameraRendering().Raise(&camera);
    if (!alive) return buffer;
    for (ScriptableRendererFeature* feature : std::vector<ScriptableRendererFeature*>(Features()))
        feature->AddRenderPasses(camera);
    std::vector<ScriptableRenderPass*> passes;
    std::erase_if(Queue(), [&](const Queued& q) {
        if (q.camera.Get() != &camera) return q.camera.IsMissing();
        passes.push_back(q.pass);
        return true;
    });
    buffer.SetRenderTarget(camera.targetTexture());
    buffer.SetViewport(camera.pixelRect());
    if (camera.renderType == CameraRenderType::Overlay) {
        // Over the base's picture: its colour stays.
        if (camera.clearDepth) buffer.ClearRenderTarget(true, false, camera.backgroundColor);
    } else if (camera.clearFlags != CameraClearFlags::Nothing)
        buffer.ClearRenderTarget(true, camera.clearFlags != CameraClearFlags::Depth, camera.backgroundColor);
    buffer.SetViewProjectionMatrices(camera.worldToCameraMatrix(), camera.projectionMatrix());
    RenderSettings::SetGlobals(buffer);
    if (camera.renderType == CameraRenderType::Base && camera.clearFlags == CameraClearFlags::Skybox) {
        Material* sky = camera.skybox() ? camera.skybox() : RenderSettings::skybox();
        if (sky) buffer.DrawFullScreen(sky);
    }
    ScriptableRenderContext context(buffer);
    RunPasses(passes, RenderPassEvent::BeforeRenderingOpaques, context, camera);
    RunCameraBuffers(camera, CameraEvent::BeforeForwardOpaque, buffer);
    CullingOptions culling;
    culling.cullingMask = camera.cullingMask;
    std::vector<SceneItem> scene;
    CollectRenderers(context.Cull(camera, culling), DrawingSettings{}, FilteringSettings{}, scene);
    CollectQueued(camera, scene);
    Emit(scene, buffer);
    RunCameraBuffers(camera, CameraEvent::AfterForwardOpaque, buffer);
    RunPasses(passes, RenderPassEvent::AfterRenderingOpaques, context, camera);
    if (g_canvasDrawing) g_canvasDrawing->DrawForCamera(camera, buffer);
    RunPasses(passes, RenderPassEvent::AfterRendering, context, camera);
    RunCameraBuffers(camera, CameraEvent::AfterEverything, buffer);
    return buffer;
}

void RenderPipeline::RenderCamera(Camera& camera) {
    const CommandBuffer buffer = BuildCameraCommands(camera);
    Graphics::ExecuteCommandBuffer(buffer);
}

void RenderPipeline::SetCanvasDrawing(CanvasDrawing* drawing) { g_canvasDrawing = drawing; }

void RenderPipeline::DrawCanvasesForCamera(Camera& camera, CommandBuffer& buffer) {
    if (g_canvasDrawing) g_canvasDrawing->DrawForCamera(camera, buffer);
}

void RenderPipeline::BuildOverlayCommands(CommandBuffer& buffer) {
    if (g_canvasDrawing) g_canvasDrawing->DrawOverlays(buffer);
}

void RenderPipeline::RenderStack(Camera& base) {
    Handle<Camera> alive(&base);
    RenderCamera(base);
    if (!alive) return;
    // A copy: a callback may change the stack.
    const std::vector<Handle<Camera>> stack = base.cameraStack;
    for (const Handle<Camera>& h : stack) {
        Camera* overlay = h.Get();
        if (!alive || !overlay || overlay == &base || overlay->renderType != CameraRenderType::Overlay ||
            !overlay->isActiveAndEnabled())
            continue;
        overlay->m_stackBase = &base;
        Handle<Camera> overlayAlive(overlay);
        RenderCamera(*overlay);
        if (overlayAlive) overlay->m_stackBase = nullptr;
    }
}

void RenderPipeline::RenderCameras() {
    for (Camera* camera : Camera::allCameras()) {
        Handle<Camera> alive(camera);
        // Overlays draw only in a base's stack.
        if (alive && camera->renderType == CameraRenderType::Base) RenderStack(*camera);
    }
    // Kept between frames, so its command list keeps its room.
    static CommandBuffer overlays("Overlay canvases");
    overlays.Clear();
    BuildOverlayCommands(overlays);
    if (overlays.sizeInCommands() > 0) Graphics::ExecuteCommandBuffer(overlays);
    Graphics::ClearQueuedDraws();
    if (RenderBackend* b = Graphics::backend()) b->EndFrame();
    RenderTexture::EndFrameTemporaries();
}

} // namespace engine
