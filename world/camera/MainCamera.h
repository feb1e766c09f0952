#pragma once
// The game scene's camera rig: which camera shows the scene (the track camera
// or a menu's override), the track camera's pose and field of view, the
// split-screen viewports, and which background camera renders into which
// temporary texture each frame.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "render/track/CameraShakeStyle.h"

namespace engine {
class Camera;
class Light;
class Material;
class RenderTexture;
class Transform;
}

namespace vurn {

class ITrackCameraRig;

class MainCamera : public engine::MonoBehaviour {
public:
    using CameraShakeStyle = vurn::CameraShakeStyle;

    // Scene settings.
    engine::Handle<engine::Light> mainDirectionLight;
    bool useCameraStackForBackgrounds = false;
    engine::Handle<engine::Material> skyboxMaterial;
    engine::Handle<engine::Camera> player2Camera;
    engine::Handle<engine::Camera> backgroundCamera;   // layer "Background"
    engine::Handle<engine::Camera> backgroundCamera2;  // layer "Background2"
    std::vector<CameraShakeStyle> shakeStyles;
    // Seconds of track time the conductor keeps the camera behind the wheel.
    float cameraSplineOffset = 0.1f;
    // Field-of-view factor reached at a 16:9 landscape aspect.
    float landscapeFieldOfViewScale = 0.85f;

    // Run-time state.
    engine::Handle<engine::Camera> trackCamera;
    engine::Handle<engine::Camera> sceneCamera;
    std::vector<engine::Handle<engine::Camera>> registeredCameras;
    bool dontKeepCameraPositionWithNextOverrideChange = false;
    engine::Handle<engine::Transform> overrideToTransform;
    float overrideToTransformAmount = 0.0f;
    engine::Handle<engine::RenderTexture> currentTempBackgroundTexture;
    engine::Handle<engine::RenderTexture> currentTempBackgroundTexture2;

    static MainCamera* Instance();

    // The live override camera, else the track camera.
    engine::Camera* CurrentCamera() const;
    void SetOverrideCamera(engine::Camera* cam);
    void RegisterSceneCamera(engine::Camera* cam);
    void DontKeepCameraPositionWithNextOverrideChange() { dontKeepCameraPositionWithNextOverrideChange = true; }

    bool UseCameraStackForBackground() const { return useCameraStackForBackgrounds; }
    void UseCameraStackForBackground(bool value);
    void UpdateCameraStack();

    // The first style of that name (ordinal), else null.
    const CameraShakeStyle* GetCameraStyle(std::string_view name) const;

    // The gameplay tuning's pose and field of view of the track camera.
    static engine::Vector3 defaultPosition();
    static engine::Quaternion defaultRotation();
    static float fieldOfView();

    // The engine has no per-camera pipeline data (shadows, volumes), so a live camera needs nothing more.
    static void SetupCamera(engine::Camera* cam, bool allowShadowRendering, bool allowVolumes);

    void UpdateCameraTransform();
    // The field of view the track camera gets at that aspect.
    float FieldOfViewForAspect(float aspect, bool inWorldMenu) const;
    void UpdateFieldOfView();
    void UpdateBackgroundCamera(engine::Camera* backgroundCameraToUpdate, bool enable, int layerMask,
                                engine::Handle<engine::RenderTexture>& renderTexture, bool renderToTexture);
    // Which background cameras render this frame, into which textures.
    void UpdateBackgroundCameras();

    static void DescribeFields(engine::FieldList<MainCamera>& f);

    // After every other late update, so the background manager has chosen its main layer.
    int DefaultExecutionOrder() const override { return 31000; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdateViewports(bool resetPose);
    void ReleaseTemporary(engine::Handle<engine::RenderTexture>& slot);

    std::shared_ptr<ITrackCameraRig> m_trackRig;
};

namespace detail {
inline const engine::RegisterType<MainCamera, engine::MonoBehaviour> mainCameraType{"vurn::MainCamera"};
} // namespace detail

} // namespace vurn
