// Tests of the height-map feature and its pass: which cameras get a pass, what the track's and the ground's record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/graphics/MeshUtils.h"
#include "engine/ProcessInstance.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/testing/SceneTest.h"
#include "render/pipeline/HeightmapGroundSeam.h"
#include "render/pipeline/RenderHeightmap.h"
#include "render/track/TrackCameraRig.h"
#include "render/track/TrackRenderer.h"

namespace vurn::rendertest {
namespace {

// A rig that returns the same camera whatever index it is asked for, so a test decides through one
// field which camera is the gameplay camera.
class OneCameraRig : public ITrackCameraRig {
public:
    engine::Camera* camera = nullptr;
    engine::Camera* GameplayCamera(int) override { return camera; }
};

class Ground : public IHeightmapGround {
public:
    const engine::Camera* forCamera = nullptr;
    engine::Camera* renderCamera = nullptr;
    engine::Camera* GetActiveRenderCameraForCamera(const engine::Camera& camera) override {
        // Compares addresses: only the one registered camera has a ground, and any other gets
        // null, which means no ground pass.
        return &camera == forCamera ? renderCamera : nullptr;
    }
};

// The render targets a camera's commands set, in order (null for the screen).
std::vector<const engine::RenderTexture*> Targets(const engine::CommandBuffer& buffer) {
    std::vector<const engine::RenderTexture*> out;
    for (const engine::RenderCommand& c : buffer.commands())
        if (const auto* t = std::get_if<engine::SetRenderTargetCommand>(&c)) out.push_back(t->target.Get());
    return out;
}

// The draws recorded while `target` is set.
std::vector<const engine::DrawCommand*> DrawsInto(const engine::CommandBuffer& buffer, const engine::RenderTexture* target) {
    std::vector<const engine::DrawCommand*> out;
    bool inside = false;
    for (const engine::RenderCommand& c : buffer.commands()) {
        // The flag is updated at each target change, so draws recorded after the switch back to
        // the camera's own target are left out, and a target that is set twice collects both
        // stretches.
        if (const auto* t = std::get_if<engine::SetRenderTargetCommand>(&c)) inside = t->target.Get() == target;
        if (const auto* d = std::get_if<engine::DrawCommand>(&c); d && inside) out.push_back(d);
    }
    return out;
}

// Builds the command buffer of a camera and inspects the recorded commands instead of pixels. The
// feature can add work for two reasons: a TrackRenderer that holds a state for the camera, or an
// installed IHeightmapGround that names a ground camera for it. The tests switch these on
// separately and together through MakeRenderer, AddCameraRender and MakeGround. The backend, the
// rig and the ground are installed process-wide, so SetUp installs the first two before a test
// makes its objects, and TearDown clears the rig and ground.
class RenderHeightmapTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        recorder = std::make_shared<engine::RecordingRenderBackend>();
        engine::Graphics::Install(recorder);
        rig = std::make_shared<OneCameraRig>();
        engine::ProcessInstance<ITrackCameraRig>::Install(rig);
        // Made but not installed: a test has no ground until it calls MakeGround.
        ground = std::make_shared<Ground>();
        main = Make("Main")->AddComponent<engine::Camera>();
        rig->camera = main;
    }
    void TearDown() override {
        engine::ProcessInstance<IHeightmapGround>::Clear();
        engine::ProcessInstance<ITrackCameraRig>::Clear();
        SceneTest::TearDown();
    }
    TrackRenderer* MakeRenderer() { return Make("Conductor")->AddComponent<TrackRenderer>(); }
    // A disabled ground camera seeing layer 5 into its own texture.
    engine::Camera* MakeGround() {
        groundTexture = std::make_unique<engine::RenderTexture>(32, 32);
        engine::Camera* camera = Make("Ground Camera")->AddComponent<engine::Camera>();
        camera->SetEnabled(false);
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
        // Only bit 5 is set, so quads on layer 6 are culled.
        camera->cullingMask = 1 << 5;
        camera->SetTargetTexture(groundTexture.get());
        // Quads are made at the origin, so the camera stands ten units away from them.
        camera->transform()->SetPosition(engine::Vector3(0, 0, -10));
        ground->forCamera = main;
        ground->renderCamera = camera;
        engine::ProcessInstance<IHeightmapGround>::Install(ground);
        return camera;
    }
    engine::MeshRenderer* MakeQuad(int layer, int queue) {
        auto material = std::make_unique<engine::Material>(engine::Shader::Find("UnlitColor"));
        // The queue decides how a quad is sorted: 3000 makes it transparent and 2000 opaque.
        material->renderQueue = queue;
        engine::GameObject* object = Make("Quad");
        object->SetLayer(layer);
        auto* r = object->AddComponent<engine::MeshRenderer>();
        r->mesh = MeshUtils::quad();
        r->SetSharedMaterial(material.get());
        // The renderer was given a plain pointer, so the fixture keeps the material alive. Moving
        // the unique_ptr does not move the material itself, and the order of this list is the
        // order in which the quads were made.
        materials.push_back(std::move(material));
        return r;
    }

    std::shared_ptr<engine::RecordingRenderBackend> recorder;
    std::shared_ptr<OneCameraRig> rig;
    std::shared_ptr<Ground> ground;
    engine::Camera* main = nullptr;
    // Owned here because the ground camera only gets a plain pointer to it.
    std::unique_ptr<engine::RenderTexture> groundTexture;
    std::vector<std::unique_ptr<engine::Material>> materials;
};

TEST_F(RenderHeightmapTest, TheRendererInstallsTheListedFeatureAndACameraWithoutStateOrGroundGetsNoPass) {
    MakeRenderer();
    const RenderPipelineFeatures* features = engine::ProcessInstance<RenderPipelineFeatures>::Get();
    ASSERT_NE(features, nullptr);
    ASSERT_EQ(features->installed().size(), 1u);
    EXPECT_EQ(features->installed()[0]->settings.Event, engine::RenderPassEvent::BeforeRenderingOpaques);
    // The renderer alone is not enough: with no state added and no ground installed, the feature
    // leaves the camera's commands as they were.
    EXPECT_EQ(Targets(engine::RenderPipeline::BuildCameraCommands(*main)).size(), 1u) << "only the camera's own target";
}

TEST_F(RenderHeightmapTest, ACameraWithAStateRendersItsTrackTextureClearedToBlackThenComesBack) {
    TrackRenderer* renderer = MakeRenderer();
    TrackRenderSetup setup;
    setup.camera = main;
    setup.currentTime = 1.0f;
    renderer->AddCameraRender(setup);
    const TrackRenderSetupAndState& state = *renderer->renders[0];
    const engine::CommandBuffer buffer = engine::RenderPipeline::BuildCameraCommands(*main);
    const std::vector<const engine::RenderTexture*> targets = Targets(buffer);
    // The camera's own target, the track texture, then the camera's target again. Without the last
    // switch, the rest of the camera's drawing would land in the track texture.
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[1], state.trackTexture);
    EXPECT_EQ(targets[2], main->targetTexture());
    bool clearedBlack = false;
    for (const engine::RenderCommand& c : buffer.commands())
        if (const auto* clear = std::get_if<engine::ClearCommand>(&c))
            clearedBlack |= clear->color && !clear->depth && clear->backgroundColor == engine::Color(0, 0, 0, 1);
    EXPECT_TRUE(clearedBlack);
    // Building the commands is what draws the track, and it must happen once per build for the
    // state.
    EXPECT_EQ(state.trackRenderFrameCount, 1) << "the track meshes were drawn for the state";

    // Another camera has no state: nothing for the track.
    engine::Camera* other = Make("Other")->AddComponent<engine::Camera>();
    EXPECT_EQ(Targets(engine::RenderPipeline::BuildCameraCommands(*other)).size(), 1u);
}

TEST_F(RenderHeightmapTest, TheGroundsPassDrawsOnlyItsCulledTransparentRenderersIntoItsTexture) {
    MakeRenderer();
    MakeGround();
    // The one quad that passes both tests; each of the next two fails just one of them, so a
    // missing layer or queue filter would show up as a second draw.
    MakeQuad(5, 3000);
    MakeQuad(5, 2000);  // opaque: not drawn
    MakeQuad(6, 3000);  // another layer: not drawn
    const engine::CommandBuffer buffer = engine::RenderPipeline::BuildCameraCommands(*main);
    const std::vector<const engine::RenderTexture*> targets = Targets(buffer);
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[1], groundTexture.get());
    const auto draws = DrawsInto(buffer, groundTexture.get());
    ASSERT_EQ(draws.size(), 1u);
    // materials[0] belongs to the quad made first, on layer 5 with queue 3000.
    EXPECT_EQ(draws[0]->material.Get(), materials[0].get());
}

TEST_F(RenderHeightmapTest, ACameraWithBothAStateAndAGroundRendersBoth) {
    TrackRenderer* renderer = MakeRenderer();
    MakeGround();
    TrackRenderSetup setup;
    setup.camera = main;
    renderer->AddCameraRender(setup);
    const std::vector<const engine::RenderTexture*> targets = Targets(engine::RenderPipeline::BuildCameraCommands(*main));
    // Looks for each texture anywhere in the list, so the order of the two passes is left open.
    EXPECT_NE(std::find(targets.begin(), targets.end(), renderer->renders[0]->trackTexture), targets.end());
    EXPECT_NE(std::find(targets.begin(), targets.end(), groundTexture.get()), targets.end());
}

TEST_F(RenderHeightmapTest, WithoutARendererAFeatureAddsOnlyTheGround) {
    // Made and added by hand, since there is no TrackRenderer here to install it, and therefore no
    // track state either.
    RenderHeightmap feature;
    feature.Create();
    engine::RenderPipeline::AddFeature(feature);
    EXPECT_EQ(Targets(engine::RenderPipeline::BuildCameraCommands(*main)).size(), 1u);
    MakeGround();
    // The camera's target, the ground texture and the camera's target again.
    EXPECT_EQ(Targets(engine::RenderPipeline::BuildCameraCommands(*main)).size(), 3u);
    // The pipeline was given a local object, so it must be removed before the test returns. The
    // checks above are EXPECTs, which don't leave the function early, so this line is reached even
    // when one fails.
    engine::RenderPipeline::RemoveFeature(feature);
}

}  // namespace
}  // namespace vurn::rendertest
