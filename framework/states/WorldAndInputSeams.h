#pragma once
// What the game states need of the world (backgrounds, main camera, bent
// meshes). The world installs its services through `engine::ProcessInstance`;
// until then there is no background manager and no main camera.

#include "engine/SeamRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

class IWorldServices {
public:
    virtual ~IWorldServices() = default;

    virtual bool HasBackgroundManager() const = 0;
    // Every active layer has all its instances loaded.
    virtual bool IsBackgroundLoaded() const = 0;
    virtual void DestroyAllBackgroundInstances() = 0;
    virtual bool AreAllCachedWrappedMeshesLoaded() const = 0;
    virtual bool HasMainCamera() const = 0;
    virtual void DontKeepCameraPositionWithNextOverrideChange() = 0;
    // A menu's scene camera, or null for the track camera.
    virtual void SetOverrideCamera(engine::Component* camera) = 0;
    // Lists a menu group's scene camera once among those an override switch
    // turns off together. Base: not listed.
    virtual void RegisterSceneCamera(engine::Component* /*camera*/) {}
};

inline const bool kWorldServicesSeam = engine::RegisterSeam<IWorldServices>(
    "IWorldServices", "framework/states/WorldAndInputSeams.h", "the world's backgrounds, main camera and bent meshes",
    "there is no background manager and no main camera, so the play root cannot become active");

} // namespace vurn
