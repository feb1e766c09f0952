// Tests of the track preview camera: its shared texture, the images that follow it and the input-test placement.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/RawImage.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "play/tests/PlayStateTestSupport.h"
#include "render/preview/TrackPreviewCamera.h"
#include "render/track/TrackCameraRig.h"

namespace vurn::rendertest {
namespace {

// Stands in for the real rig. It ignores the index passed to GameplayCamera, so whichever track
// the preview asks about, it gets the one camera the fixture made.
class OneCameraRig : public ITrackCameraRig {
public:
    engine::Camera* camera = nullptr;
    engine::Camera* GameplayCamera(int) override { return camera; }
};

class TrackPreviewCameraTest : public testing::PlayStateChartTest {
protected:
    void SetUp() override {
        PlayStateChartTest::SetUp();
        rig = std::make_shared<OneCameraRig>();
        rig->camera = Make("TrackCamera")->AddComponent<engine::Camera>();
        rig->camera->fieldOfView = 40;
        rig->camera->transform()->SetLocalPosition({1, 2, 3});
        engine::ProcessInstance<ITrackCameraRig>::Install(rig);
        // Every event is recorded in order, including the null one raised on disabling, so the
        // tests can check how often the texture changed as well as its last value.
        events = TrackPreviewCamera::OnRenderTextureChanged().SubscribeScoped(
            [this](engine::RenderTexture* texture) { raised.push_back(texture); });
    }
    void TearDown() override {
        // The handler captures this, so the subscription ends before the fixture goes away. The
        // rig is installed process-wide and has to be cleared as well, or a later test would find
        // this one's camera.
        events.Reset();
        engine::ProcessInstance<ITrackCameraRig>::Clear();
        PlayStateChartTest::TearDown();
    }
    // A disabled preview on a camera of its own, with an offset of (0, 0, 1).
    TrackPreviewCamera* MakePreview() {
        engine::GameObject* object = Make("Preview");
        // The object is switched off before the components are added, so enabling waits until the
        // fields are set. The test activates it, and that activation is the moment the texture is
        // expected to appear.
        object->SetActive(false);
        auto* preview = object->AddComponent<TrackPreviewCamera>();
        preview->previewCamera = object->AddComponent<engine::Camera>();
        preview->trackPreviewCameraOffset = {0, 0, 1};
        return preview;
    }

    std::shared_ptr<OneCameraRig> rig;
    engine::EventSubscription events;
    std::vector<engine::RenderTexture*> raised;
};

TEST_F(TrackPreviewCameraTest, TheTextureLivesExactlyWhileEnabledAndImagesFollowIt) {
    engine::GameObject* early = MakeRect("Early")->gameObject();
    auto* earlyImage = early->AddComponent<engine::RawImage>();
    // This image exists before there is any texture, so it can get one only by reacting to the
    // change. The late image below covers the opposite order, where no further event follows its
    // creation.
    early->AddComponent<TrackPreviewRawImage>();

    TrackPreviewCamera* preview = MakePreview();
    preview->gameObject()->SetActive(true);
    ASSERT_EQ(raised.size(), 1u);
    engine::RenderTexture* texture = raised[0];
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 512);
    EXPECT_EQ(texture->height(), 512);
    EXPECT_EQ(TrackPreviewCamera::RenderTexture(), texture);
    EXPECT_EQ(earlyImage->texture(), texture);

    // Made meanwhile: shows the texture at once.
    engine::GameObject* late = MakeRect("Late")->gameObject();
    auto* lateImage = late->AddComponent<engine::RawImage>();
    late->AddComponent<TrackPreviewRawImage>();
    EXPECT_EQ(lateImage->texture(), texture);
    // Without a raw image nothing happens.
    Make("Bare")->AddComponent<TrackPreviewRawImage>();

    // The camera's target is checked after a frame has run, while the shared texture and the early
    // image are checked straight after activation.
    Step();
    EXPECT_EQ(preview->Camera()->targetTexture(), texture);

    // Disabling has to undo everything: one more event carrying null, no shared texture, no camera
    // target, and both images emptied whether they were made before or after the texture.
    preview->gameObject()->SetActive(false);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], nullptr);
    EXPECT_EQ(TrackPreviewCamera::RenderTexture(), nullptr);
    EXPECT_EQ(preview->Camera()->targetTexture(), nullptr);
    EXPECT_EQ(earlyImage->texture(), nullptr);
    EXPECT_EQ(lateImage->texture(), nullptr);
}

TEST_F(TrackPreviewCameraTest, CopiesTheTrackCameraThenAnInputTestPreviewSitsAtItsOwnPlace) {
    TrackPreviewCamera* preview = MakePreview();
    preview->trackPreviewFOV = 55;
    preview->gameObject()->SetActive(true);
    Step();
    engine::Camera* camera = preview->Camera();
    // The preview's own field of view wins over the 40 of the rig's camera.
    EXPECT_EQ(camera->fieldOfView, 55.0f);
    EXPECT_EQ(camera->cullingMask, engine::LayerMask::GetMask({"Default", "Notes", "Particles", "Wheel"}));
    // The rig camera's position plus the preview's offset: (1, 2, 3) + (0, 0, 1) = (1, 2, 4).
    EXPECT_EQ(camera->transform()->localPosition(), engine::Vector3(1, 2, 4));

    // A conductor whose first play is an input test.
    auto* track = Make("Conductor")->AddComponent<Track>();
    // Set before the handle is loaded and the play state is built from it. The assertion further
    // down confirms that the value reached the play, since otherwise the last checks would test
    // the wrong mode.
    setup.setupParameters.previewState = PreviewState::InputTest;
    auto handle = Loaded({});
    handle->UpdateHandle();
    // The list is emptied first so that the input-test play is the one FirstPlayState returns.
    track->playStates.clear();
    track->playStates.push_back(std::make_unique<PlayState>(handle));
    ASSERT_EQ(track->FirstPlayState()->SetupParameters().previewState, PreviewState::InputTest);
    Step();
    // Both values are fixed for an input test: the 55 set above and the position derived from the
    // rig no longer count.
    EXPECT_EQ(camera->fieldOfView, 78.0f);
    EXPECT_EQ(camera->transform()->localPosition(), engine::Vector3(0, -0.2f, 0));
    track->playStates.clear();
}

using TrackPreviewAssetTest = engine::testing::SceneTest;

TEST_F(TrackPreviewAssetTest, TheAuthoredPreviewCameraStartsInactiveWithItsOwnCamera) {
    auto* templ = engine::Resources::Load<engine::ObjectTemplate>("Track Preview Camera");
    ASSERT_NE(templ, nullptr);
    engine::GameObject* made = engine::Instantiate(templ);
    EXPECT_FALSE(made->activeSelf());
    auto* preview = made->GetComponent<TrackPreviewCamera>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Camera(), made->GetComponent<engine::Camera>());
    // The instance is inactive, so merely creating it must not make the shared texture.
    EXPECT_EQ(TrackPreviewCamera::RenderTexture(), nullptr);
}

} // namespace
} // namespace vurn::rendertest
