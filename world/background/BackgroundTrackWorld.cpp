// The conductor's world seam answered by the background manager.
#include "world/background/BackgroundTrackWorld.h"

#include "chart/PlayableTrackDataHandle.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeCast.h"
#include "framework/game/GlobalReferences.h"
#include "world/background/BackgroundManager.h"
#include "world/camera/MainCamera.h"

namespace vurn {

// Answers the conductor's world calls by looking up the process-wide BackgroundManager or
// MainCamera again on each call. Without a manager or a rig, updates do nothing and queries give
// false, 0 or null, so the conductor may ask before either is there.
bool BackgroundTrackWorld::BackgroundManagerExists() { return BackgroundManager::Instance() != nullptr; }

void BackgroundTrackWorld::CreateBackgroundManager() { BackgroundManager::CreateInstance(GlobalReferences::Instance()); }

void BackgroundTrackWorld::UpdateBackgroundChunks(IPlayableTrackDataHandle* handle, PlayState* playState) {
    if (BackgroundManager* manager = BackgroundManager::Instance())
        manager->UpdateBackgroundChunks(engine::FastCast<PlayableTrackDataHandle>(handle), playState);
}

// Stores the override only; the pose changes at the next MainCamera::UpdateCameraTransform, which
// ignores a null target or an amount of 0 or less and caps the amount at 1. Without a rig the
// request is dropped, not kept for a later one.
void BackgroundTrackWorld::SetCameraOverride(engine::Transform* target, float amount) {
    MainCamera* rig = MainCamera::Instance();
    if (!rig) return;
    rig->overrideToTransform = target;
    rig->overrideToTransformAmount = amount;
}

void BackgroundTrackWorld::UpdateCameraTransform() {
    if (MainCamera* rig = MainCamera::Instance()) rig->UpdateCameraTransform();
}

float BackgroundTrackWorld::CameraSplineOffset() {
    const MainCamera* rig = MainCamera::Instance();
    return rig ? rig->cameraSplineOffset : 0.0f;
}

engine::Camera* BackgroundTrackWorld::TrackCamera() {
    const MainCamera* rig = MainCamera::Instance();
    return rig ? rig->trackCamera.Get() : nullptr;
}

std::shared_ptr<BackgroundTrackWorld> BackgroundTrackWorld::Install() {
    auto world = std::make_shared<BackgroundTrackWorld>();
    engine::ProcessInstance<ITrackWorld>::Install(world);
    return world;
}

} // namespace vurn
