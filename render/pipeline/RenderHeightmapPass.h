#pragma once
// Renders a secondary camera (a track texture's or the ground's height map) into its target inside the
// frame of the camera being rendered; for a track, between the track-mesh draws.
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"

namespace vurn {

class TrackRenderSetupAndState;

class RenderHeightmapPass : public engine::ScriptableRenderPass {
public:
    // The transparent queues of the camera's layers (0 until prepared).
    engine::FilteringSettings m_FilteringSettings;
    engine::DrawingSettings m_DrawingSettings;
    engine::Handle<engine::Camera> m_useCamera;
    TrackRenderSetupAndState* m_trackRender = nullptr;

    explicit RenderHeightmapPass(engine::RenderPassEvent event);

    void PrepForCamera(engine::Camera* camera, TrackRenderSetupAndState* state);
    void Execute(engine::ScriptableRenderContext& context, engine::Camera& camera) override;

private:
    // Kept between executions, so its command list keeps its room.
    engine::CommandBuffer m_buffer{"RenderHeightmapPass"};
};

} // namespace vurn
