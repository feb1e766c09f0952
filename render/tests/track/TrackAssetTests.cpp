// Tests of the authored track content: the canvases-and-camera template, its region animators and the shake styles.
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/testing/SceneTest.h"
#include "render/track/CameraShakeStyle.h"
#include "render/track/TrackCanvasesAndCamera.h"

namespace vurn::rendertest {
namespace {

class TrackAssetTest : public engine::testing::SceneTest {};

TEST_F(TrackAssetTest, TheTemplateShowsTheTextureAroundAnOrthographicCameraWithEveryRegionKind) {
    auto* templ = engine::Resources::Load<engine::ObjectTemplate>("Track Canvases And Camera");
    ASSERT_NE(templ, nullptr);
    auto* canvases = engine::Instantiate(templ)->GetComponent<TrackCanvasesAndCamera>();
    ASSERT_NE(canvases, nullptr);
    engine::Camera* camera = canvases->trackCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->orthographicSize * 2.0f, 1024.0f);
    camera->SetAspect(256.0f / 1024.0f);
    EXPECT_EQ(camera->transform()->forward(), engine::Vector3(0, 0, 1));
    // The view's corner is 128 and 512 units from the camera.
    const engine::Vector3 corner = camera->WorldToViewportPoint(camera->transform()->position() + engine::Vector3(128, 512, 10));
    EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
    EXPECT_FALSE(canvases->invalidatedRegion->gameObject()->activeSelf());
    EXPECT_FALSE(canvases->bonusRegion->gameObject()->activeSelf());
    ASSERT_NE(canvases->trackTimingFeedbackObject.Get(), nullptr);

    struct Case {
        const char* kind;
        int state;
        std::function<float()> weight;
    };
    auto* beat = canvases->beatHoldRegions->GetRegion(0, 1.0f, 1.0f, 0.0f, 1);
    auto* scratch = canvases->scratchRegions->GetRegion(0, 2.0f, 1.0f, 0.0f, 2);
    auto* left = canvases->leftSpinRegions->GetRegion(0, 3.0f, 1.0f, 0.0f, 3);
    ASSERT_TRUE(beat && scratch && left);
    EXPECT_EQ(left->typedRegion->noteColorType, NoteColorType::SpinLeft);
    // The scratch zig-zag draws with its own copy of the authored material, which the track drawing feeds.
    engine::Material* zigZag = scratch->typedRegion->zigZagMaterial();
    ASSERT_NE(zigZag, nullptr);
    ASSERT_NE(zigZag->shader(), nullptr);
    EXPECT_EQ(zigZag->shader()->GetName(), "TrackZigZag");
    EXPECT_EQ(canvases->rightSpinRegions->template_->GetComponent<TrackCanvasSpinRegion>()->noteColorType,
              NoteColorType::SpinRight);
    const Case cases[] = {{"beat active", 1, [&] { return beat->typedRegion->Active; }},
                          {"beat failed", 2, [&] { return beat->typedRegion->Failed; }},
                          {"scratch full", 3, [&] { return scratch->typedRegion->ActiveFull; }},
                          {"spin spinning", 1, [&] { return left->typedRegion->animationArrowAlpha; }}};
    for (const Case& c : cases) {
        for (auto* animator : {beat->animator.Get(), scratch->animator.Get(), left->animator.Get()})
            animator->SetInteger(TrackCanvasesAndCamera::StateHash, c.state);
        Step(20);
        EXPECT_FLOAT_EQ(c.weight(), 1.0f) << c.kind;
    }
}

TEST_F(TrackAssetTest, TheCameraRigHasTheFiveShakeStyles) {
    auto* styles = engine::Resources::Load<CameraShakeStyles>("Camera Shake Styles");
    ASSERT_NE(styles, nullptr);
    for (const char* name : {"HitNote", "HitBeat", "Failed", "BonusBuildup", "BonusComplete"}) {
        const CameraShakeStyle* style = styles->Find(name);
        ASSERT_NE(style, nullptr) << name;
        EXPECT_GT(style->totalLength(), 0.0f) << name;
    }
    EXPECT_EQ(styles->Find("Unknown"), nullptr);
}

} // namespace
} // namespace vurn::rendertest
