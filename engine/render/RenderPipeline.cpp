// RenderPipeline: culling, queues, passes and features for every camera.
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Builds and runs a frame's commands. RenderCameras hands each base camera to RenderStack, which
// draws it and then its overlays through RenderCamera; that fills a kept buffer by
// BuildCameraCommands and executes it. Renderers and queued Graphics draws meet in one SceneList,
// which Emit sorts into the buffer, while passes wait in PipelineQueue until their camera is next
// built. Callbacks may destroy cameras or render others midway, hence the handles and the working
// storage per nesting depth. The shared state is static and unlocked, so calls must stay on one
// thread.
struct PipelineDraw {
    Handle<Camera> camera;
    ScriptableRenderPass* pass = nullptr;
};

// Holds passes for all cameras together; BuildCameraCommands takes out those of its own camera.
std::vector<PipelineDraw>& PipelineQueue() {
    static std::vector<PipelineDraw> queue;
    return queue;
}

// Neither pointer is owned. Null means none is installed, and each use checks for it.
CanvasDrawing* g_canvasDrawing = nullptr;
ImmediateOverlay* g_immediateOverlay = nullptr;

// Installation order is the order in which features add their passes.
std::vector<ScriptableRendererFeature*>& Features() {
    static std::vector<ScriptableRendererFeature*> features;
    return features;
}


// Passes of the same event run in the order they were enqueued. The list was already taken out of
// the queue, so a pass enqueued from Execute waits for the camera's next build.
void RunPasses(std::vector<ScriptableRenderPass*>& passes, RenderPassEvent when, ScriptableRenderContext& context,
               Camera& camera) {
    for (ScriptableRenderPass* pass : passes)
        if (pass->renderPassEvent == when) pass->Execute(context, camera);
}

// A draw in the scene's list, kept in order within its render queue: a renderer's draw (by index in
// the list's own draws) or a queued Graphics draw (which lives until the frame's end).
struct SceneItem {
    int queue;
    // Position at which the item was added; it breaks ties between equal queues.
    std::size_t order;
    // An index and not a pointer, because rendererDraws may move as it grows. It is -1 for a
    // queued draw, where `queued` is set instead.
    int rendererDraw;
    const RenderCommand* queued;
};

// Kept between frames: the draws' matrix and value lists keep their room.
struct SceneList {
    std::vector<RenderCommand> rendererDraws;
    // Number of slots in use; those past it are leftovers waiting to be reused.
    std::size_t rendererDrawCount = 0;
    std::vector<SceneItem> items;

    // Leaves rendererDraws itself alone: clearing it would destroy the draws and free the room
    // inside them.
    void Clear() {
        rendererDrawCount = 0;
        items.clear();
    }
    // The slot may still hold an earlier draw, so the caller must set every field it relies on.
    // The reference lasts only until the next call, which may grow the vector.
    DrawCommand& NextRendererDraw() {
        if (rendererDrawCount == rendererDraws.size()) rendererDraws.emplace_back();
        RenderCommand& slot = rendererDraws[rendererDrawCount++];
        if (auto* held = std::get_if<DrawCommand>(&slot)) return *held;
        return slot.emplace<DrawCommand>();
    }
};

// Adds one item per drawable submesh, without clearing the list first, so the caller does that.
void CollectRenderers(const CullingResults& culled, const DrawingSettings& drawing, const FilteringSettings& filtering,
                      SceneList& list) {
    for (Renderer* r : culled.renderers) {
        Mesh* mesh = r->GetMesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        // A renderer without a game object counts as layer 0.
        const int layer = r->gameObject() ? r->gameObject()->layer() : 0;
        if ((filtering.layerMask & (1 << layer)) == 0) continue;
        // Materials pair with submeshes by index, and the shorter list sets the count: 3 materials
        // on 2 submeshes give 2 draws, as do 2 materials on 3 submeshes.
        const int subMeshes = std::min(static_cast<int>(r->sharedMaterials.size()), mesh->subMeshCount());
        for (int s = 0; s < subMeshes; ++s) {
            Material* material = r->sharedMaterials[static_cast<std::size_t>(s)].Get();
            if (!material || !material->shader()) continue;
            // Both ends of the range are included, so with the default maximum a queue of 5000
            // still draws.
            if (material->renderQueue < filtering.renderQueueMin || material->renderQueue > filtering.renderQueueMax)
                continue;
            const int pass = material->shader()->FindPass(drawing.shaderPassName);
            if (pass < 0) continue;
            // Read before NextRendererDraw raises the count, so it names the slot about to be
            // filled.
            const int index = static_cast<int>(list.rendererDrawCount);
            DrawCommand& draw = list.NextRendererDraw();
            draw.mesh = mesh;
            draw.subMesh = s;
            draw.material = material;
            draw.pass = pass;
            // Replaces whatever matrices the reused slot held while keeping their storage.
            draw.matrices.assign(1, r->localToWorldMatrix());
            draw.instanced = false;
            draw.properties = r->propertyBlock().properties();
            list.items.push_back(SceneItem{material->renderQueue, list.items.size(), index, nullptr});
        }
    }
}

// This frame's Graphics draws the camera shows.
void CollectQueued(const Camera& camera, SceneList& list) {
    const std::span<const QueuedDraw> queued = Graphics::queuedDraws();
    if (queued.empty()) return;
    const std::array<Plane, 6> planes = GeometryUtility::CalculateFrustumPlanes(camera);
    for (const QueuedDraw& q : queued) {
        // A draw meant for a camera since destroyed matches none and is skipped.
        if (!q.anyCamera && q.camera.Get() != &camera) continue;
        // The range test must come before the shift, as shifting an int by a negative amount or by
        // its full width is undefined.
        if (q.layer < 0 || q.layer > 31 || (camera.cullingMask & (1 << q.layer)) == 0) continue;
        if (q.culled && !GeometryUtility::TestPlanesAABB(planes, q.bounds)) continue;
        const auto* mesh = std::get_if<DrawCommand>(&q.command);
        const auto* procedural = std::get_if<ProceduralDrawCommand>(&q.command);
        // A command that is neither kind of draw also counts as -1 and is left out.
        if ((mesh ? mesh->pass : procedural ? procedural->pass : -1) < 0) continue;  // no default pass
        // Points into the Graphics queue, so that queue must not change before Emit has run.
        list.items.push_back(SceneItem{q.renderQueue, list.items.size(), -1, &q.command});
    }
}

// By queue, in order within one (a sort in place: stable_sort would take a buffer from the heap).
void Emit(SceneList& list, CommandBuffer& buffer) {
    // `order` is unique within the list, so no two items compare equal and the unstable sort still
    // gives one result. Items with (queue, order) of (3000, 0), (2000, 1), (2000, 2) come out with
    // orders 1, 2, 0.
    std::sort(list.items.begin(), list.items.end(), [](const SceneItem& a, const SceneItem& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.order < b.order;
    });
    for (const SceneItem& item : list.items)
        buffer.AddCommand(item.queued ? *item.queued : list.rendererDraws[static_cast<std::size_t>(item.rendererDraw)]);
}

// What building one camera's commands needs, kept between frames. One per depth of nesting, as a pass
// may draw another camera while its own is being built.
struct CameraScratch {
    CommandBuffer buffer;
    std::vector<ScriptableRendererFeature*> features;
    std::vector<ScriptableRenderPass*> passes;
    CullingResults culled;
    SceneList scene;
};

// Lends out the scratch for the current nesting depth and gives it back at the end of the scope.
// The outermost build gets entry 0, and one started inside it gets entry 1. The contents are left
// over from the last use, so the borrower clears what it needs. Leases must end in reverse order
// of their creation.
class ScratchLease {
public:
    ScratchLease() {
        static std::vector<std::unique_ptr<CameraScratch>> pool;
        // Grows only at a new greatest depth. The entries are held by pointer, so outer leases
        // stay valid when the vector moves.
        if (s_depth == pool.size()) pool.push_back(std::make_unique<CameraScratch>());
        m_scratch = pool[s_depth++].get();
    }
    ~ScratchLease() { --s_depth; }
    // A copy would lower s_depth twice, and a build in progress would then share its scratch.
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    CameraScratch& operator*() const { return *m_scratch; }
    CameraScratch* operator->() const { return m_scratch; }

private:
    inline static std::size_t s_depth = 0;
    CameraScratch* m_scratch;
};

} // namespace

// Only records; the commands run when the camera's whole buffer is executed.
void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& commands) { m_buffer.Append(commands); }

CullingResults ScriptableRenderContext::Cull(const Camera& camera, const CullingOptions& options) const {
    CullingResults out;
    Cull(camera, options, out);
    return out;
}

void ScriptableRenderContext::Cull(const Camera& camera, const CullingOptions& options, CullingResults& out) const {
    static std::vector<Renderer*> all;
    // Only active, enabled renderers are listed (so activeOnly changes nothing), and only the camera's layers.
    Renderer::GetAllRenderers(all, options.cullingMask);
    out.renderers.clear();
    const std::array<Plane, 6> planes = GeometryUtility::CalculateFrustumPlanes(camera);
    for (Renderer* r : all) {
        // A renderer without a mesh skips the bounds test and stays in the results;
        // CollectRenderers drops it later.
        if (options.frustumCulling && r->GetMesh() && !GeometryUtility::TestPlanesAABB(planes, r->bounds())) continue;
        out.renderers.push_back(r);
    }
}

void ScriptableRenderContext::DrawRenderers(const CullingResults& culled, const DrawingSettings& drawing,
                                            const FilteringSettings& filtering) {
    // Separate from the camera's own scene list, so a pass calling this doesn't disturb it.
    // Sorting covers this one call: draws of two calls are not interleaved.
    static SceneList list;
    list.Clear();
    CollectRenderers(culled, drawing, filtering, list);
    Emit(list, m_buffer);
}

Event<Camera*>& RenderPipeline::beforeCameraCulling() {
    static Event<Camera*> event;
    return event;
}

Event<Camera*>& RenderPipeline::beginCameraRendering() {
    static Event<Camera*> event;
    return event;
}

// Duplicates are not checked: a pass enqueued twice runs twice.
void RenderPipeline::EnqueuePass(Camera& camera, ScriptableRenderPass& pass) {
    PipelineQueue().push_back(PipelineDraw{Handle<Camera>(&camera), &pass});
}

// Adding an installed feature again changes nothing, so its passes aren't added twice.
void RenderPipeline::AddFeature(ScriptableRendererFeature& feature) {
    if (std::find(Features().begin(), Features().end(), &feature) == Features().end()) Features().push_back(&feature);
}

void RenderPipeline::RemoveFeature(ScriptableRendererFeature& feature) { std::erase(Features(), &feature); }

// Raises the events and uses up the enqueued passes just as real rendering does, so those passes
// won't run again in the camera's next rendering.
CommandBuffer RenderPipeline::BuildCameraCommands(Camera& camera) {
    CommandBuffer buffer("Camera " + camera.name());
    BuildCameraCommands(camera, buffer);
    return buffer;
}

void RenderPipeline::BuildCameraCommands(Camera& camera, CommandBuffer& buffer) {
    // Taken before any callback runs, as a listener may destroy the camera and leave the reference
    // dangling.
    Handle<Camera> alive(&camera);
    ScratchLease scratch;
    beforeCameraCulling().Raise(&camera);
    if (!alive) return;
    beginCameraRendering().Raise(&camera);
    if (!alive) return;
    // A copy: a feature may remove itself.
    scratch->features.assign(Features().begin(), Features().end());
    // Must come before the queue is emptied below, so that passes enqueued here run in this same
    // build.
    for (ScriptableRendererFeature* feature : scratch->features) feature->AddRenderPasses(camera);
    std::vector<ScriptableRenderPass*>& passes = scratch->passes;
    passes.clear();
    // Takes this camera's passes out in order, drops those whose camera is gone and keeps the rest
    // for their own cameras.
    std::erase_if(PipelineQueue(), [&](const PipelineDraw& q) {
        if (q.camera.Get() != &camera) return q.camera.IsMissing();
        passes.push_back(q.pass);
        return true;
    });
    buffer.SetRenderTarget(camera.targetTexture());
    buffer.SetViewport(camera.pixelRect());
    // An overlay ignores clearFlags and clears at most depth. For other cameras Nothing clears
    // nothing, Depth keeps the colour, and the remaining flags clear both.
    if (camera.renderType == CameraRenderType::Overlay) {
        // Over the base's picture: its colour stays.
        if (camera.clearDepth) buffer.ClearRenderTarget(true, false, camera.backgroundColor);
    } else if (camera.clearFlags != CameraClearFlags::Nothing)
        buffer.ClearRenderTarget(true, camera.clearFlags != CameraClearFlags::Depth, camera.backgroundColor);
    buffer.SetViewProjectionMatrices(camera.worldToCameraMatrix(), camera.projectionMatrix());
    RenderSettings::SetGlobals(buffer);
    // The camera's own sky wins over the world's; with neither, the cleared background stays. It
    // follows SetGlobals so that its shader can read this camera's globals.
    if (camera.renderType == CameraRenderType::Base && camera.clearFlags == CameraClearFlags::Skybox) {
        Material* sky = camera.skybox() ? camera.skybox() : RenderSettings::skybox();
        if (sky) buffer.DrawFullScreen(sky);
    }
    // The camera's added buffers, at their stages, in the order added.
    auto runAdded = [&](CameraEvent when) {
        for (const Camera::AddedBuffer& a : camera.m_commandBuffers)
            if (a.when == when) buffer.Append(*a.buffer);
    };
    // Wraps the same buffer, so whatever a pass records lands exactly at its stage.
    ScriptableRenderContext context(buffer);
    RunPasses(passes, RenderPassEvent::BeforeRenderingOpaques, context, camera);
    runAdded(CameraEvent::BeforeForwardOpaque);
    CullingOptions culling;
    culling.cullingMask = camera.cullingMask;
    // Culling comes after the early passes, so changes they make to renderers or to the camera's
    // view count here.
    context.Cull(camera, culling, scratch->culled);
    scratch->scene.Clear();
    CollectRenderers(scratch->culled, DrawingSettings{}, FilteringSettings{}, scratch->scene);
    // Added after the renderers, so within an equal queue the queued draws come later.
    CollectQueued(camera, scratch->scene);
    Emit(scratch->scene, buffer);
    runAdded(CameraEvent::AfterForwardOpaque);
    RunPasses(passes, RenderPassEvent::AfterRenderingOpaques, context, camera);
    if (g_canvasDrawing) g_canvasDrawing->DrawForCamera(camera, buffer);
    RunPasses(passes, RenderPassEvent::AfterRendering, context, camera);
    runAdded(CameraEvent::AfterEverything);
}

// Builds and executes at once. A nested call runs its commands while the outer camera's are still
// being recorded, so the nested picture is ready before the outer buffer executes.
void RenderPipeline::RenderCamera(Camera& camera) {
    // One kept buffer per depth of nesting (a pass may draw another camera meanwhile).
    static std::vector<std::unique_ptr<CommandBuffer>> buffers;
    static std::size_t depth = 0;
    if (depth == buffers.size()) buffers.push_back(std::make_unique<CommandBuffer>());
    CommandBuffer& buffer = *buffers[depth++];
    buffer.Clear();
    // Assigned in place, so a warm frame's name fits the room it had.
    buffer.name.assign("Camera ").append(camera.name());
    BuildCameraCommands(camera, buffer);
    Graphics::ExecuteCommandBuffer(buffer);
    // Released only after execution: a lower depth any earlier would let a nested call clear this
    // buffer.
    --depth;
}

void RenderPipeline::SetCanvasDrawing(CanvasDrawing* drawing) { g_canvasDrawing = drawing; }

void RenderPipeline::SetImmediateOverlay(ImmediateOverlay* overlay) { g_immediateOverlay = overlay; }
ImmediateOverlay* RenderPipeline::immediateOverlay() { return g_immediateOverlay; }

void RenderPipeline::DrawCanvasesForCamera(Camera& camera, CommandBuffer& buffer) {
    if (g_canvasDrawing) g_canvasDrawing->DrawForCamera(camera, buffer);
}

// Adds nothing when no canvas drawing is installed.
void RenderPipeline::BuildOverlayCommands(CommandBuffer& buffer) {
    if (g_canvasDrawing) g_canvasDrawing->DrawOverlays(buffer);
}

void RenderPipeline::RenderStack(Camera& base) {
    Handle<Camera> alive(&base);
    RenderCamera(base);
    if (!alive) return;
    // A copy: a callback may change the stack (kept, so that its room is reused).
    static std::vector<Handle<Camera>> stack;
    stack.assign(base.cameraStack.begin(), base.cameraStack.end());
    for (const Handle<Camera>& h : stack) {
        Camera* overlay = h.Get();
        // Checked anew for each entry, since rendering the previous overlay may have destroyed the
        // base or disabled this one. Refusing the base itself keeps it from being drawn twice.
        if (!alive || !overlay || overlay == &base || overlay->renderType != CameraRenderType::Overlay ||
            !overlay->isActiveAndEnabled())
            continue;
        // Set only while the overlay renders in this stack.
        overlay->m_stackBase = &base;
        Handle<Camera> overlayAlive(overlay);
        RenderCamera(*overlay);
        // The overlay may have been destroyed by its own rendering, so the pointer is used again
        // only if the handle still holds.
        if (overlayAlive) overlay->m_stackBase = nullptr;
    }
}

void RenderPipeline::RenderCameras() {
    static std::vector<Camera*> cameras;
    Camera::GetAllCameras(cameras);
    for (Camera* camera : cameras) {
        Handle<Camera> alive(camera);
        // Overlays draw only in a base's stack.
        if (alive && camera->renderType == CameraRenderType::Base) RenderStack(*camera);
    }
    // Kept between frames, so its command list keeps its room.
    static CommandBuffer overlays("Overlay canvases");
    overlays.Clear();
    BuildOverlayCommands(overlays);
    if (overlays.sizeInCommands() > 0) Graphics::ExecuteCommandBuffer(overlays);
    if (g_immediateOverlay) {
        static CommandBuffer immediate("Immediate overlay");
        immediate.Clear();
        g_immediateOverlay->DrawOverlay(immediate);
        if (immediate.sizeInCommands() > 0) Graphics::ExecuteCommandBuffer(immediate);
    }
    // Must wait until every camera is done, as each one reads the same queued draws and its scene
    // list points into them.
    Graphics::ClearQueuedDraws();
    if (RenderBackend* b = Graphics::backend()) b->EndFrame();
    RenderTexture::EndFrameTemporaries();
}

} // namespace engine
