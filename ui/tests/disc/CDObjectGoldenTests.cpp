// A golden image of the song disc template showing the fallback album art.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "chart/metadata/MetadataHandleServices.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/SceneTest.h"
#include "ui/disc/CDObject.h"
#include "ui/tests/GoldenImageSupport.h"

namespace vurn {
namespace {

// Builds the song disc from its JSON template, gives it fallback art painted in code and compares
// a 64 by 64 offscreen render with a stored image. The art reaches the disc through the
// process-wide IFallbackAlbumArt slot, which is filled before the disc is instantiated and set up.
// The template's references, mesh and materials are checked before the render, so a broken asset
// fails on a named resource and not on a vague pixel difference.
struct Fallback : IFallbackAlbumArt {
    engine::Sprite* FallbackAlbumArt() override { return sprite; }
    engine::Sprite* sprite = nullptr;
};

class CDObjectGoldenTest : public engine::testing::SceneTest {
protected:
    // The installed service stays in its process-wide slot after the test body ends, while its raw
    // sprite pointer refers to art local to that body. Clearing the slot first keeps the base
    // tear-down and later tests from meeting it.
    void TearDown() override {
        engine::ProcessInstance<IFallbackAlbumArt>::Clear();
        SceneTest::TearDown();
    }
};

TEST_F(CDObjectGoldenTest, TheDiscTemplateShowsTheFallbackArtOnItsDisc) {
    testing::OffscreenGl gl;
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";

    // The path is relative, so the test depends on its working directory. The stream is not
    // checked: a file that does not open hands an empty string to the reader, and the status
    // assertion below is where that shows.
    std::ifstream file("../assets/common/menus_b/CD Object.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto read = engine::ReadAssetJson<engine::ObjectTemplate>(text);
    ASSERT_TRUE(read.status.Ok()) << read.status.message;

    // Fallback art: a diagonal blend with a light band.
    engine::Texture2D artTexture(16, 16, engine::TextureFormat::RGBA32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // x + y runs from 0 to 30, so t runs from 0 to 1: the corner (0, 0) is (0.35, 0.15,
            // 0.55) and the corner (15, 15) is (0.95, 0.15, 0.15). The band covers the four
            // diagonals with sums 14 to 17.
            const float t = static_cast<float>(x + y) / 30.0f;
            const bool band = x + y >= 14 && x + y <= 17;
            artTexture.SetPixel(x, y, band ? engine::Color(0.95f, 0.9f, 0.7f) : engine::Color(0.35f + 0.6f * t, 0.15f, 0.55f - 0.4f * t));
        }
    artTexture.Apply();
    std::unique_ptr<engine::Sprite> art = engine::Sprite::Create(&artTexture, {0, 0, 16, 16}, {0.5f, 0.5f}, 100);
    auto fallback = std::make_shared<Fallback>();
    // A raw pointer: art keeps ownership, and both it and artTexture must live until the pixels
    // have been read.
    fallback->sprite = art.get();
    engine::ProcessInstance<IFallbackAlbumArt>::Install(fallback);

    engine::GameObject* disc = engine::Instantiate(read.value->Root());
    auto* cd = disc->GetComponent<CDObject>();
    ASSERT_NE(cd, nullptr);
    ASSERT_EQ(cd->meshRenderer.Get(), disc->GetComponent<engine::MeshRenderer>());
    ASSERT_NE(cd->caseObject.Get(), nullptr);
    ASSERT_NE(cd->priceText.Get(), nullptr);
    // The authored disc resources.
    engine::MeshRenderer* renderer = cd->meshRenderer.Get();
    ASSERT_NE(renderer->mesh.Get(), nullptr);
    EXPECT_EQ(renderer->mesh->GetResourceName(), "Meshes/CD Disc");
    ASSERT_EQ(renderer->sharedMaterials.size(), 1u);
    ASSERT_NE(renderer->sharedMaterials[0].Get(), nullptr);
    EXPECT_EQ(renderer->sharedMaterials[0]->shader(), engine::Shader::Find("CDDisc"));
    auto* caseRenderer = cd->caseObject.Get()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(caseRenderer, nullptr);
    EXPECT_EQ(caseRenderer->mesh->GetResourceName(), "Meshes/CD Case");
    EXPECT_EQ(caseRenderer->sharedMaterials[0]->GetResourceName(), "Materials/CD Case");
    ObjectRenderedToTextureHandle handle;
    // A null key means no track, which leaves the fallback as the source of the art. The case is
    // expected to be hidden after the step, so it does not cover the disc in the image.
    cd->SetupObject(nullptr, handle);
    Step();
    EXPECT_FALSE(cd->caseObject.Get()->activeSelf());

    auto target = std::make_unique<engine::RenderTexture>(64, 64);
    engine::GameObject* cameraObject = Make("Camera");
    cameraObject->transform()->SetPosition(engine::Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    camera->backgroundColor = engine::Color::black;
    camera->SetTargetTexture(target.get());
    engine::RenderPipeline::RenderCameras();
    const std::vector<engine::Color> pixels = testing::OffscreenGl::Read(target.get());
    // Guards the fixed index used next: 32 * 64 + 32 = 2080 is the pixel at column 32 of row 32,
    // in the middle of the image.
    ASSERT_EQ(pixels.size(), 64u * 64u);
    // The hole shows the background; the art's band crosses the disc.
    EXPECT_LT(pixels[32 * 64 + 32].r, 0.05f);
    EXPECT_EQ(testing::CompareWithGolden("tests/golden/cd_object_fallback_art_64.ppm", pixels, 64, 64), 0);
}

} // namespace
} // namespace vurn
