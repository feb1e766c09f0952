// Tests of the authored track content: the canvases-and-camera template, its region animators and the shake styles.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "render/track/CameraShakeStyle.h"
#include "render/track/TrackCanvasScratchRegion.h"
#include "render/track/TrackCanvasSpinRegion.h"
#include "render/track/TrackCanvasesAndCamera.h"

namespace vurn::rendertest {
namespace {

class TrackAssetTest : public engine::testing::SceneTest {};

// Instantiates the template, checks the camera's view in numbers, then takes one region of each
// pooled kind and drives its animator through the states to see the authored clips reach the
// widget's fields.
TEST_F(TrackAssetTest, TheTemplateShowsTheTextureAroundAnOrthographicCameraWithEveryRegionKind) {
    auto* templ = engine::Resources::Load<engine::ObjectTemplate>("Track Canvases And Camera");
    ASSERT_NE(templ, nullptr);
    auto* canvases = engine::Instantiate(templ)->GetComponent<TrackCanvasesAndCamera>();
    ASSERT_NE(canvases, nullptr);
    engine::Camera* camera = canvases->trackCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    // orthographicSize is half the view's height, so 512 gives a view 1024 units high.
    EXPECT_EQ(camera->orthographicSize * 2.0f, 1024.0f);
    // Width follows from the aspect: 256 / 1024 = 0.25, and 512 × 0.25 = 128 units to each side.
    // The corner check below depends on this being set first.
    camera->SetAspect(256.0f / 1024.0f);
    EXPECT_EQ(camera->transform()->forward(), engine::Vector3(0, 0, 1));
    // The view's corner is 128 and 512 units from the camera.
    const engine::Vector3 corner = camera->WorldToViewportPoint(camera->transform()->position() + engine::Vector3(128, 512, 10));
    EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
    EXPECT_FALSE(canvases->invalidatedRegion->gameObject()->activeSelf());
    EXPECT_FALSE(canvases->bonusRegion->gameObject()->activeSelf());
    ASSERT_NE(canvases->trackTimingFeedbackObject.Get(), nullptr);

    // The weight is a function because it must be read after the animators have run; a float
    // stored in the table would keep the value from before the first step.
    struct Case {
        const char* kind;
        int state;
        std::function<float()> weight;
    };
    // The three spans start at 1, 2 and 3 with length 1, all asked for in frame 0 at time 0.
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
    // No right spin region is taken from the pool in this test, so its colour type is read from
    // the template object.
    EXPECT_EQ(canvases->rightSpinRegions->template_->GetComponent<TrackCanvasSpinRegion>()->noteColorType,
              NoteColorType::SpinRight);
    const Case cases[] = {{"beat active", 1, [&] { return beat->typedRegion->Active; }},
                          {"beat failed", 2, [&] { return beat->typedRegion->Failed; }},
                          {"scratch full", 3, [&] { return scratch->typedRegion->ActiveFull; }},
                          {"spin spinning", 1, [&] { return left->typedRegion->animationArrowAlpha; }}};
    // Each case sends its state to all three animators, although it reads one weight. The regions
    // are not reset between cases, so the last case also covers going from state 3 back to 1.
    for (const Case& c : cases) {
        for (auto* animator : {beat->animator.Get(), scratch->animator.Get(), left->animator.Get()})
            animator->SetInteger(TrackCanvasesAndCamera::StateHash, c.state);
        // The fields change only as frames run. The exact comparison with 1 would fail on a weight
        // that is still on its way, hence 20 steps before reading.
        Step(20);
        EXPECT_FLOAT_EQ(c.weight(), 1.0f) << c.kind;
    }
}

// Follows the materials from the authored asset to the widget's own copy. The property checks ask
// only whether the shader has the names, not which colours they hold.
TEST_F(TrackAssetTest, TheScratchAndSpinRegionsDrawWithTheirAuthoredMaterials) {
    auto* templ = engine::Resources::Load<engine::ObjectTemplate>("Track Canvases And Camera");
    ASSERT_NE(templ, nullptr);
    auto* canvases = engine::Instantiate(templ)->GetComponent<TrackCanvasesAndCamera>();
    ASSERT_NE(canvases, nullptr);
    auto* scratch = canvases->scratchRegions->GetRegion(0, 2.0f, 1.0f, 0.0f, 2);
    auto* left = canvases->leftSpinRegions->GetRegion(0, 3.0f, 1.0f, 0.0f, 3);
    ASSERT_TRUE(scratch && left);
    engine::Graphic* zigZag = scratch->typedRegion->zigZagImage.Get();
    ASSERT_NE(zigZag, nullptr);
    EXPECT_EQ(scratch->typedRegion->zigZagGraphic.Get(), zigZag);
    // Read before zigZagMaterial() is called: from then on the graphic carries the copy, as
    // checked below, and this pointer could no longer be told apart from it.
    engine::Material* authored = zigZag->material();
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->GetResourceName(), "Materials/Track/Scratch Zig Zag");
    // Each widget recolours a copy of its own, on the region's shader.
    engine::Material* zigZagCopy = scratch->typedRegion->zigZagMaterial();
    ASSERT_NE(zigZagCopy, nullptr);
    EXPECT_NE(zigZagCopy, authored);
    EXPECT_EQ(zigZag->material(), zigZagCopy);
    EXPECT_EQ(zigZagCopy->shader(), engine::Shader::Find("TrackZigZag"));
    EXPECT_TRUE(zigZagCopy->HasProperty("_FrontHeatColor"));
    EXPECT_TRUE(zigZagCopy->HasProperty("_GuideLineColor"));

    TrackCanvasSpinRegion* spin = left->typedRegion.Get();
    ASSERT_NE(spin->spinArrowMaterial.Get(), nullptr);
    EXPECT_EQ(spin->spinArrowMaterial->GetResourceName(), "Materials/Track/Spin Arrow");
    ASSERT_NE(spin->scrollRect.Get(), nullptr);
    // Unlike the zig-zag, the authored arrow material stays in its own field, so it can still be
    // compared after the instance has been made.
    engine::Material* arrows = spin->SpinArrowMaterialInstance();
    ASSERT_NE(arrows, nullptr);
    EXPECT_NE(arrows, spin->spinArrowMaterial.Get());
    EXPECT_EQ(arrows->shader(), engine::Shader::Find("SpinArrow"));
    EXPECT_TRUE(arrows->HasProperty("_ArrowColor"));
    EXPECT_TRUE(arrows->HasProperty("_GradientColor"));
}

// Draws each authored material over a full-screen quad with the real OpenGL backend, reads the
// pixels back and sorts them by colour. It proves that a pattern appears beside something else,
// not its exact shape.
TEST_F(TrackAssetTest, TheRegionShadersCompileAndDrawTheirPatternsOnOpenGl) {
    auto context = engine::OffscreenGlContext::Create();
    if (!context.Ok()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    // The backend needs a live context, so the context comes first; being declared earlier, it is
    // also destroyed later than the backend.
    auto backend = engine::GlRenderBackend::Create();
    ASSERT_TRUE(backend.Ok());
    engine::Graphics::Install(backend.value);
    engine::Mesh quad("quad");
    // With identity matrices these corners are clip coordinates, so the quad fills the target. The
    // corners run bottom left, top right, bottom right, top left; the two triangles share the
    // diagonal and wind the same way.
    quad.SetVertices({{-1, -1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, 1, 0}});
    quad.SetUVs(0, {{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    ASSERT_TRUE(quad.SetTriangles({0, 1, 2, 1, 0, 3}).Ok());
    engine::RenderTexture target(32, 32);
    // Starts capturing before the first draw so that errors logged while the shaders are compiled
    // or used are counted at the end.
    engine::testing::LogCapture log;
    for (const char* name : {"Materials/Track/Spin Arrow", "Materials/Track/Scratch Zig Zag"}) {
        auto* material = engine::Resources::Load<engine::Material>(name);
        ASSERT_NE(material, nullptr) << name;
        // The colours and vectors below go to a duplicate, which leaves the loaded asset as
        // authored.
        std::unique_ptr<engine::Material> copy = engine::Material::Duplicate(*material);
        engine::Material& drawn = *copy;
        // Whole canvas inside the clip; arrows and zig-zag in pure red over the other colours.
        drawn.SetVector("_ClipRect", engine::Vector4(-10, -10, 10, 10));
        // Both pattern colours are set on either material: the arrows use _ArrowColor and the
        // zig-zag _FrontHeatColor.
        drawn.SetColor("_ArrowColor", engine::Color::red);
        drawn.SetColor("_FrontHeatColor", engine::Color::red);
        // The zig-zag's band: the middle half of the quad's width, its whole height.
        drawn.SetVector("_Params", engine::Vector4(0.5f, 0.5f, -1, 1));
        drawn.SetColor("_GuideLineColor", engine::Color(0, 0, 0, 0));
        engine::CommandBuffer commands(name);
        commands.SetRenderTarget(&target);
        // Both materials draw into the same target, so without this clear the red of the first
        // would be counted for the second.
        commands.ClearRenderTarget(true, true, engine::Color::black);
        commands.SetViewProjectionMatrices(engine::Matrix4x4::identity, engine::Matrix4x4::identity);
        commands.DrawMesh(&quad, engine::Matrix4x4::identity, &drawn);
        engine::Graphics::ExecuteCommandBuffer(commands);
        auto pixels = engine::Graphics::backend()->ReadPixels(&target, engine::RectInt(0, 0, 32, 32));
        ASSERT_TRUE(pixels.Ok()) << pixels.status.message;
        // Each of the 32 × 32 = 1024 pixels lands in one count. Dim red such as (0.5, 0, 0) is
        // "other", since red needs more than 0.9; a sum of at most 0.1 is taken as the black clear
        // colour. The threshold of 32 is one row's worth.
        int red = 0, other = 0, cleared = 0;
        for (const engine::Color& c : pixels.value) {
            if (c.r > 0.9f && c.g < 0.1f) ++red;
            else if (c.r + c.g + c.b > 0.1f) ++other;
            else ++cleared;
        }
        // The pattern shows, and so does what it lies over (the arrows' gradient, the clear colour beside
        // the zig-zag's band).
        EXPECT_GT(red, 32) << name;
        EXPECT_GT(other + cleared, 32) << name;
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    // The installed backend is shared by the whole process, so it is taken out while its context
    // still exists.
    engine::Graphics::Remove(backend.value.get());
}

// Code asks for shake styles by name, so the names are checked as well as a length above 0,
// without which a shake would have no duration. An unknown name gives null.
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
