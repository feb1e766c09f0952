// Tests of the world's look: a cube-map sky seen along each axis, fog, ambient and the sun as globals,
// and float targets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/Cubemap.h"
#include "engine/render/Light.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/tests/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

// Renders small scenes into render textures and checks them in two ways: by the draws and shader
// globals that a recording backend kept, or by pixels read back. Checks on recorded draws run on
// every machine, while pixel checks sit behind UseGl() and skip where there is no offscreen
// OpenGL. RenderSettings and shader globals are static state that outlives a test, so the teardown
// puts them back before the base fixture ends its own part.
class SkyTest : public RenderTest {
protected:
    void TearDown() override {
        RenderSettings::Reset();
        Shader::SetGlobalVector("vurn_FogParams", Vector4());
        RenderTest::TearDown();
    }
};

// Indexed by the CubemapFace value and in the same order as the view directions in the test below.
// Six different colours make a swapped or mirrored pair of faces show up.
const Color kFaceColors[6] = {Color::red, Color::cyan, Color::green, Color::magenta, Color::blue, Color::yellow};

TEST_F(SkyTest, ASkyClearShowsEachCubeFaceInItsDirection) {
    Cubemap cube(4);
    for (int f = 0; f < 6; ++f)
        ASSERT_TRUE(cube.SetPixels(std::vector<Color>(16, kFaceColors[f]), static_cast<CubemapFace>(f)).Ok());
    // A 4x4 face needs 16 colours, so three are refused with an error.
    EXPECT_EQ(cube.SetPixels(std::vector<Color>(3, Color::red), CubemapFace::PositiveX).error, ErrorCode::InvalidArgument);
    Material sky(Shader::Find("Skybox"));
    sky.SetTexture("_Tex", &cube);
    sky.SetColor("_Tint", Color::white);
    RenderTexture view(16, 16, 24);
    Camera* cam = MakeOrthoCamera(&view);
    // The sky needs a perspective view here. A cube face spans 45 degrees to each side of its
    // axis, and a 30 degree field reaches 15, so each view holds a single face.
    cam->orthographic = false;
    cam->fieldOfView = 30.0f;
    cam->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::SetSkybox(&sky);
    auto recorder = std::make_shared<RecordingRenderBackend>();
    Graphics::Install(recorder);
    cam->Render();
    // The scene has no objects, so the one draw is the sky itself.
    ASSERT_EQ(recorder->draws().size(), 1u);
    EXPECT_EQ(recorder->draws()[0].draw.material.Get(), &sky);
    // The recorder goes before the pixel half of the test, so that the renders below are not sent
    // to it.
    Graphics::Remove(recorder.get());
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";

    // +X, -X, +Y, -Y, +Z, -Z side by side.
    const Vector3 directions[6] = {Vector3::right, Vector3::left, Vector3::up, Vector3::down, Vector3::forward, Vector3::back};
    std::vector<Color> strip(96 * 16);
    for (int f = 0; f < 6; ++f) {
        const Vector3 d = directions[f];
        // The up vector must not be parallel to the view direction, so the views along +Y and -Y
        // take forward as their up.
        cam->transform()->SetRotation(Quaternion::LookRotation(d, std::abs(d.y) > 0.5f ? Vector3::forward : Vector3::up));
        cam->Render();
        const std::vector<Color> pixels = Read(&view);
        // Copies a 16x16 view into its own 16 columns of the strip. For f = 2, x = 3, y = 1, pixel
        // 19 goes to 96 + 32 + 3 = 131.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) strip[static_cast<std::size_t>(y * 96 + f * 16 + x)] = pixels[static_cast<std::size_t>(y * 16 + x)];
    }
    // With the variable set to a folder, the strip is also written there as a binary PPM. PPM
    // stores the top row first and row 0 of the strip is the bottom one, so rows go out from 15
    // down to 0.
    if (const char* out = std::getenv("VURN_WRITE_GOLDEN")) {
        std::ofstream file(std::string(out) + "/sky_faces_96x16.ppm", std::ios::binary);
        file << "P6\n96 16\n255\n";
        for (int row = 15; row >= 0; --row)
            for (int x = 0; x < 96; ++x) {
                const Color c = strip[static_cast<std::size_t>(row * 96 + x)];
                // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 128,
                // not 127.
                file.put(static_cast<char>(c.r * 255.0f + 0.5f)).put(static_cast<char>(c.g * 255.0f + 0.5f)).put(static_cast<char>(c.b * 255.0f + 0.5f));
            }
    }
    int w = 0, h = 0;
    const std::vector<Color> golden = ReadGolden("tests/render/golden/sky_faces_96x16.ppm", w, h);
    // Has to hold before the loop indexes golden with positions of the strip.
    ASSERT_EQ(golden.size(), strip.size());
    int wrong = 0;
    // PPM has no alpha, so alpha is forced to 1 before comparing. The tolerance is three 8-bit
    // steps.
    for (std::size_t i = 0; i < strip.size(); ++i) wrong += Near(Color(strip[i].r, strip[i].g, strip[i].b, 1), golden[i], 3.0f / 255.0f) ? 0 : 1;
    EXPECT_EQ(wrong, 0);
    // The centre of each view is also compared with the face's colour directly, so a golden image
    // written from a wrong render cannot hide a swapped face.
    for (int f = 0; f < 6; ++f) EXPECT_TRUE(Near(strip[static_cast<std::size_t>(8 * 96 + f * 16 + 8)], kFaceColors[f])) << f;
}

TEST_F(SkyTest, LinearFogHalfwayMixesHalfTheFogColour) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    std::unique_ptr<Mesh> quad = MakeQuad();
    Material white(Shader::Find("UnlitColor"));
    white.SetColor("_Color", Color::white);
    GameObject* go = Make("quad");
    go->transform()->SetPosition(Vector3(0, 0, 5));  // 15 in front of the camera at z = -10
    go->transform()->SetLocalScale(Vector3(10, 10, 1));
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = quad.get();
    r->SetSharedMaterial(&white);
    RenderTexture target(16, 16, 24);
    Camera* cam = MakeOrthoCamera(&target);
    cam->orthographic = false;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Color::red;
    // Linear fog keeps (end - distance) / (end - start) of the surface colour: (20 - 15) / (20 -
    // 10) = 0.5, so white under red fog gives (1, 0.5, 0.5).
    RenderSettings::fogStartDistance = 10.0f;
    RenderSettings::fogEndDistance = 20.0f;
    cam->Render();
    EXPECT_TRUE(Near(Read(&target)[8 * 16 + 8], Color(1, 0.5f, 0.5f, 1), 3.0f / 255.0f)) << Read(&target)[8 * 16 + 8].g;
    RenderSettings::fogEndDistance = 15.0f;  // at the end: all fog
    cam->Render();
    EXPECT_TRUE(Near(Read(&target)[8 * 16 + 8], Color::red, 3.0f / 255.0f));
    // The distances still call for full fog, so a white pixel shows that the switch alone turns it
    // off.
    RenderSettings::fog = false;
    cam->Render();
    EXPECT_TRUE(Near(Read(&target)[8 * 16 + 8], Color::white));
}

TEST_F(SkyTest, FogAmbientAndTheSunBecomeGlobals) {
    std::unique_ptr<Mesh> quad = MakeQuad();
    Material white(Shader::Find("UnlitColor"));
    auto* r = Make("quad")->AddComponent<MeshRenderer>();
    r->mesh = quad.get();
    r->SetSharedMaterial(&white);
    GameObject* sunObject = Make("sun");
    // The sun shines straight down, while the global checked below points the opposite way, up to
    // the light.
    sunObject->transform()->SetRotation(Quaternion::LookRotation(Vector3::down, Vector3::forward));
    Light* sun = sunObject->AddComponent<Light>();
    sun->color = Color(1, 0.5f, 0.25f, 1);
    sun->intensity = 2.0f;
    // A second light of another type, there to show that it does not stand in for the sun once the
    // sun is disabled.
    Light* point = Make("lamp")->AddComponent<Light>();
    point->type = LightType::Point;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = 0.5f;
    RenderSettings::ambientLight = Color(0.1f, 0.2f, 0.3f, 1);
    RenderTexture target(8, 8);
    Camera* cam = MakeOrthoCamera(&target);
    auto recorder = std::make_shared<RecordingRenderBackend>();
    backend = recorder;
    Graphics::Install(recorder);
    cam->Render();
    ASSERT_EQ(recorder->draws().size(), 1u);
    const RecordedDraw& d = recorder->draws()[0];
    EXPECT_EQ(d.GetVector("vurn_FogParams"), Vector4(3, 0.5f, 0, 300));
    EXPECT_EQ(Color(d.GetVector("vurn_AmbientColor")), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_LT(Vector4::Distance(d.GetVector("vurn_LightDirection"), Vector4(0, 1, 0, 1)), 1e-5f);  // towards the light
    // The colour arrives multiplied by the intensity of 2, with alpha left at 1: (1, 0.5, 0.25)
    // becomes (2, 1, 0.5).
    EXPECT_EQ(Color(d.GetVector("vurn_LightColor")), Color(2, 1, 0.5f, 1));
    sun->SetEnabled(false);
    // Drops the first render's draws, so that index 0 below belongs to the second.
    recorder->Reset();
    cam->Render();
    EXPECT_EQ(recorder->draws()[0].GetVector("vurn_LightDirection").w, 0.0f);  // a point light is not the sun
}

TEST_F(SkyTest, FloatTargetsHoldValuesPastOne) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    for (RenderTextureFormat format : {RenderTextureFormat::ARGBHalf, RenderTextureFormat::ARGBFloat}) {
        ASSERT_TRUE(SystemInfo::SupportsRenderTextureFormat(format));
        RenderTexture hdr(4, 4, 0, format);
        CommandBuffer cb("hdr");
        cb.SetRenderTarget(&hdr);
        cb.ClearRenderTarget(false, true, Color(4.0f, 0.5f, 0.0f, 1.0f));
        Graphics::ExecuteCommandBuffer(cb);
        // A format limited to 0..1 would give back 1 here. Index 5 is the texel at x = 1, y = 1 of
        // the 4x4 target.
        EXPECT_NEAR(Read(&hdr)[5].r, 4.0f, 1e-3f);
    }
}

} // namespace
} // namespace engine::testing
