#pragma once
// The render pipeline feature that renders secondary cameras (track textures, the ground's height map)
// inside the frame of the camera they belong to, and the pipeline asset that lists it.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/RenderPipeline.h"
#include "render/pipeline/RenderHeightmapPass.h"

namespace vurn {

class RenderHeightmap : public engine::ScriptableRendererFeature {
public:
    struct RenderHeightmapSettings {
        engine::RenderPassEvent Event = engine::RenderPassEvent::AfterRenderingOpaques;
        static void DescribeFields(engine::FieldList<RenderHeightmapSettings>& f) {
            f.Add("Event", &RenderHeightmapSettings::Event);
        }
    };

    RenderHeightmapSettings settings;
    // The track's pass and the ground's: one camera may enqueue both in one frame.
    std::unique_ptr<RenderHeightmapPass> renderObjectsPass;
    std::unique_ptr<RenderHeightmapPass> groundPass;

    RenderHeightmap() = default;
    explicit RenderHeightmap(RenderHeightmapSettings s) : settings(s) {}

    // The pipeline's creation hook: the passes for the settings' event.
    void Create();
    void AddRenderPasses(engine::Camera& camera) override;
    // Prepares the pass for a secondary camera and enqueues it for `forCamera`; nothing for a missing camera.
    static void AddCamera(engine::Camera& forCamera, RenderHeightmapPass& pass, engine::Camera* camera,
                          TrackRenderSetupAndState* state);
};

// The features a pipeline runs, each by name with its settings; installed into the engine's pipeline.
class RenderPipelineFeatures : public engine::Asset {
public:
    struct Entry {
        std::string name;
        RenderHeightmap::RenderHeightmapSettings settings;
        static void DescribeFields(engine::FieldList<Entry>& f) {
            f.Add("name", &Entry::name);
            f.Add("settings", &Entry::settings);
        }
    };
    std::vector<Entry> features;

    // Makes (on first use) and adds every feature; an unknown name is logged and skipped.
    void Install();
    void Remove();
    const std::vector<std::unique_ptr<RenderHeightmap>>& installed() const { return m_features; }

    static void DescribeFields(engine::FieldList<RenderPipelineFeatures>& f) {
        f.Add("features", &RenderPipelineFeatures::features);
    }

private:
    std::vector<std::unique_ptr<RenderHeightmap>> m_features;
    bool m_made = false;
};

namespace detail {
inline const engine::RegisterType<RenderPipelineFeatures, engine::Asset> renderPipelineFeaturesType{
    "vurn::RenderPipelineFeatures"};
} // namespace detail

} // namespace vurn
