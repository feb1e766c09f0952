#pragma once
// What the height-map pass asks of the world's faceted ground: the height-map camera belonging to a camera.
#include "engine/SeamRegistry.h"

namespace engine {
class Camera;
}

namespace vurn {

class IHeightmapGround {
public:
    virtual ~IHeightmapGround() = default;
    // The render camera of the ground active for `camera`; base: none.
    virtual engine::Camera* GetActiveRenderCameraForCamera(const engine::Camera& /*camera*/) { return nullptr; }
};

inline const bool kHeightmapGroundSeam = engine::RegisterSeam<IHeightmapGround>(
    "IHeightmapGround", "render/pipeline/HeightmapGroundSeam.h", "the world's faceted ground (its height-map camera)",
    "no ground height map is rendered");

} // namespace vurn
