#pragma once
// The world layer's answers to the game states (backgrounds, main camera,
// bent meshes) and to the height-map pass (the faceted ground's camera).

#include <memory>

#include "framework/states/WorldAndInputSeams.h"
#include "render/pipeline/HeightmapGroundSeam.h"

namespace vurn {

class WorldServices final : public IWorldServices, public IHeightmapGround {
public:
    bool HasBackgroundManager() const override;
    bool IsBackgroundLoaded() const override;
    void DestroyAllBackgroundInstances() override;
    bool AreAllCachedWrappedMeshesLoaded() const override;
    bool HasMainCamera() const override;
    void DontKeepCameraPositionWithNextOverrideChange() override;
    void SetOverrideCamera(engine::Component* camera) override;
    void RegisterSceneCamera(engine::Component* camera) override;

    engine::Camera* GetActiveRenderCameraForCamera(const engine::Camera& camera) override;

    // Installs `services` for the process as both seams (again at each boot); the caller keeps it.
    static void Install(const std::shared_ptr<WorldServices>& services);
};

} // namespace vurn
