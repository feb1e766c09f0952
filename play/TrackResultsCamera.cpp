// The conductor's camera at the end of a play: it turns from the wheel to a
// place beside the ship that looks at it, and the results screen is hung on the
// track camera there; a scene may also turn the camera back to the play.
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/MenuSeams.h"
#include "play/ITrackWorld.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "play/TrackShared.h"

namespace vurn {

namespace {

// Degrees around the ship the look-at place starts from.
constexpr float kStartRotationAroundTarget = 30.0f;

// The song-complete menu's canvas on the track camera; the canvas's parent, which then follows the
// look-at transform, or null when the canvas has none (or there is no menu under a canvas).
engine::Transform* PutResultsCanvasOnTrackCamera() {
    GameStateManager* manager = GameStateManager::Instance();
    auto* menu = manager ? dynamic_cast<engine::Component*>(manager->songCompletedMenu()) : nullptr;
    engine::Canvas* canvas = menu ? menu->GetComponentInParent<engine::Canvas>(true) : nullptr;
    if (!canvas) return nullptr;
    engine::Camera* camera = trackshared::Layer<ITrackWorld>().TrackCamera();
    if (camera && canvas->worldCamera() != camera) canvas->SetWorldCamera(camera);
    if (camera && canvas->renderMode() != engine::RenderMode::ScreenSpaceCamera)
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    return canvas->transform()->parent();
}

} // namespace

void Track::ApplyCameraOverride(engine::Transform* itemSelectCamera) {
    ITrackWorld& world = trackshared::Layer<ITrackWorld>();
    engine::Transform* lookAt = spinAroundTargetTransform.Get();
    const bool results = !itemSelectCamera && lookAt && spinAroundTargetTransformAmount > 0.0f &&
                         IsInGameState(TrackGameState::LevelComplete);
    // Only an override this step set is taken back, so others' stay.
    if (itemSelectCamera || cameraFollowsItemSelect) {
        world.SetCameraOverride(itemSelectCamera, itemSelectCamera ? 1.0f : 0.0f);
        cameraFollowsItemSelect = itemSelectCamera != nullptr;
    }
    if (results) {
        world.SetCameraOverride(lookAt, spinAroundTargetTransformAmount);
    } else if (cameraFollowsResults && !itemSelectCamera) {
        world.SetCameraOverride(nullptr, 0.0f);
    }
    cameraFollowsResults = results;
}

void Track::UpdateResultsCamera() {
    spinAroundTargetTransformAmount = 0.0f;
    PlayState* first = FirstPlayState();
    // Without a ship there is nothing to turn to.
    if (!first || !spinAroundTarget) return;
    if (IsInGameState(TrackGameState::LevelComplete)) {
        if (!IsFailComplete()) return;
        if (first->completeAtUnscaledTime <= 0.0f) {
            currentRotationAroundTarget = kStartRotationAroundTarget;
            first->completeAtUnscaledTime = Time::unscaledTime();
            WaitCameraRotate = true;
        }
        const float progress = MathUtils::LinearMapWithLength(Time::unscaledTime(), first->completeAtUnscaledTime,
                                                              animateToEndCameraTime, 0.0f, 1.0f);
        spinAroundTargetTransformAmount = gameplayToCompleteMenuCamera.Evaluate(progress);
        PlaceLookAtTransform();
        if (!levelCompleteMenuTransform) {
            if (engine::Transform* parent = PutResultsCanvasOnTrackCamera()) levelCompleteMenuTransform = parent;
        }
        if (engine::Transform* menu = levelCompleteMenuTransform.Get())
            menu->SetPositionAndRotation(spinAroundTargetTransform.Get()->position(), spinAroundTargetTransform.Get()->rotation());
        if (progress >= 1.0f) WaitCameraRotate = false;
    } else if (_playCameraRotateBackAnimation) {
        if (first->completeAtTime <= 0.0f) {
            currentRotationAroundTarget = kStartRotationAroundTarget;
            first->completeAtTime = Time::time();
            WaitCameraRotate = true;
        }
        const float progress =
            MathUtils::LinearMapWithLength(Time::time(), first->completeAtTime, animateToEndCameraTime, 0.0f, 1.0f);
        spinAroundTargetTransformAmount = 1.0f - gameplayToCompleteMenuCamera.Evaluate(progress);
        PlaceLookAtTransform();
        if (progress >= 1.0f) {
            WaitCameraRotate = false;
            _playCameraRotateBackAnimation = false;
        }
    }
}

void Track::PlaceLookAtTransform() {
    if (!spinAroundTargetTransform) {
        engine::GameObject* object = engine::GameObject::Create("LookAtShipTransform");
        if (!object) return;
        object->SetHideFlags(engine::HideFlags::HideAndDontSave);
        spinAroundTargetTransform = object->transform();
    }
    engine::Transform* lookAt = spinAroundTargetTransform.Get();
    const engine::Transform* target = spinAroundTarget.Get();
    if (!lookAt || !target) return;
    lookAt->SetPositionAndRotation(target->position(), target->rotation());
    lookAt->Rotate(engine::Vector3(0.0f, currentRotationAroundTarget, 0.0f));
    lookAt->Translate(spinAroundTargetOffset);
    lookAt->LookAt(target->position() + target->rotation() * spinAroundTargetLookAtOffset, target->up());
}

} // namespace vurn
