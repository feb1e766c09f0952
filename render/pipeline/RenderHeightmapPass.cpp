// RenderHeightmapPass: target and clear, the track meshes, the culled renderers, the after-renderer meshes.
#include "render/pipeline/RenderHeightmapPass.h"

#include "engine/ProcessInstance.h"
#include "engine/render/Camera.h"
#include "render/track/TrackRenderer.h"

namespace vurn {

RenderHeightmapPass::RenderHeightmapPass(engine::RenderPassEvent event) {
    renderPassEvent = event;
    m_FilteringSettings.layerMask = 0;
    m_FilteringSettings.renderQueueMin = 2501;
    m_FilteringSettings.renderQueueMax = 5000;
}

void RenderHeightmapPass::PrepForCamera(engine::Camera* camera, TrackRenderSetupAndState* state) {
    m_useCamera = camera;
    m_FilteringSettings.layerMask = camera ? camera->cullingMask : 0;
    m_trackRender = state;
}

void RenderHeightmapPass::Execute(engine::ScriptableRenderContext& context, engine::Camera& camera) {
    engine::Camera* use = m_useCamera.Get();
    if (!use) return;
    TrackRenderer* renderer = m_trackRender ? engine::ProcessInstance<TrackRenderer>::Get() : nullptr;
    m_buffer.Clear();
    // The secondary camera's texture, cleared to opaque black (colour only).
    m_buffer.SetRenderTarget(use->targetTexture());
    m_buffer.SetViewport(use->pixelRect());
    m_buffer.ClearRenderTarget(false, true, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    m_buffer.SetViewProjectionMatrices(use->worldToCameraMatrix(), use->projectionMatrix());
    if (renderer) renderer->DrawTrackMeshes(*m_trackRender, m_buffer);
    context.ExecuteCommandBuffer(m_buffer);
    m_buffer.Clear();
    // The secondary camera is never enabled: its renderers are culled with inactive ones kept out, as ever.
    engine::CullingOptions culling;
    culling.cullingMask = use->cullingMask;
    context.DrawRenderers(context.Cull(*use, culling), m_DrawingSettings, m_FilteringSettings);
    // The engine draws canvases apart from renderers: the track canvases' region widgets are drawn here.
    engine::RenderPipeline::DrawCanvasesForCamera(*use, context.buffer());
    if (renderer) TrackRenderer::DrawTrackMeshesAfterRenderers(*m_trackRender, &m_buffer);
    // Back to the camera being rendered.
    m_buffer.SetRenderTarget(camera.targetTexture());
    m_buffer.SetViewport(camera.pixelRect());
    m_buffer.SetViewProjectionMatrices(camera.worldToCameraMatrix(), camera.projectionMatrix());
    context.ExecuteCommandBuffer(m_buffer);
    m_buffer.Clear();
}

} // namespace vurn
