// Tests of rendering: a golden quad image, recorded draws, property blocks, culling and instancing.
#include <gtest/gtest.h>


#include "engine/Log.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/tests/render/RenderTestSupport.h"
#include "engine/testing/LogCapture.h"

namespace engine::testing {
namespace {

// Checks rendering in two ways: as draws kept by a recording backend, which needs no GPU, and as
// pixels read back from an offscreen OpenGL target, where tests skip if there is none. The fixture
// supplies a quad, a white material and a 64 x 64 target; a derived fixture lays instances out one
// per pixel column, and two small render passes exercise the camera hooks. A backend stored in the
// base's `backend` is removed by its TearDown, while a recorder installed without that must be
// removed by the test itself. Shader parsing and PNG decoding run as plain tests without a scene.
class QuadSceneTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        quad = MakeQuad();
        shader = Shader::Find("UnlitColor");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null shader.
        ASSERT_NE(shader, nullptr);
        material = std::make_unique<Material>(shader);
        material->SetColor("_Color", Color::white);
        target = std::make_unique<RenderTexture>(64, 64);
    }
    MeshRenderer* AddQuad(Vector3 position, Material* m) {
        GameObject* go = Make("quad");
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        // Every quad shares this one mesh, so a change to it, such as setting vertex colours,
        // shows in all of them.
        r->mesh = quad.get();
        r->SetSharedMaterial(m);
        return r;
    }

    std::unique_ptr<Mesh> quad;
    Shader* shader = nullptr;
    std::unique_ptr<Material> material;
    std::unique_ptr<RenderTexture> target;
};

TEST_F(QuadSceneTest, OrthographicQuadMatchesTheGoldenImage) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    // Follows the vertex order of MakeQuad: red bottom left, white top right, green bottom right,
    // blue top left.
    quad->SetColors({Color::red, Color::white, Color::green, Color::blue});
    AddQuad(Vector3::zero, material.get());
    MakeOrthoCamera(target.get())->Render();
    int w = 0, h = 0;
    // The path is relative to the working directory. An unreadable file gives an empty vector,
    // which the size check stops before the loop indexes it.
    const std::vector<Color> golden = ReadGolden("tests/render/golden/ortho_quad_64.ppm", w, h);
    ASSERT_EQ(golden.size(), 64u * 64u);
    const std::vector<Color> pixels = Read(target.get());
    int wrong = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        Color p = pixels[i];
        // The golden file stores no alpha, but Near compares it, so the rendered alpha is set to 1
        // first.
        p.a = 1.0f;
        // One 8-bit step looser than Near's default of two.
        if (!Near(p, golden[i], 3.0f / 255.0f)) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "pixel (32, 32) is " << pixels[32 * 64 + 32].r << ", " << pixels[32 * 64 + 32].g;
}

TEST_F(QuadSceneTest, TheRecordingBackendKeepsTheSameDrawAsData) {
    auto recorder = std::make_shared<RecordingRenderBackend>();
    // Handing the recorder to the base class is what gets it removed from Graphics in TearDown.
    backend = recorder;
    Graphics::Install(recorder);
    AddQuad(Vector3::zero, material.get());
    MakeOrthoCamera(target.get())->Render();
    ASSERT_EQ(recorder->draws().size(), 1u);
    const RecordedDraw& d = recorder->draws()[0];
    EXPECT_EQ(d.draw.material.Get(), material.get());
    EXPECT_EQ(d.draw.mesh.Get(), quad.get());
    EXPECT_EQ(d.target.Get(), target.get());
    EXPECT_EQ(d.instanceCount(), 1);
    // No property block is set here, so the recorded draw answers with the material's own colour.
    EXPECT_EQ(Color(d.GetVector("_Color")), Color::white);
    EXPECT_EQ(recorder->ClearColor(target.get()), Color::black);
}

TEST_F(QuadSceneTest, APropertyBlockColourReachesOnlyItsRenderer) {
    material->SetColor("_Color", Color::green);
    MeshRenderer* left = AddQuad(Vector3(-0.5f, 0, 0), material.get());
    AddQuad(Vector3(0.5f, 0, 0), material.get());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::red);
    // Both quads share the green material; the block overrides the colour for the left one without
    // changing the material.
    left->SetPropertyBlock(block);
    Camera* cam = MakeOrthoCamera(target.get());

    auto recorder = std::make_shared<RecordingRenderBackend>();
    Graphics::Install(recorder);
    cam->Render();
    ASSERT_EQ(recorder->draws().size(), 2u);
    EXPECT_EQ(Color(recorder->draws()[0].GetVector("_Color")), Color::red);
    EXPECT_EQ(Color(recorder->draws()[1].GetVector("_Color")), Color::green);
    // This recorder was not stored in `backend`, so neither UseGl nor TearDown would remove it.
    Graphics::Remove(recorder.get());

    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    cam->Render();
    const std::vector<Color> pixels = Read(target.get());
    // The view is two units across 64 pixels, or 32 pixels per unit. The left quad covers columns
    // 0 to 31 and the right one 32 to 63, both in rows 16 to 47, so columns 20 and 44 fall well
    // inside them and pixel (4, 4) shows the background.
    EXPECT_TRUE(Near(pixels[32 * 64 + 20], Color::red)) << pixels[32 * 64 + 20].r;
    EXPECT_TRUE(Near(pixels[32 * 64 + 44], Color::green)) << pixels[32 * 64 + 44].g;
    EXPECT_TRUE(Near(pixels[4 * 64 + 4], Color::black));
}

TEST_F(QuadSceneTest, CullingMaskAndFrustumLeaveRenderersOut) {
    auto recorder = std::make_shared<RecordingRenderBackend>();
    backend = recorder;
    Graphics::Install(recorder);
    AddQuad(Vector3::zero, material.get())->gameObject()->SetLayer(3);
    AddQuad(Vector3(50, 0, 0), material.get());  // outside the view
    AddQuad(Vector3(0.2f, 0, 0), material.get());
    Camera* cam = MakeOrthoCamera(target.get());
    // Clears bit 3 alone, which hides the first quad although it stands in the middle of the view.
    cam->cullingMask = ~(1 << 3);
    cam->Render();
    ASSERT_EQ(recorder->draws().size(), 1u);
    // The x translation identifies the survivor: 0.2 is the third quad, not the masked one at 0 or
    // the distant one at 50.
    EXPECT_NEAR(recorder->draws()[0].draw.matrices[0].m03, 0.2f, 1e-5f);
}

// Per-instance colours and a per-instance float array, drawn instanced and one by one.
constexpr const char* kOffsetShader = R"(
#pragma multi_compile_instancing
#ifdef INSTANCING_ON
uniform samplerBuffer _NoteAngleOffset_Instanced;
#define OFFSET texelFetch(_NoteAngleOffset_Instanced, vurn_InstanceID).r
#else
uniform float _NoteAngleOffset;
#define OFFSET _NoteAngleOffset
#endif
#ifdef VERTEX
void main() {
    VURN_SETUP_INSTANCE();
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
void main() { vurn_FragColor = vec4(OFFSET, 0.0, 0.0, 1.0); }
#endif
)";

// Draws a row of unit quads through a command buffer, without a camera, so that the value each
// instance received can be read from its own pixel.
class InstancingTest : public QuadSceneTest {
protected:
    // Instance i covers pixel column i of a 128 x 1 target.
    std::vector<Matrix4x4> Columns(int count) {
        std::vector<Matrix4x4> m;
        // The quad reaches half a unit each way, so a centre at i + 0.5 makes instance 3 span x
        // from 3 to 4; y spans 0 to 1, the single row.
        for (int i = 0; i < count; ++i)
            m.push_back(Matrix4x4::TRS(Vector3(i + 0.5f, 0.5f, 0), Quaternion::identity, Vector3::one));
        return m;
    }
    CommandBuffer ColumnsBuffer(RenderTexture* rt, Material* m, const MaterialPropertyBlock& block, int count) {
        CommandBuffer cb("columns");
        cb.SetRenderTarget(rt);
        cb.ClearRenderTarget(true, true, Color::clear);
        // With an identity view and a projection 128 units wide and 1 high, one world unit is one
        // pixel of a 128 x 1 target. Another target size would break the match between instance
        // and column.
        cb.SetViewProjectionMatrices(Matrix4x4::identity, Matrix4x4::Ortho(0, 128, 0, 1, -1, 1));
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(cb.DrawMeshInstanced(quad.get(), 0, m, -1, Columns(count), &block).Ok());
        return cb;
    }
};

TEST_F(InstancingTest, PerInstanceArraysReachEachInstanceWithOrWithoutInstancing) {
    auto offsetShader = Shader::Create("Offsets", kOffsetShader);
    ASSERT_TRUE(offsetShader.Ok());
    Material offsets(offsetShader.value.get());
    offsets.enableInstancing = true;
    MaterialPropertyBlock block;
    std::vector<float> values;
    // Each instance gets a different value, i / 128, so instance 64 must read 0.5 and a mixed-up
    // index shows at once.
    for (int i = 0; i < 128; ++i) values.push_back(static_cast<float>(i) / 128.0f);
    block.SetFloatArray("_NoteAngleOffset", values);
    // Half floats hold every i / 128 exactly. An 8-bit channel could be off by about 0.002, more
    // than the 0.001 allowed below.
    RenderTexture rt(128, 1, 0, RenderTextureFormat::ARGBHalf);

    auto recorder = std::make_shared<RecordingRenderBackend>();
    Graphics::Install(recorder);
    Graphics::ExecuteCommandBuffer(ColumnsBuffer(&rt, &offsets, block, 128));
    ASSERT_EQ(recorder->draws().size(), 1u);
    EXPECT_TRUE(recorder->draws()[0].draw.instanced);
    EXPECT_EQ(recorder->draws()[0].instanceCount(), 128);
    ASSERT_NE(recorder->draws()[0].draw.properties.GetFloatArray(PropertyToID("_NoteAngleOffset")), nullptr);
    // Removed by hand, as `backend` does not hold it, before UseGl installs the OpenGL backend.
    Graphics::Remove(recorder.get());

    for (bool instancing : {true, false}) {
        // Each round replaces the backend with one built for the other setting but keeps the same
        // GL context. The material and block stay the same, so both drawing paths have to deliver
        // the same values.
        if (!UseGl(GlBackendOptions{instancing})) GTEST_SKIP() << "no offscreen OpenGL on this machine";
        ASSERT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
        Graphics::ExecuteCommandBuffer(ColumnsBuffer(&rt, &offsets, block, 128));
        const std::vector<Color> pixels = Read(&rt);
        for (int i = 0; i < 128; ++i) EXPECT_NEAR(pixels[static_cast<std::size_t>(i)].r, values[static_cast<std::size_t>(i)], 1e-3f) << i << (instancing ? " instanced" : " one by one");
    }
}

TEST_F(InstancingTest, ColourArraysGiveTheSameImageInstancedAndOneByOne) {
    material->enableInstancing = true;
    MaterialPropertyBlock block;
    std::vector<Vector4> colors;
    // Red, green and blue repeat every 2, 3 and 5 instances, so the whole pattern repeats only
    // after 30 and a shifted index can't pass unnoticed. Instance 7 gets red 1, green 0 and blue 2
    // / 4 = 0.5.
    for (int i = 0; i < 128; ++i) colors.emplace_back(i % 2, i % 3 == 0 ? 1.0f : 0.0f, (i % 5) / 4.0f, 1.0f);
    block.SetVectorArray("_Color", colors);
    RenderTexture rt(128, 1);
    std::vector<Color> images[2];
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 draws with backend instancing on, pass 1 with it off.
        if (!UseGl(GlBackendOptions{pass == 0})) GTEST_SKIP() << "no offscreen OpenGL on this machine";
        Graphics::ExecuteCommandBuffer(ColumnsBuffer(&rt, material.get(), block, 128));
        images[pass] = Read(&rt);
    }
    for (int i = 0; i < 128; ++i) {
        // Compared with the source colours as well, since two images that are wrong in the same
        // way would still match each other.
        EXPECT_TRUE(Near(images[0][static_cast<std::size_t>(i)], Color(colors[static_cast<std::size_t>(i)]))) << i;
        EXPECT_TRUE(Near(images[0][static_cast<std::size_t>(i)], images[1][static_cast<std::size_t>(i)])) << i;
    }
}

TEST_F(InstancingTest, MoreThanTheLimitOrWithoutInstancingEnabledIsRefusedWithALog) {
    LogCapture log;
    material->enableInstancing = true;
    CommandBuffer cb("many");
    std::vector<Matrix4x4> matrices(1024, Matrix4x4::identity);
    // 1023 is the largest batch accepted; the same vector in full, one matrix longer, is refused
    // next.
    EXPECT_TRUE(cb.DrawMeshInstanced(quad.get(), 0, material.get(), -1, std::span(matrices).first(1023)).Ok());
    const Status refused = cb.DrawMeshInstanced(quad.get(), 0, material.get(), -1, matrices);
    EXPECT_EQ(refused.error, ErrorCode::OutOfRange);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "at most 1023 instances"), 1);
    material->enableInstancing = false;
    // Two matrices are far below the limit, so this refusal can come only from the material's
    // flag.
    EXPECT_EQ(cb.DrawMeshInstanced(quad.get(), 0, material.get(), -1, std::span(matrices).first(2)).error,
              ErrorCode::Unsupported);
    // Refused calls add nothing to the buffer; the one command is the accepted batch.
    EXPECT_EQ(cb.sizeInCommands(), 1);
}

// Counts its runs and draws one mesh after setting a global value, so a test can see both how
// often a pass ran and whether its globals reached the draw.
class PassHook : public ScriptableRenderPass {
public:
    // Borrowed from the test, which has to set both pointers before the pass runs and keep them
    // alive while it does.
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    int runs = 0;
    void Execute(ScriptableRenderContext& context, Camera&) override {
        ++runs;
        CommandBuffer cb("hook");
        // Set in the same buffer ahead of the draw, since commands take effect in order and the
        // draw has to see the value.
        cb.SetGlobalFloat(PropertyToID("_TrackTime"), 2.5f);
        cb.DrawMesh(mesh, Matrix4x4::identity, material);
        context.ExecuteCommandBuffer(cb);
    }
};

TEST_F(QuadSceneTest, CameraPassesRunOnceWhereEnqueuedAndSeeGlobals) {
    auto recorder = std::make_shared<RecordingRenderBackend>();
    backend = recorder;
    Graphics::Install(recorder);
    Camera* cam = MakeOrthoCamera(target.get());
    PassHook hook;
    hook.mesh = quad.get();
    hook.material = material.get();
    int begun = 0;
    // The subscription lasts as long as `sub`, and the lambda captures locals by reference, so it
    // must not outlive this test body.
    EventSubscription sub = RenderPipeline::beginCameraRendering().SubscribeScoped([&](Camera* c) {
        ++begun;
        RenderPipeline::EnqueuePass(*c, hook);
    });
    RenderPipeline::RenderCameras();
    RenderPipeline::RenderCameras();
    EXPECT_EQ(begun, 2);
    // The hook is enqueued anew in each frame. Two runs after two frames show that a pass is
    // dropped once it has run; if it stayed, the second frame would run it twice, for a total of
    // three.
    EXPECT_EQ(hook.runs, 2);
    ASSERT_EQ(recorder->draws().size(), 2u);
    EXPECT_FLOAT_EQ(recorder->draws()[0].GetFloat("_TrackTime"), 2.5f);
    cam->SetEnabled(false);
    RenderPipeline::RenderCameras();
    // A disabled camera is skipped before the event is raised, so the count stays at 2.
    EXPECT_EQ(begun, 2);
}

TEST(ShaderTest, ReadsPassesKeywordsAndProperties) {
    auto shader = Shader::Create("t", R"(
#pragma multi_compile _ FOG_ON CLIP
uniform vec4 _Color;
uniform samplerBuffer _Offset_Instanced;
#pass Default
#pragma blend additive
void main() {}
#pass HeightMap
#pragma zwrite off
void main() {}
)");
    ASSERT_TRUE(shader.Ok());
    EXPECT_EQ(shader.value->passCount(), 2);
    // Passes are numbered from 0 in the order they appear in the source, and an unknown name gives
    // -1.
    EXPECT_EQ(shader.value->FindPass("HeightMap"), 1);
    EXPECT_EQ(shader.value->FindPass("Other"), -1);
    EXPECT_EQ(shader.value->passes()[0].blend, BlendMode::Additive);
    EXPECT_FALSE(shader.value->passes()[1].zWrite);
    EXPECT_TRUE(shader.value->HasProperty("_Color"));
    // The sampler is declared as _Offset_Instanced, but the property goes by the name without that
    // suffix, the one callers use to set the array.
    EXPECT_TRUE(shader.value->HasProperty("_Offset"));
    EXPECT_FALSE(shader.value->HasProperty("_ClipPlaneMax"));
    EXPECT_EQ(shader.value->keywords(), (std::vector<std::string>{"FOG_ON", "CLIP"}));
    // A name that climbs out of its directory finds no shader and gives null.
    EXPECT_EQ(Shader::Find("../secret"), nullptr);
}

TEST_F(QuadSceneTest, KeywordsPickTheShaderVariant) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    Material textured(Shader::Find("UnlitTexture"));
    textured.SetColor("_Color", Color(1, 0, 0, 1));
    AddQuad(Vector3::zero, &textured);
    Camera* cam = MakeOrthoCamera(target.get());
    cam->Render();
    // No texture is set on the material, and the red tint comes through unchanged.
    EXPECT_TRUE(Near(Read(target.get())[32 * 64 + 32], Color(1, 0, 0, 1)));
    // Switched on after a first render, so the material must change variant even though it has
    // already been drawn.
    textured.EnableKeyword("GRAYSCALE");
    cam->Render();
    // Pure red has a luminance of 1 * 0.299, which the grey variant writes to all three channels.
    EXPECT_TRUE(Near(Read(target.get())[32 * 64 + 32], Color(0.299f, 0.299f, 0.299f, 1)));
}

TEST_F(QuadSceneTest, CameraScreenPointsAndRaysRoundTrip) {
    Camera* cam = MakeOrthoCamera(target.get(), 2.0f);
    // The same checks run under both projections, since the depth has to survive the round trip in
    // perspective too.
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        const Vector3 centre = cam->WorldToScreenPoint(Vector3::zero);
        EXPECT_NEAR(centre.x, 32.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 32.0f, 1e-3f);
        // Screen z is the distance in front of the camera: it stands at z = -10, so the origin is
        // 10 away.
        EXPECT_NEAR(centre.z, 10.0f, 1e-3f);
        const Vector3 p(0.7f, -0.4f, 3.0f);
        const Vector3 screen = cam->WorldToScreenPoint(p);
        // The z kept in `screen` is what lets the point be recovered, as x and y alone fix just a
        // ray.
        EXPECT_LT(Vector3::Distance(cam->ScreenToWorldPoint(screen), p), 1e-3f) << ortho;
        const Ray ray = cam->ScreenPointToRay(screen);
        // The ray passes through the point, heading away from the camera.
        const Vector3 toPoint = p - ray.origin;
        // Scaling the direction by the distance lands on the point only if the direction has unit
        // length.
        EXPECT_LT(Vector3::Distance(ray.direction * toPoint.magnitude(), toPoint), 1e-3f) << ortho;
        EXPECT_GT(ray.direction.z, 0.0f);
    }
    // Up on the screen is up in the world, right is right.
    EXPECT_GT(cam->WorldToScreenPoint(Vector3(1, 1, 0)).x, 32.0f);
    EXPECT_GT(cam->WorldToScreenPoint(Vector3(1, 1, 0)).y, 32.0f);
}

TEST_F(RenderTest, TemporaryTexturesAreReusedOnceReleased) {
    RenderTexture* a = RenderTexture::GetTemporary(256, 1024, 0, RenderTextureFormat::ARGBHalf);
    RenderTexture* b = RenderTexture::GetTemporary(256, 1024, 0, RenderTextureFormat::ARGBHalf);
    // The first texture is still in use, so an equal request has to give a different one.
    EXPECT_NE(a, b);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(256, 1024, 0, RenderTextureFormat::ARGBHalf), a);
    // This texture is never released here, which makes it the one still counted at the end.
    EXPECT_NE(RenderTexture::GetTemporary(256, 1024, 0, RenderTextureFormat::ARGB32), a);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
    // Releasing null is accepted and does nothing.
    RenderTexture::ReleaseTemporary(nullptr);
    // The handle does not keep the texture alive. A released texture stays in the pool until the
    // next call destroys it, and the handle then reports it missing.
    Handle<RenderTexture> kept(b);
    RenderTexture::ReleaseUnusedTemporaries();
    EXPECT_TRUE(kept.IsMissing());
    EXPECT_EQ(RenderTexture::temporaryCount(), 1);
}

TEST(Texture2DTest, LoadImageDecodesPngBottomRowFirstAndRefusesJunk) {
    // 2 x 2 RGBA: top row red, green; bottom row blue, half-transparent white.
    const std::uint8_t png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
        0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49,
        0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49,
        0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // Starts at 1 x 1 to show that loading an image takes on the size of that image.
    Texture2D texture(1, 1, TextureFormat::RGBA32);
    ASSERT_TRUE(texture.LoadImage(png).Ok());
    EXPECT_EQ(texture.width(), 2);
    // Row 0 is the bottom one, so the image's top row is read at y = 1.
    EXPECT_EQ(texture.GetPixel(0, 1), Color::red);
    EXPECT_EQ(texture.GetPixel(1, 1), Color::green);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::blue);
    EXPECT_NEAR(texture.GetPixel(1, 0).a, 128 / 255.0f, 1e-6f);
    const std::uint8_t junk[] = {1, 2, 3};
    EXPECT_EQ(texture.LoadImage(junk).error, ErrorCode::BadData);
    EXPECT_EQ(texture.width(), 2);  // a failed decode keeps the texture
}

// Draws the renderers of its own layers with the shader pass named HeightMap, whatever the
// camera's own mask shows.
class HeightMapPass : public ScriptableRenderPass {
public:
    int layerMask = 0;
    void Execute(ScriptableRenderContext& context, Camera& camera) override {
        CullingOptions options;
        options.cullingMask = layerMask;
        // With frustum culling off, renderers outside the camera's view are kept too, which leaves
        // the layer mask to choose.
        options.frustumCulling = false;
        // Renderers whose material has no shader pass of this name are left out.
        context.DrawRenderers(context.Cull(camera, options), DrawingSettings{"HeightMap"}, FilteringSettings{});
    }
};

TEST_F(QuadSceneTest, PassesDrawCulledRenderersByShaderPass) {
    auto twoPass = Shader::Create("TwoPass", "#pass Default\nvoid main() {}\n#pass HeightMap\nvoid main() {}\n");
    ASSERT_TRUE(twoPass.Ok());
    Material heightMapped(twoPass.value.get());
    AddQuad(Vector3::zero, &heightMapped)->gameObject()->SetLayer(5);
    AddQuad(Vector3::zero, material.get())->gameObject()->SetLayer(5);  // no HeightMap pass
    // The pass does not cull by frustum, so the distant position would not hide this quad; its
    // layer 6 is what keeps it out of a mask for layer 5.
    AddQuad(Vector3(90, 0, 0), &heightMapped)->gameObject()->SetLayer(6);  // masked out, off screen
    auto recorder = std::make_shared<RecordingRenderBackend>();
    backend = recorder;
    Graphics::Install(recorder);
    Camera* cam = MakeOrthoCamera(target.get());
    cam->cullingMask = 0;  // the camera itself draws nothing of the scene
    HeightMapPass pass;
    pass.layerMask = 1 << 5;
    // Enqueued directly instead of from the camera event, so it has to come before the Render call
    // that runs it.
    RenderPipeline::EnqueuePass(*cam, pass);
    cam->Render();
    ASSERT_EQ(recorder->draws().size(), 1u);
    EXPECT_EQ(recorder->draws()[0].draw.material.Get(), &heightMapped);
    // HeightMap is the second pass in the source, hence index 1. The plain quad shares layer 5 but
    // adds no draw, which leaves one.
    EXPECT_EQ(recorder->draws()[0].draw.pass, 1);
}

} // namespace
} // namespace engine::testing
