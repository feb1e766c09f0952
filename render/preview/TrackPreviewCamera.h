#pragma once
// A second camera that copies the track camera's view into a small shared texture for interface images.
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class Camera;
class RenderTexture;
}

namespace vurn {

class TrackData;

class TrackPreviewCamera : public engine::MonoBehaviour {
public:
    static constexpr int kTextureSize = 512;
    static constexpr float kInputTestFieldOfView = 78.0f;

    float trackPreviewFOV = 60.0f;
    engine::Vector3 trackPreviewCameraOffset;
    engine::Handle<engine::Camera> previewCamera;

    engine::Camera* Camera() const { return previewCamera.Get(); }
    void SetCamera(engine::Camera* camera) { previewCamera = camera; }

    // The shared texture; it exists exactly while a preview camera is enabled.
    static engine::RenderTexture* RenderTexture() { return s_renderTexture; }
    static void SetRenderTexture(engine::RenderTexture* texture) { s_renderTexture = texture; }
    // Raised with the new texture when it is made and with none when it is released.
    static engine::Event<engine::RenderTexture*>& OnRenderTextureChanged();

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<TrackPreviewCamera>& f);

private:
    static inline engine::RenderTexture* s_renderTexture = nullptr;
};

// Shows the preview texture in the raw image of its object, following it as it changes.
class TrackPreviewRawImage : public engine::MonoBehaviour {
public:
    void Awake() override;

private:
    engine::EventSubscription m_subscription;
};

// Data only: no operation reads or writes it.
class TrackPlayer : public engine::MonoBehaviour {
public:
    engine::Handle<vurn::TrackData> trackData;
    double TrackTime = 0.0;
};

inline const engine::RegisterType<TrackPreviewCamera, engine::MonoBehaviour> trackPreviewCameraType{
    "vurn::TrackPreviewCamera"};
inline const engine::RegisterType<TrackPreviewRawImage, engine::MonoBehaviour> trackPreviewRawImageType{
    "vurn::TrackPreviewRawImage"};

} // namespace vurn
