// The sky, portal and ground shaders drawn offscreen: the portal disc shows the
// next background, the layer sky blends its two cubes, the ground draws its tiles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Cubemap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tests/render/RenderTestSupport.h"
#include "world/ground/FacetedGroundMesh.h"

namespace vurn {
namespace {

using namespace engine;
using engine::testing::Near;

// Each test builds its inputs on the CPU, renders one or more frames into a small square texture
// and reads the pixels back to compare colours. Textures, materials and render targets are locals
// of the test body, and the materials and camera get plain pointers to them, so they have to stay
// in scope until the last Render and Read.
class SkyAndGroundShaderGlTest : public engine::testing::RenderTest {
protected:
    void TearDown() override {
        // The mesh cache is static and outlives a fixture, so it is emptied here, before the base
        // class tears down, and a ground mesh made in one test does not carry over into the next.
        FacetedGroundMesh::ClearCache();
        RenderTest::TearDown();
    }
    // Makes a one-colour texture that the caller owns. With the same value in every texel, the
    // sampled colour does not depend on the texture coordinates a shader computes.
    std::unique_ptr<Texture2D> Solid(Color colour) {
        auto texture = std::make_unique<Texture2D>(4, 4, TextureFormat::RGBA32);
        // The 16 colours are the 4 x 4 texels. EXPECT is used because ASSERT returns without a
        // value, which does not compile in a function that returns a pointer.
        EXPECT_TRUE(texture->SetPixels(std::vector<Color>(16, colour)).Ok());
        texture->Apply();
        return texture;
    }
    // Takes a view position from -1 to 1 on both axes, with y up, and returns the pixel there.
    // With kSize 64, x = 0.5 gives 1.5 * 0.5 * 63 = 47.25, so column 47, and x = 1 gives 63, the
    // last one. Positions outside that range would index past the picture. Alpha is replaced by 1,
    // so comparisons look at red, green and blue alone.
    Color At(const std::vector<Color>& pixels, float x, float y) const {
        const int px = static_cast<int>((x + 1.0f) * 0.5f * (kSize - 1)), py = static_cast<int>((y + 1.0f) * 0.5f * (kSize - 1));
        const Color c = pixels[static_cast<std::size_t>(py * kSize + px)];
        return Color(c.r, c.g, c.b, 1.0f);
    }
    // VURN_WRITE_PICTURES=<folder> keeps the picture to look at.
    void Keep(const std::vector<Color>& pixels, const char* name) const {
        const char* folder = std::getenv("VURN_WRITE_PICTURES");
        if (!folder) return;
        std::ofstream file(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
        file << "P6\n" << kSize << " " << kSize << "\n255\n";
        // PPM stores the top row first while row 0 of the pixels is the bottom one, so the rows
        // are written from last to first.
        for (int row = kSize - 1; row >= 0; --row)
            for (int x = 0; x < kSize; ++x) {
                const Color c = pixels[static_cast<std::size_t>(row * kSize + x)];
                // Clamping comes before the cast so that values above 1 don't wrap round in a
                // byte, and adding 0.5 rounds to nearest: 0.5 becomes 128.
                for (float v : {c.r, c.g, c.b}) file.put(static_cast<char>(Mathf::Clamp01(v) * 255.0f + 0.5f));
            }
    }
    // A camera at z = -10 looking along +z with a 60 degree view, clearing to its sky.
    Camera* SkyCamera(RenderTexture* view, Material* sky) {
        Camera* camera = MakeOrthoCamera(view);
        // The helper makes an orthographic camera, in which all view rays are parallel.
        // Perspective gives each pixel its own direction, which the sky shaders need to show a
        // disc in one part of the view.
        camera->orthographic = false;
        camera->fieldOfView = 60.0f;
        camera->clearFlags = CameraClearFlags::Skybox;
        camera->SetSkybox(sky);
        return camera;
    }
    static constexpr int kSize = 64;
};

TEST_F(SkyAndGroundShaderGlTest, ThePortalDiscShowsTheNextBackgroundAndTheSwitchShowsItEverywhere) {
    // GTEST_SKIP returns from the test body, so on a machine without OpenGL the test counts as
    // skipped and no shader is looked up.
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    const auto current = Solid(Color::red), next = Solid(Color::blue);
    Material portal(Shader::Find("PortalSky"));
    ASSERT_NE(portal.shader(), nullptr);
    portal.SetTexture("_BackgroundTexture", current.get());
    portal.SetTexture("_BackgroundTexture2", next.get());
    portal.SetVector("_PortalPlane", Vector4(0, 0, 1, 0));  // z = 0, facing along the track
    portal.SetVector("_PortalCenterPoint", Vector4(0, 0, 0, 0));
    portal.SetVector("_PortalProperties", Vector4(1.0f, 0.0f, 1.5f, 0.0f));
    RenderTexture view(kSize, kSize, 24);
    Camera* camera = SkyCamera(&view, &portal);
    camera->Render();
    std::vector<Color> pixels = Read(&view);
    Keep(pixels, "portal");
    // The ray through the middle of the view meets the plane at the portal's centre point, so the
    // second texture is expected here.
    EXPECT_TRUE(Near(At(pixels, 0.0f, 0.0f), Color::blue, 0.02f)) << "inside the disc";
    // From 10 units away with a 60 degree view, the half height at the plane is 10 * tan 30 =
    // 5.77. View position 0.5 is therefore about 2.9 units right and 2.9 up, some 4 units from the
    // portal's centre.
    EXPECT_TRUE(Near(At(pixels, 0.5f, 0.5f), Color::red, 0.02f)) << "outside it";

    // Changes just the first component from 1 to 0 and draws again with the same camera and
    // material, so the lost disc can be put down to that value.
    portal.SetVector("_PortalProperties", Vector4(0.0f, 0.0f, 1.5f, 0.0f));
    camera->Render();
    pixels = Read(&view);
    EXPECT_TRUE(Near(At(pixels, 0.0f, 0.0f), Color::red, 0.02f)) << "no alpha, no disc";
    // The first component stays 0, so no disc is drawn, and the sample is taken where red showed
    // before. Blue there can come just from the last component going to 1.
    portal.SetVector("_PortalProperties", Vector4(0.0f, 0.0f, 1.5f, 1.0f));
    camera->Render();
    pixels = Read(&view);
    EXPECT_TRUE(Near(At(pixels, 0.5f, 0.5f), Color::blue, 0.02f)) << "switched over";

    Material main(Shader::Find("BackgroundTextureSky"));
    ASSERT_NE(main.shader(), nullptr);
    // The texture that was the portal's second one goes into the plain sky's first slot, which is
    // the state after a switch: the same blue, now without the portal shader.
    main.SetTexture("_BackgroundTexture", next.get());
    camera->SetSkybox(&main);
    camera->Render();
    pixels = Read(&view);
    EXPECT_TRUE(Near(At(pixels, -0.7f, 0.6f), Color::blue, 0.02f));
}

TEST_F(SkyAndGroundShaderGlTest, TheLayerSkyBlendsItsTintedCubes) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    Cubemap a(4), b(4);
    // All six faces get the same colour, so the expected blend holds for whatever direction the
    // sampled pixel looks in. Each face of a size 4 cube takes 4 x 4 = 16 colours.
    for (int f = 0; f < 6; ++f) {
        ASSERT_TRUE(a.SetPixels(std::vector<Color>(16, Color::white), static_cast<CubemapFace>(f)).Ok());
        ASSERT_TRUE(b.SetPixels(std::vector<Color>(16, Color::green), static_cast<CubemapFace>(f)).Ok());
    }
    Material sky(Shader::Find("BackgroundSky"));
    ASSERT_NE(sky.shader(), nullptr);
    sky.SetTexture("_Cube", &a);
    sky.SetTexture("_CubeB", &b);
    sky.SetColor("_CubeColor", Color(1, 0, 0, 1));
    sky.SetColor("_CubeColorB", Color::white);
    sky.SetFloat("_LerpToBAmount", 0.25f);
    RenderTexture view(kSize, kSize, 24);
    SkyCamera(&view, &sky)->Render();
    const std::vector<Color> pixels = Read(&view);
    // White tinted red is (1, 0, 0) and green tinted white is (0, 1, 0). A blend of 0.25 towards
    // the second gives 0.75 * red + 0.25 * green = (0.75, 0.25, 0).
    EXPECT_TRUE(Near(At(pixels, 0.3f, -0.4f), Color(0.75f, 0.25f, 0.0f, 1.0f), 0.02f));
}

TEST_F(SkyAndGroundShaderGlTest, TheGroundDrawsItsRaisedTilesFromTheThreeStreams) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    FacetedGroundMesh::CachedMeshSettings s;
    s.CountX = 4;
    s.CountY = 4;
    s.Scale = 1.0f;
    s.ShapeInset = 0.3f;
    s.ShapeDefaultHeight = 0.2f;
    // A first value of 0 keeps the ground flat, so world positions can be turned into view
    // positions by simple division below.
    s.sphereSizeSettings = SphereSizeSettings{0.0f, 1.0f};
    const std::shared_ptr<FacetedGroundMesh::CachedMesh> ground = FacetedGroundMesh::GetMeshForSettings(s);
    ASSERT_TRUE(ground && ground->mesh);
    const auto white = Solid(Color::white), black = Solid(Color::black);
    // A mat-cap red to the right and green to the top: the bevels lean away from the flat tops.
    Texture2D cap(4, 4, TextureFormat::RGBA32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) cap.SetPixel(x, y, Color(x / 3.0f, y / 3.0f, 0.5f, 1.0f));
    cap.Apply();
    Material material(Shader::Find("FacetedGround"));
    ASSERT_NE(material.shader(), nullptr);
    // The height maps are solid black, so the scales and offsets set further down read the same
    // value everywhere. The white spectrum textures likewise add no colour pattern of their own.
    for (const char* name : {"_HeightMap", "_HeightMapB", "_HeightMap2"}) material.SetTexture(name, black.get());
    for (const char* name : {"_MatCapTex", "_MatCapTex2", "_MatCapTexB", "_MatCapTexB2"}) material.SetTexture(name, &cap);
    for (const char* name : {"_SpectrumColoursTex", "_SpectrumColoursTexB"}) material.SetTexture(name, white.get());
    material.SetVector("_HeightMap_ST", Vector4(0.25f, 0.25f, 0, 0));
    material.SetVector("_HeightMapB_ST", Vector4(0.25f, 0.25f, 0, 0));
    material.SetVector("_HeightMap2_ST", Vector4(0.25f, 0.25f, 0.5f, 0));

    GameObject* object = Make("Ground");
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = ground->mesh;
    renderer->SetSharedMaterial(&material);
    RenderTexture view(kSize, kSize, 24);
    Camera* camera = MakeOrthoCamera(&view, 2.5f);
    camera->transform()->SetPosition(Vector3(0, 10, 2));
    // Looking straight down, the view's up has to be given as world +z, since the usual up vector
    // would be parallel to the view direction. World x then runs right and world z runs up the
    // picture.
    camera->transform()->SetRotation(Quaternion::LookRotation(Vector3::down, Vector3::forward));
    camera->Render();
    const std::vector<Color> pixels = Read(&view);
    Keep(pixels, "ground");
    // Tile centres sit at half units: (0.5, 2.5) in the world is (0.2, 0.2) in the view.
    const Color top = At(pixels, 0.2f, 0.2f);
    // A normal that points at the camera samples the centre of the mat-cap, halfway between the
    // texels 1/3 and 2/3 on both axes, which is 0.5. Blue is 0.5 throughout.
    EXPECT_TRUE(Near(top, Color(0.5f, 0.5f, 0.5f, 1.0f), 0.05f)) << "a flat top faces the camera: the mat-cap's middle";
    // 0.37 * 2.5 = 0.925 units right of the centre, still in the tile from 0 to 1 whose middle was
    // sampled above, but close to its right edge where the surface slopes.
    const Color rightBevel = At(pixels, 0.37f, 0.2f);
    EXPECT_GT(rightBevel.r, top.r + 0.1f) << "the right bevel leans right";
    // 0.95 * 2.5 = 2.375 units, while four tiles of size 1 centred on x = 0 end at 2.
    EXPECT_TRUE(Near(At(pixels, 0.95f, 0.0f), Color::black, 0.02f)) << "beyond the ground's right edge";
}

} // namespace
} // namespace vurn
