#pragma once
// The world as a headless play sees it until the world layer (backgrounds,
// cameras, bent meshes) exists: a background manager with nothing to load and
// no main camera, so the play root may start.

#include "framework/states/WorldAndInputSeams.h"

namespace vurn {

class HeadlessWorld : public IWorldServices {
public:
    // Installed for the process unless other world services are; idempotent.
    static void InstallIfNone();

    bool HasBackgroundManager() const override { return true; }
    bool IsBackgroundLoaded() const override { return true; }
    void DestroyAllBackgroundInstances() override {}
    bool AreAllCachedWrappedMeshesLoaded() const override { return true; }
    bool HasMainCamera() const override { return false; }
    void DontKeepCameraPositionWithNextOverrideChange() override {}
    void SetOverrideCamera(engine::Component*) override {}
};

} // namespace vurn
