// WorldServices: the game states' and the height-map pass's questions answered by the world's own objects.
#include "world/WorldServices.h"

#include "engine/ProcessInstance.h"
#include "engine/render/Camera.h"
#include "world/background/BackgroundManager.h"
#include "world/camera/MainCamera.h"
#include "world/ground/FacetedGroundMesh.h"
#include "world/sphere/MeshWrappedAroundSphereCache.h"

namespace vurn {

// The manager and the camera rig are asked for at each call and not stored, so the answers follow
// these objects as they come and go.
bool WorldServices::HasBackgroundManager() const { return BackgroundManager::Instance() != nullptr; }

// False covers both a missing manager and one that is still loading; HasBackgroundManager tells
// the two apart.
bool WorldServices::IsBackgroundLoaded() const {
    const BackgroundManager* manager = BackgroundManager::Instance();
    return manager && manager->IsLoaded();
}

void WorldServices::DestroyAllBackgroundInstances() {
    if (BackgroundManager* manager = BackgroundManager::Instance()) manager->DestroyAllInstances();
}

bool WorldServices::AreAllCachedWrappedMeshesLoaded() const { return MeshWrappedAroundSphereCache::AreAllLoaded(); }

bool WorldServices::HasMainCamera() const { return MainCamera::Instance() != nullptr; }

// Without a rig the request is dropped, not remembered for a rig created later.
void WorldServices::DontKeepCameraPositionWithNextOverrideChange() {
    if (MainCamera* rig = MainCamera::Instance()) rig->DontKeepCameraPositionWithNextOverrideChange();
}

// A component that is not a camera (or none) hands the view back to the track camera.
void WorldServices::SetOverrideCamera(engine::Component* camera) {
    if (MainCamera* rig = MainCamera::Instance()) rig->SetOverrideCamera(dynamic_cast<engine::Camera*>(camera));
}

void WorldServices::RegisterSceneCamera(engine::Component* camera) {
    MainCamera* rig = MainCamera::Instance();
    // Unlike SetOverrideCamera, where null has a meaning of its own, this ignores a component that
    // is not a camera.
    if (auto* sceneCamera = dynamic_cast<engine::Camera*>(camera); rig && sceneCamera) rig->RegisterSceneCamera(sceneCamera);
}

// Null when no active ground belongs to the camera, so callers must test the result.
engine::Camera* WorldServices::GetActiveRenderCameraForCamera(const engine::Camera& camera) {
    FacetedGroundMesh* ground = FacetedGroundMesh::GetActiveInstanceForCamera(&camera);
    return ground ? ground->heightmapCamera() : nullptr;
}

// One object serves both interfaces, so the game states and the height-map pass get their answers
// from the same place. Both installs belong together: with only one, the other seam would not be
// answered by this object.
void WorldServices::Install(const std::shared_ptr<WorldServices>& services) {
    engine::ProcessInstance<IWorldServices>::Install(services);
    engine::ProcessInstance<IHeightmapGround>::Install(services);
}

} // namespace vurn
