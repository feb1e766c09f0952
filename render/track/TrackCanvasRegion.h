#pragma once
// The base of the region widgets drawn on the track canvases.
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class CommandBuffer;
}

namespace vurn {

class TrackRenderSetupAndState;

class TrackCanvasRegion : public engine::MonoBehaviour {
public:
    int noteIndex = 0;

    // Extra geometry drawn into the render state's command buffer; the base draws nothing.
    virtual void Render(TrackRenderSetupAndState& /*render*/, engine::CommandBuffer& /*commandBuffer*/) {}

    static void DescribeFields(engine::FieldList<TrackCanvasRegion>& f) { f.Add("noteIndex", &TrackCanvasRegion::noteIndex); }
};

namespace detail {
inline const engine::RegisterType<TrackCanvasRegion, engine::MonoBehaviour> trackCanvasRegionType{"vurn::TrackCanvasRegion"};
} // namespace detail

} // namespace vurn
