// TrackPreviewCamera: the shared preview texture, the copied track view and the images that show it.
#include "render/preview/TrackPreviewCamera.h"
#include "engine/content/Json.h"

#include "chart/PlayableTrackDataSetup.h"
#include "engine/ProcessInstance.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RawImage.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "render/preview/PreviewCameraSeams.h"
#include "render/track/TrackCameraRig.h"

namespace vurn {

// Keeps a second camera's picture in one static texture and hands it to interface images. OnEnable
// takes a temporary texture and raises the event, LateUpdate derives the preview view from the
// gameplay camera, and OnDisable gives the texture back and raises null. An image reads the
// current texture in Awake and then follows the event, so either side may come up first.
engine::Event<engine::RenderTexture*>& TrackPreviewCamera::OnRenderTextureChanged() {
    static engine::Event<engine::RenderTexture*> event;
    return event;
}

void TrackPreviewCamera::OnEnable() {
    engine::ProcessInstance<IPreviewCameraRig>::GetOrBase().SetupCamera(previewCamera.Get(), false, false);
    // Default colour format, 16-bit depth, no mipmaps.
    engine::RenderTexture* texture = engine::RenderTexture::GetTemporary(kTextureSize, kTextureSize, 16);
    s_renderTexture = texture;
    OnRenderTextureChanged().Raise(texture);
}

void TrackPreviewCamera::LateUpdate() {
    engine::Camera* camera = previewCamera.Get();
    if (!camera) return;
    if (engine::Camera* trackCamera = engine::ProcessInstance<ITrackCameraRig>::GetOrBase().GameplayCamera(0))
        camera->CopyFrom(*trackCamera);
    // The preview's own field of view, layers and target are set after the copy so that they have
    // the last word.
    camera->fieldOfView = trackPreviewFOV;
    camera->cullingMask = engine::LayerMask::GetMask({"Default", "Notes", "Particles", "Wheel"});
    engine::Transform* place = camera->transform();
    place->SetLocalPosition(place->localPosition() + trackPreviewCameraOffset);
    camera->SetTargetTexture(s_renderTexture);

    const Track* track = Track::Instance();
    const PlayState* first = track ? track->FirstPlayState() : nullptr;
    // In the input test the local position is replaced outright, so the offset added above has no
    // effect.
    if (first && first->SetupParameters().previewState == PreviewState::InputTest) {
        camera->fieldOfView = kInputTestFieldOfView;
        place->SetLocalPosition({0.0f, -0.2f, 0.0f});
    }
}

void TrackPreviewCamera::OnDisable() {
    if (s_renderTexture) engine::RenderTexture::ReleaseTemporary(s_renderTexture);
    if (engine::Camera* camera = previewCamera.Get()) camera->SetTargetTexture(nullptr);
    // Cleared before the event is raised, so a listener that calls RenderTexture() also gets null.
    s_renderTexture = nullptr;
    OnRenderTextureChanged().Raise(nullptr);
}

void TrackPreviewCamera::DescribeFields(engine::FieldList<TrackPreviewCamera>& f) {
    f.Add("trackPreviewFOV", &TrackPreviewCamera::trackPreviewFOV);
    f.Add("trackPreviewCameraOffset", &TrackPreviewCamera::trackPreviewCameraOffset);
    f.Add("previewCamera", &TrackPreviewCamera::previewCamera);
}

void TrackPreviewRawImage::Awake() {
    engine::RawImage* image = gameObject()->GetComponent<engine::RawImage>();
    if (!image) return;
    engine::Handle<engine::RawImage> shown(image);
    // Captures a handle instead of the plain pointer, so an event raised after the image is gone
    // does nothing.
    m_subscription = TrackPreviewCamera::OnRenderTextureChanged().SubscribeScoped([shown](engine::RenderTexture* texture) {
        if (engine::RawImage* live = shown.Get()) live->SetTexture(texture);
    });
    // Catches up with a camera that was enabled, and raised its event, before this subscription
    // existed.
    image->SetTexture(TrackPreviewCamera::RenderTexture());
}

} // namespace vurn
