// MainCamera: the current camera, its pose and field of view, viewports and background cameras.
#include "world/camera/MainCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/ProcessInstance.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"
#include "play/GameplayVariables.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "render/track/TrackCameraRig.h"
#include "world/Layers.h"
#include "world/background/BackgroundManager.h"
#include "world/background/BackgroundSeams.h"
#include "world/camera/BackgroundEffectSeam.h"

namespace vurn {
namespace {

// Runs the camera rig: picks the active camera, poses it, sets its lens and splits the screen for
// a second player. Update sets field of view and pose; LateUpdate then lays out viewports and
// copies the finished camera into the two background cameras, which draw the current and next
// background. Awake must run first, since it installs the rig for the process and finds
// trackCamera, on which most later steps depend. A live sceneCamera takes the place of trackCamera
// wherever the current camera is asked for.
constexpr float kPortraitAspect = 0.5625f;
// Both are width over height, 9:16 and 16:9; the landscape scaling of the field of view runs
// between them.
constexpr float kLandscapeAspect = 1.7777778f;

bool Live(const engine::Camera* camera) { return camera != nullptr; }

bool ActiveAndEnabled(const engine::Camera* camera) {
    return camera && camera->enabled() && camera->gameObject()->activeInHierarchy();
}

// The track renderer's way to the players' cameras and the rig's shake styles.
class RigForTrackRenderer : public ITrackCameraRig {
public:
    explicit RigForTrackRenderer(MainCamera* rig) : m_rig(rig) {}
    engine::Camera* GameplayCamera(int playerIndex) override {
        MainCamera* rig = m_rig.Get();
        if (!rig) return nullptr;
        // Player 0 gets whichever camera is current; any other index gets the second camera, or
        // null while that one is switched off.
        if (playerIndex == 0) return rig->CurrentCamera();
        engine::Camera* second = rig->player2Camera.Get();
        return ActiveAndEnabled(second) ? second : nullptr;
    }
    const CameraShakeStyle* GetCameraStyle(std::string_view name) override {
        MainCamera* rig = m_rig.Get();
        return rig ? rig->GetCameraStyle(name) : nullptr;
    }

private:
    // A handle, checked on each call, because this object is shared and can outlive the rig.
    engine::Handle<MainCamera> m_rig;
};

} // namespace

MainCamera* MainCamera::Instance() { return engine::ProcessInstance<MainCamera>::Get(); }

engine::Camera* MainCamera::CurrentCamera() const {
    engine::Camera* scene = sceneCamera.Get();
    return Live(scene) ? scene : trackCamera.Get();
}

// Read from GameplayVariables on every call, so changed values show at the next pose update.
engine::Vector3 MainCamera::defaultPosition() { return GameplayVariables::Current().trackCamPos; }

engine::Quaternion MainCamera::defaultRotation() {
    return engine::Quaternion::AngleAxis(GameplayVariables::Current().wheelCamAngle, engine::Vector3::right);
}

float MainCamera::fieldOfView() { return GameplayVariables::Current().camFieldOfView; }

void MainCamera::Awake() {
    engine::GameObject* self = gameObject();
    // The portal effect stays off while scenes are still loading and is switched on once by the
    // callback.
    if (!GameStateManager::AllScenesLoadedAndActivated()) {
        IBackgroundEffect& effect = engine::ProcessInstance<IBackgroundEffect>::GetOrBase();
        effect.SetEnabledOn(*self, false);
        // The callback may run after this rig is destroyed, so it captures a handle and not the
        // pointer.
        engine::Handle<engine::GameObject> rigObject(self);
        GameStateManager::CallOnceWhenGameIsLoaded([rigObject] {
            if (engine::GameObject* object = rigObject.Get())
                engine::ProcessInstance<IBackgroundEffect>::GetOrBase().SetEnabledOn(*object, true);
        });
    }
    // Only one rig is active at a time: the earlier one's object is switched off before this one
    // takes its place.
    if (MainCamera* previous = Instance(); previous && previous != this) previous->gameObject()->SetActive(false);
    engine::ProcessInstance<MainCamera>::Install(this);
    m_trackRig = std::make_shared<RigForTrackRenderer>(this);
    engine::ProcessInstance<ITrackCameraRig>::Install(m_trackRig);

    // Has to be set before UpdateCameraStack, which returns at once without a track camera.
    trackCamera = self->GetComponent<engine::Camera>();
    UpdateCameraStack();
}

void MainCamera::Start() {
    // The skybox is a duplicate, so changes made to it while playing do not reach skyboxMaterial
    // itself.
    if (skyboxMaterial)
        engine::RenderSettings::SetSkybox(
            engine::RuntimeAssets::Adopt(engine::Material::Duplicate(*skyboxMaterial.Get())));
    // The engine's lights cast no shadows and its cameras keep no depth texture, so neither needs switching off.
    SetupCamera(trackCamera.Get(), false, false);
    SetupCamera(backgroundCamera.Get(), false, false);
    SetupCamera(backgroundCamera2.Get(), false, false);
    SetupCamera(player2Camera.Get(), false, false);
}

void MainCamera::OnDestroy() {
    // A background camera that was switched off still holds its last texture, so both slots are
    // released here.
    ReleaseTemporary(currentTempBackgroundTexture);
    ReleaseTemporary(currentTempBackgroundTexture2);
    engine::ProcessInstance<ITrackCameraRig>::Remove(m_trackRig.get());
    engine::ProcessInstance<MainCamera>::Remove(this);
}

void MainCamera::SetupCamera(engine::Camera* /*cam*/, bool /*allowShadowRendering*/, bool /*allowVolumes*/) {}

void MainCamera::UseCameraStackForBackground(bool value) {
    useCameraStackForBackgrounds = value;
    UpdateCameraStack();
}

// With stacking on, the track camera becomes an overlay on backgroundCamera; with it off, it draws
// as a base camera of its own.
void MainCamera::UpdateCameraStack() {
    engine::Camera* track = trackCamera.Get();
    engine::Camera* first = backgroundCamera.Get();
    if (!track) return;
    if (useCameraStackForBackgrounds) {
        track->renderType = engine::CameraRenderType::Overlay;
        // This runs again on each change of the setting, so the search keeps the track camera from
        // being stacked twice.
        if (first && std::find(first->cameraStack.begin(), first->cameraStack.end(), engine::Handle<engine::Camera>(track)) ==
                         first->cameraStack.end())
            first->cameraStack.emplace_back(track);
    } else {
        track->renderType = engine::CameraRenderType::Base;
        if (first) first->cameraStack.clear();
    }
}

// The first style with the name wins. The pointer leads into shakeStyles and is good only while
// that list is unchanged.
const CameraShakeStyle* MainCamera::GetCameraStyle(std::string_view name) const {
    for (const CameraShakeStyle& style : shakeStyles)
        if (style.name == name) return &style;
    return nullptr;
}

// Registered cameras are the ones SetOverrideCamera switches off before it enables its choice;
// null and repeated cameras are ignored.
void MainCamera::RegisterSceneCamera(engine::Camera* cam) {
    if (!Live(cam)) return;
    for (const auto& registered : registeredCameras)
        if (registered.Get() == cam) return;
    registeredCameras.emplace_back(cam);
}

// Hands the view to cam, or back to the track camera when cam is null.
void MainCamera::SetOverrideCamera(engine::Camera* cam) {
    for (const auto& registered : registeredCameras)
        if (engine::Camera* camera = registered.Get()) camera->SetEnabled(false);
    // Read before sceneCamera changes, since CurrentCamera would otherwise already give the new
    // camera. The new camera starts at the old one's pose, so the view does not jump.
    engine::Camera* previous = CurrentCamera();
    if (Live(previous) && Live(cam) && previous != cam && !dontKeepCameraPositionWithNextOverrideChange)
        cam->transform()->SetPositionAndRotation(previous->transform()->position(), previous->transform()->rotation());
    sceneCamera = cam;
    // The flag covers a single call and is cleared even when cam is null or no pose was copied.
    dontKeepCameraPositionWithNextOverrideChange = false;
    engine::Camera* track = trackCamera.Get();
    if (Live(cam)) {
        if (track) track->SetEnabled(false);
        cam->SetEnabled(true);
    } else if (track) {
        track->SetEnabled(true);
    }
}

void MainCamera::UpdateCameraTransform() {
    engine::Transform* rig = transform();
    // Starting from the default pose each time keeps the blend from building up: an amount of 0.25
    // stays a quarter of the way to the target, where blending from the last result would creep
    // closer every frame.
    rig->SetLocalPositionAndRotation(defaultPosition(), defaultRotation());
    const engine::Transform* target = overrideToTransform.Get();
    // Written as a negated comparison so that a NaN amount also leaves the default pose.
    if (!target || !(overrideToTransformAmount > 0.0f)) return;
    const float amount = engine::Mathf::Clamp01(overrideToTransformAmount);
    rig->SetPositionAndRotation(engine::Vector3::Lerp(rig->position(), target->position(), amount),
                                engine::Quaternion::Slerp(rig->rotation(), target->rotation(), amount));
}

float MainCamera::FieldOfViewForAspect(float aspect, bool inWorldMenu) const {
    float fov = fieldOfView();
    // On screens narrower than 9:16 the angle is widened so the visible width stays that of 9:16.
    // At 60 degrees and aspect 0.45, tan(30) is scaled by 1.25 and the result is about 71.6
    // degrees.
    if (aspect < kPortraitAspect)
        fov = 2.0f * std::atan(std::tan(fov * engine::Mathf::Deg2Rad * 0.5f) * (kPortraitAspect / aspect)) *
              engine::Mathf::Rad2Deg;
    // Wider screens scale the angle from 1 at 9:16 to landscapeFieldOfViewScale at 16:9; with a
    // scale of 0.8, an aspect halfway between gives 0.9. The world menu keeps the unscaled angle.
    if (aspect > kPortraitAspect && !inWorldMenu)
        fov *= MathUtils::LinearMap(aspect, kPortraitAspect, kLandscapeAspect, 1.0f, landscapeFieldOfViewScale);
    return fov;
}

void MainCamera::UpdateFieldOfView() {
    // A scene camera keeps its own field of view.
    if (Live(sceneCamera.Get())) return;
    engine::Camera* camera = trackCamera.Get();
    if (!camera) return;
    const bool inWorldMenu = engine::ProcessInstance<IBackgroundWorldContext>::GetOrBase().IsInWorldMenu();
    camera->fieldOfView = FieldOfViewForAspect(camera->aspect(), inWorldMenu);
}

void MainCamera::Update() {
    UpdateFieldOfView();
    UpdateCameraTransform();
}

void MainCamera::LateUpdate() {
    UpdateViewports(false);
    // The background cameras only copy the main camera for the picture.
    if (!engine::Graphics::drawsNothing()) UpdateBackgroundCameras();
}

// Gives the current camera the whole screen, or the left half while the second player's camera is
// active. resetPose puts the rig back to its default pose, but only in the split case.
void MainCamera::UpdateViewports(bool resetPose) {
    engine::Camera* track = trackCamera.Get();
    // The track camera draws the Wheel layer and not Wheel2; the second camera below has it the
    // other way round, so each player sees one wheel.
    if (track) track->cullingMask = (track->cullingMask | Layers::Wheel().Mask()) & ~Layers::Wheel2().Mask();
    engine::Camera* current = CurrentCamera();
    engine::Camera* second = player2Camera.Get();
    if (ActiveAndEnabled(second)) {
        if (resetPose) transform()->SetLocalPositionAndRotation(defaultPosition(), defaultRotation());
        if (current) {
            current->rect = engine::Rect(0.0f, 0.0f, 0.5f, 1.0f);
            second->CopyFrom(*current);
        }
        // Set after CopyFrom, which would otherwise leave the second camera with the left half and
        // the first player's mask.
        second->rect = engine::Rect(0.5f, 0.0f, 0.5f, 1.0f);
        second->cullingMask = (second->cullingMask | Layers::Wheel2().Mask()) & ~Layers::Wheel().Mask();
    } else if (current) {
        // Restores the full screen after a split has ended.
        current->rect = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    }
}

// Decides which background cameras draw this frame. During a portal both do; otherwise the parity
// of mainTex picks one, so 4 uses backgroundCamera and 3 uses backgroundCamera2. Without player
// settings, backgrounds count as allowed.
void MainCamera::UpdateBackgroundCameras() {
    const PortalEffectState portal =
        engine::ProcessInstance<IBackgroundEffect>::GetOrBase().GetPortalEffectState(BackgroundManager::Instance(),
                                                                                    transform());
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    const bool allowed = !settings || settings->BackgroundCamerasEnabled();
    const bool frameAllowed = GraphicsQualitySettings::ActiveSettings.AllowBackgroundRender(0);
    const bool mainIsSecond = MathUtils::Repeat(portal.mainTex, 2) != 0;
    // In stack mode the first camera draws straight to the screen as the base of the track camera;
    // the second always goes through a texture.
    UpdateBackgroundCamera(backgroundCamera.Get(), allowed && (portal.doPortal || !mainIsSecond) && frameAllowed,
                           Layers::Background().Mask(), currentTempBackgroundTexture, !useCameraStackForBackgrounds);
    UpdateBackgroundCamera(backgroundCamera2.Get(), allowed && (portal.doPortal || mainIsSecond) && frameAllowed,
                           Layers::Background2().Mask(), currentTempBackgroundTexture2, true);
}

// The slot is emptied even if its texture is already gone, so no texture is released twice through
// it.
void MainCamera::ReleaseTemporary(engine::Handle<engine::RenderTexture>& slot) {
    if (engine::RenderTexture* texture = slot.Get()) engine::RenderTexture::ReleaseTemporary(texture);
    slot.Reset();
}

void MainCamera::UpdateBackgroundCamera(engine::Camera* camera, bool enable, int layerMask,
                                        engine::Handle<engine::RenderTexture>& renderTexture, bool renderToTexture) {
    if (!Live(camera)) return;
    // Lays out the viewports and, in a split, resets the rig's pose before the current camera is
    // copied below.
    UpdateViewports(true);
    engine::Camera* current = CurrentCamera();
    if (current) {
        // The copy takes the pose and lens; the stack a background camera is the base of stays its own.
        const engine::CameraRenderType renderType = camera->renderType;
        // CopyFrom would replace the stack, and with it the track camera layered on this one, so
        // the stack is set aside and put back.
        std::vector<engine::Handle<engine::Camera>> stack = std::move(camera->cameraStack);
        camera->CopyFrom(*current);
        camera->renderType = renderType;
        camera->cameraStack = std::move(stack);
    }
    // These follow the copy on purpose: the current camera may cover half the screen and draw
    // other layers, while a background fills its whole target with one layer.
    camera->rect = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    camera->cullingMask = layerMask;
    camera->clearFlags = engine::CameraClearFlags::Skybox;
    camera->depth = -2.0f;

    const engine::RenderPipelineAsset* pipeline = GraphicsQualitySettings::ActiveSettings.renderPipeline.Get();
    // A disabled camera keeps its texture in the slot until it is next enabled or the rig is
    // destroyed.
    if (!enable || !pipeline) {
        camera->SetEnabled(false);
        return;
    }
    camera->SetEnabled(true);
    // Last frame's texture goes back before a new one is taken, so each slot holds at most one.
    ReleaseTemporary(renderTexture);
    if (!renderToTexture) {
        camera->SetTargetTexture(nullptr);
        return;
    }
    const bool playing = GameStates::PlayingGameRoot && GameStates::PlayingGameRoot->ShouldBeActive();
    // backgroundRenderScale counts only during play, and a value of 0 or less falls back to 0.5.
    // With 0.75 and a ScreenRenderScale of 1, a 1080 by 1920 view gets an 810 by 1440 texture.
    const float base = playing ? GraphicsQualitySettings::ActiveSettings.backgroundRenderScale : 1.0f;
    const float scale = (base > 0.0f ? base : 0.5f) * GraphicsQualitySettings::ScreenRenderScale;
    const int width = static_cast<int>(std::lround(scale * static_cast<float>(current ? current->pixelWidth() : 0)));
    const int height = static_cast<int>(std::lround(scale * static_cast<float>(current ? current->pixelHeight() : 0)));
    engine::RenderTexture* texture =
        engine::RenderTexture::GetTemporary(width, height, 16, engine::RenderTextureFormat::ARGB32,
                                            pipeline->msaaSampleCount, engine::FilterMode::Point);
    renderTexture = texture;
    camera->SetTargetTexture(texture);
}

// trackCamera is not listed because Awake takes it from the rig's own object.
void MainCamera::DescribeFields(engine::FieldList<MainCamera>& f) {
    f.Add("mainDirectionLight", &MainCamera::mainDirectionLight);
    f.Add("useCameraStackForBackgrounds", &MainCamera::useCameraStackForBackgrounds);
    f.Add("skyboxMaterial", &MainCamera::skyboxMaterial);
    f.Add("player2Camera", &MainCamera::player2Camera);
    f.Add("backgroundCamera", &MainCamera::backgroundCamera);
    f.Add("backgroundCamera2", &MainCamera::backgroundCamera2);
    f.Add("shakeStyles", &MainCamera::shakeStyles);
    f.Add("cameraSplineOffset", &MainCamera::cameraSplineOffset);
    f.Add("landscapeFieldOfViewScale", &MainCamera::landscapeFieldOfViewScale);
}

} // namespace vurn
