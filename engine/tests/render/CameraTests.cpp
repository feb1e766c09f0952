// Tests of cameras: base and overlay stacks, per-camera events, cameras drawn on request, blits,
// frustum planes and the temporary texture pool.
#include <gtest/gtest.h>

#include "engine/render/CommandBuffer.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/tests/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

// Renders small scenes through RenderPipeline and Graphics and checks the result in two ways: from
// a recorder that lists the draws and their targets, and from pixels read back where OpenGL can be
// used. The fixture owns the mesh, the 64 by 64 target and the materials, while renderers and
// cameras get raw pointers to them. A test that counts draws places its cameras first, then calls
// Record, then renders, and reads the list afterwards. Other tests compare camera settings,
// frustum planes and ray hits as plain numbers, and the last one takes the pool of temporary
// textures through its frames.
class CameraStackTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        quad = MakeQuad();
        // The width of 64 is built into the pixel checks: the pixel in a row and column is at row
        // * 64 + column.
        target = std::make_unique<RenderTexture>(64, 64, 24);
    }
    // Every quad gets a material of its own, appended in call order, so materials[n] identifies
    // the quad of call n in a recorded draw. The renderer holds a raw pointer; the unique_ptr
    // keeps the material at one address when the vector grows.
    MeshRenderer* AddQuad(Vector3 position, Color color, int layer) {
        materials.push_back(std::make_unique<Material>(Shader::Find("UnlitColor")));
        materials.back()->SetColor("_Color", color);
        GameObject* go = Make("quad");
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = quad.get();
        r->SetSharedMaterial(materials.back().get());
        return r;
    }
    // Draws are listed from this call on. The recorder is also stored in the fixture's backend, so
    // it stays alive when a test ignores the returned pointer.
    std::shared_ptr<RecordingRenderBackend> Record() {
        auto recorder = std::make_shared<RecordingRenderBackend>();
        backend = recorder;
        Graphics::Install(recorder);
        return recorder;
    }
    std::unique_ptr<Mesh> quad;
    std::unique_ptr<RenderTexture> target;
    std::vector<std::unique_ptr<Material>> materials;
};

TEST_F(CameraStackTest, AnOverlayDrawsAfterItsBaseIntoTheSameTargetWithoutClearingColour) {
    AddQuad(Vector3(-0.5f, 0, 0), Color::red, 1);
    AddQuad(Vector3(0.5f, 0, 0), Color::green, 2);
    Camera* base = MakeOrthoCamera(target.get());
    base->backgroundColor = Color::blue;
    // The mask has one bit for a layer: 1 << 1 takes layer 1 with the red quad, and 1 << 2 below
    // takes layer 2 with the green one, so either camera contributes one draw.
    base->cullingMask = 1 << 1;
    Camera* overlay = MakeOrthoCamera(nullptr);
    overlay->renderType = CameraRenderType::Overlay;
    overlay->cullingMask = 1 << 2;
    overlay->depth = -5;  // depth orders bases only; the stack decides when an overlay draws
    base->cameraStack.emplace_back(overlay);

    auto recorder = Record();
    RenderPipeline::RenderCameras();
    ASSERT_EQ(recorder->draws().size(), 2u);
    // materials[1] belongs to the second AddQuad call, the green quad, so this proves that the
    // overlay came second. Its own target is null; the next check shows it took the base's.
    EXPECT_EQ(recorder->draws()[1].draw.material.Get(), materials[1].get());
    EXPECT_EQ(recorder->draws()[1].target.Get(), target.get());
    const CommandBuffer overlayCommands = RenderPipeline::BuildCameraCommands(*overlay);
    // A clear that leaves colour alone passes, and so does having no clear at all. What must not
    // appear is a colour clear, which would wipe the base's picture.
    for (const RenderCommand& c : overlayCommands.commands()) {
        if (const auto* clear = std::get_if<ClearCommand>(&c)) {
            EXPECT_FALSE(clear->color);
        }
    }
    // Out of the stack an overlay draws nowhere.
    base->cameraStack.clear();
    recorder->Reset();
    RenderPipeline::RenderCameras();
    EXPECT_EQ(recorder->draws().size(), 1u);
    // The overlay goes back on the stack because the OpenGL picture below needs both quads.
    base->cameraStack.emplace_back(overlay);
    Graphics::Remove(recorder.get());

    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    RenderPipeline::RenderCameras();
    const std::vector<Color> pixels = Read(target.get());
    // Columns 20 and 44 lie on either side of the middle column, 32, and so fall on the red and
    // the green quad. Row 4, column 4 is a corner that neither covers.
    EXPECT_TRUE(Near(pixels[32 * 64 + 20], Color::red));
    EXPECT_TRUE(Near(pixels[32 * 64 + 44], Color::green));
    EXPECT_TRUE(Near(pixels[4 * 64 + 4], Color::blue));  // the base's clear survives the overlay
}

TEST_F(CameraStackTest, CameraEventsRunOncePerCameraPerFrameInStackOrder) {
    Camera* first = MakeOrthoCamera(target.get());
    first->gameObject()->SetName("first");
    Camera* overlay = MakeOrthoCamera(nullptr);
    overlay->gameObject()->SetName("overlay");
    overlay->renderType = CameraRenderType::Overlay;
    first->cameraStack.emplace_back(overlay);
    Camera* second = MakeOrthoCamera(target.get());
    second->gameObject()->SetName("second");
    // Both cameras are bases on one target, so depth orders them: 0 before 1. The overlay runs
    // straight after the base that holds it.
    second->depth = 1;
    first->depth = 0;
    auto recorder = Record();
    std::vector<std::string> culled, begun;
    // The subscriptions are declared after the vectors their lambdas write to, so they are
    // destroyed before them.
    EventSubscription a = RenderPipeline::beforeCameraCulling().SubscribeScoped([&](Camera* c) { culled.push_back(c->name()); });
    EventSubscription b = RenderPipeline::beginCameraRendering().SubscribeScoped([&](Camera* c) { begun.push_back(c->name()); });
    RenderPipeline::RenderCameras();
    RenderPipeline::RenderCameras();
    const std::vector<std::string> expected = {"first", "overlay", "second", "first", "overlay", "second"};
    EXPECT_EQ(culled, expected);
    EXPECT_EQ(begun, expected);
}

// Renders a second camera from inside the first one's frame. The pointer must be set before the
// pass runs, as Execute uses it unchecked.
class RenderOtherCamera : public ScriptableRenderPass {
public:
    Camera* other = nullptr;
    void Execute(ScriptableRenderContext&, Camera&) override { other->Render(); }
};

TEST_F(CameraStackTest, ADisabledCameraRendersWhenAPassAsksForIt) {
    AddQuad(Vector3::zero, Color::red, 0);
    Camera* main = MakeOrthoCamera(target.get());
    // With an empty mask the main camera draws nothing, so a recorded draw can come from the
    // hidden camera alone.
    main->cullingMask = 0;
    RenderTexture heightMap(16, 16);
    Camera* hidden = MakeOrthoCamera(&heightMap);
    hidden->SetEnabled(false);
    auto recorder = Record();
    RenderPipeline::RenderCameras();
    EXPECT_TRUE(recorder->draws().empty());
    RenderOtherCamera pass;
    pass.other = hidden;
    RenderPipeline::EnqueuePass(*main, pass);
    RenderPipeline::RenderCameras();
    // The frame before recorded nothing, so this count needs no Reset. The target tells that the
    // draw went to the hidden camera's own texture.
    ASSERT_EQ(recorder->draws().size(), 1u);
    EXPECT_EQ(recorder->draws()[0].target.Get(), &heightMap);
}

TEST_F(CameraStackTest, CopyFromTakesSettingsAndPlace) {
    Camera* source = MakeOrthoCamera(target.get(), 3.0f);
    source->transform()->SetPosition(Vector3(1, 2, 3));
    source->clearFlags = CameraClearFlags::Skybox;
    source->rect = Rect(0.5f, 0, 0.5f, 1);
    source->allowHDR = false;
    Camera* copy = Make("copy")->AddComponent<Camera>();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->targetTexture(), target.get());
    EXPECT_EQ(copy->orthographicSize, 3.0f);
    EXPECT_EQ(copy->clearFlags, CameraClearFlags::Skybox);
    // The rect is a fraction of the target: half of 64 is 32, so the right half starts at pixel 32
    // and is 32 wide and 64 high.
    EXPECT_EQ(copy->pixelRect(), Rect(32, 0, 32, 64));
    EXPECT_FALSE(copy->allowHDR);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->projectionMatrix(), source->projectionMatrix());
}

TEST_F(CameraStackTest, BlitsDrawTheSourceThroughAMaterial) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    RenderTexture source(8, 8), dest(8, 8);
    CommandBuffer fill("fill");
    fill.SetRenderTarget(&source);
    fill.ClearRenderTarget(true, true, Color(1, 0.5f, 0.25f, 1));
    Graphics::ExecuteCommandBuffer(fill);
    Graphics::Blit(&source, &dest);
    EXPECT_TRUE(Near(Read(&dest)[9], Color(1, 0.5f, 0.25f, 1)));
    Material tint(Shader::Find("UnlitTexture"));
    tint.SetColor("_Color", Color(0.5f, 1, 1, 1));
    Graphics::Blit(&source, &dest, &tint, 0);
    // The tint multiplies the source: (1, 0.5, 0.25) times (0.5, 1, 1) is (0.5, 0.5, 0.25). Pixel
    // 63 is the last of the 8 by 8 texture.
    EXPECT_TRUE(Near(Read(&dest)[63], Color(0.5f, 0.5f, 0.25f, 1)));
}

TEST_F(CameraStackTest, FrustumPlanesFaceInwardAndPlanesCatchRays) {
    Camera* cam = MakeOrthoCamera(target.get(), 2.0f);  // at z = -10, x and y in [-2, 2]
    cam->nearClipPlane = 1;
    cam->farClipPlane = 20;
    const std::array<Plane, 6> planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    // The order is left, right, bottom, top, near, far. A point is inside where dot(normal, point)
    // + distance is not negative: at x = -2 the left plane gives -2 + 2 = 0.
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const float distances[6] = {2, 2, 2, 2, 9, 10};  // near at z = -9, far at z = 10
    for (int i = 0; i < 6; ++i) {
        EXPECT_LT(Vector3::Distance(planes[static_cast<std::size_t>(i)].normal, normals[i]), 1e-4f) << i;
        EXPECT_NEAR(planes[static_cast<std::size_t>(i)].distance, distances[i], 1e-3f) << i;
    }
    // Bounds takes a centre and a full size. The box at 2.4 starts at x = 1.9 and reaches over the
    // plane at 2; the one at 2.6 starts at 2.1, and the last starts at z = 10.5, past the far
    // plane.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(2.4f, 0, 0), Vector3(1, 1, 1))));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(2.6f, 0, 0), Vector3(1, 1, 1))));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(0, 0, 11), Vector3(1, 1, 1))));

    struct Case {
        Ray ray;
        bool hits;
        float enter;
    };
    // The plane lies at y = -1, so a ray from y = 4 is 5 units above it.
    const Plane ground(Vector3::up, Vector3(0, -1, 0));
    const Case cases[] = {
        {Ray(Vector3(0, 4, 0), Vector3::down), true, 5.0f},
        {Ray(Vector3(0, 4, 0), Vector3::up), false, -5.0f},  // behind the origin
        {Ray(Vector3(0, 4, 0), Vector3::right), false, 0.0f},  // parallel
    };
    for (const Case& c : cases) {
        // No case expects 99, so a Raycast that returned false without writing the distance would
        // be caught.
        float enter = 99.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hits);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
    }
}

TEST_F(RenderTest, TemporaryTexturesAreKeyedAndFreedWhenStale) {
    RenderTexture* a = RenderTexture::GetTemporary(32, 32, 24, RenderTextureFormat::ARGB32, 4, FilterMode::Point);
    EXPECT_EQ(a->antiAliasing(), 4);
    EXPECT_EQ(a->filterMode(), FilterMode::Point);
    RenderTexture::ReleaseTemporary(a);
    // Each part of the key picks another texture.
    RenderTexture* others[] = {
        RenderTexture::GetTemporary(32, 32, 24, RenderTextureFormat::ARGB32, 1, FilterMode::Point),
        RenderTexture::GetTemporary(32, 32, 24, RenderTextureFormat::ARGB32, 4, FilterMode::Bilinear),
        RenderTexture::GetTemporary(32, 32, 0, RenderTextureFormat::ARGB32, 4, FilterMode::Point),
        RenderTexture::GetTemporary(32, 32, 24, RenderTextureFormat::ARGBHalf, 4, FilterMode::Point),
    };
    for (RenderTexture* t : others) {
        // The first texture is back in the pool during all four requests, so a key that ignored a
        // setting could hand it out again.
        EXPECT_NE(t, a);
        RenderTexture::ReleaseTemporary(t);
    }
    EXPECT_EQ(RenderTexture::GetTemporary(32, 32, 24, RenderTextureFormat::ARGB32, 4, FilterMode::Point), a);
    const int pooled = RenderTexture::temporaryCount();
    // Borrowed ones stay however old; released ones go after a few frames.
    Handle<RenderTexture> kept(a), stale(others[0]);
    // Runs one frame fewer than kStaleFrames, so the next call is the one that frees the released
    // textures.
    for (int frame = 0; frame + 1 < RenderTexture::kStaleFrames; ++frame) RenderTexture::EndFrameTemporaries();
    EXPECT_FALSE(stale.IsMissing());
    RenderTexture::EndFrameTemporaries();
    EXPECT_TRUE(stale.IsMissing());
    EXPECT_FALSE(kept.IsMissing());
    // The four textures in others are gone, and the borrowed one is still counted.
    EXPECT_EQ(RenderTexture::temporaryCount(), pooled - 4);
    RenderTexture::ReleaseTemporary(a);
}

} // namespace
} // namespace engine::testing
