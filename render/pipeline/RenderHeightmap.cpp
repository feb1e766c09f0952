// RenderHeightmap: per camera, the track state's camera and the ground's height-map camera, each its own pass.
#include "render/pipeline/RenderHeightmap.h"

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "render/pipeline/HeightmapGroundSeam.h"
#include "core/debug/DebugOptions.h"
#include "render/track/TrackRenderer.h"

namespace vurn {

// Renders up to two secondary cameras inside a main camera's frame: AddRenderPasses asks the track
// renderer and the ground for their cameras, and AddCamera prepares a pass for each one found and
// enqueues it. Each source has its own pass object because a pass holds a single camera and track
// state, so with a shared one the second preparation would overwrite the first.
// RenderPipelineFeatures turns its named entries into features once and registers them with the
// engine's pipeline.
void RenderHeightmap::Create() {
    renderObjectsPass = std::make_unique<RenderHeightmapPass>(settings.Event);
    groundPass = std::make_unique<RenderHeightmapPass>(settings.Event);
}

void RenderHeightmap::AddRenderPasses(engine::Camera& camera) {
    if (!renderObjectsPass || !groundPass) Create();
    const TrackRenderer* renderer = engine::ProcessInstance<TrackRenderer>::Get();
    // The debug switch that turns the track cameras off leaves the track textures as they are.
    if (renderer && DebugOptions::EnableTrackCamera) {
        const auto [trackCamera, state] = renderer->PrepTrackCamera(&camera);
        AddCamera(camera, *renderObjectsPass, trackCamera, state);
    }
    if (engine::Camera* ground = engine::ProcessInstance<IHeightmapGround>::GetOrBase().GetActiveRenderCameraForCamera(camera))
        AddCamera(camera, *groundPass, ground, nullptr);
}

void RenderHeightmap::AddCamera(engine::Camera& forCamera, RenderHeightmapPass& pass, engine::Camera* camera,
                                TrackRenderSetupAndState* state) {
    if (!camera) return;
    pass.PrepForCamera(camera, state);
    engine::RenderPipeline::EnqueuePass(forCamera, pass);
}

void RenderPipelineFeatures::Install() {
    // The flag, not an empty list, marks the work as done, so unknown names are logged once and
    // not again on each Install.
    if (!m_made) {
        m_made = true;
        for (const Entry& entry : features) {
            if (entry.name != "RenderHeightmap") {
                engine::Log::Error("RenderPipelineFeatures \"" + GetName() + "\": no feature is called \"" + entry.name + "\"");
                continue;
            }
            auto feature = std::make_unique<RenderHeightmap>(entry.settings);
            feature->Create();
            m_features.push_back(std::move(feature));
        }
    }
    // Install after Remove registers the same feature objects again.
    for (const auto& feature : m_features) engine::RenderPipeline::AddFeature(*feature);
}

void RenderPipelineFeatures::Remove() {
    for (const auto& feature : m_features) engine::RenderPipeline::RemoveFeature(*feature);
}

} // namespace vurn
