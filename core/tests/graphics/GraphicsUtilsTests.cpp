// Tests of the camera, material, mesh and texture helpers.
#include <gtest/gtest.h>

#include <memory>

#include "core/graphics/CameraUtils.h"
#include "core/graphics/MaterialUtils.h"
#include "core/graphics/MeshUtils.h"
#include "core/graphics/TextureUtils.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"

namespace vurn {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Checks the mesh, camera, texture and material helpers on small inputs whose results can be
// worked out by hand. Tests that need game objects or rendering use this fixture, while the others
// are plain tests. The shared quads are cached across calls, so their test destroys one to see it
// rebuilt. The render texture test installs a recording backend, clears to a known colour and
// reads the pixels back.
class GraphicsUtilsTest : public engine::testing::SceneTest {};

TEST(MeshUtilsTest, AddQuadAppendsTwoTriangles) {
    // The 9 stands for indices already in the list, which must stay in front. The two triangles
    // share the diagonal between the first and the last argument, here vertices 0 and 3.
    std::vector<int> tris{9};
    MeshUtils::AddQuad(tris, 0, 1, 2, 3);
    EXPECT_EQ(tris, (std::vector<int>{9, 0, 1, 3, 0, 3, 2}));
    tris.clear();
    // Neighbouring quads of a strip share two vertices, so quad 2 starts at vertex 2 * 2 = 4 and
    // uses 4 to 7.
    MeshUtils::AddQuadForStrip(tris, 2);
    EXPECT_EQ(tris, (std::vector<int>{4, 5, 7, 4, 7, 6}));
}

TEST(MeshUtilsTest, SharedQuadsAreBuiltOnceAndRebuiltOnceDestroyed) {
    engine::Mesh* first = MeshUtils::quad();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MeshUtils::quad(), first);
    EXPECT_EQ(first->vertices()[0], Vector3(-1, -1, 0));
    EXPECT_EQ(first->vertices()[1], Vector3(1, 1, 0));
    // Vertices 0 and 1 are opposite corners, and both triangles use them as their common edge.
    EXPECT_EQ(first->triangles(), (std::vector<int>{0, 1, 2, 1, 0, 3}));
    EXPECT_EQ(first->bounds().size(), Vector3(2, 2, 0));
    EXPECT_EQ(first->normals().size(), 4u);
    // The raw pointer cannot tell whether its mesh still exists; the handle can.
    engine::Handle<engine::Mesh> old(first);
    ASSERT_TRUE(engine::RuntimeAssets::Destroy(first));
    EXPECT_TRUE(old.IsMissing());
    // Checks the contents and not the address, because the new mesh may be placed where the old
    // one was.
    engine::Mesh* rebuilt = MeshUtils::quad();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->vertices()[3], Vector3(-1, 1, 0));
    EXPECT_EQ(rebuilt->uv()[3], Vector2(0, 1));

    // Unlike the quad above, which is centred on the origin, this one has vertex 2 at (1, 0) with
    // matching texture coordinates, so position and uv agree there.
    engine::Mesh* corner = MeshUtils::cornerQuad();
    EXPECT_EQ(corner->vertices()[2], Vector3(1, 0, 0));
    EXPECT_EQ(corner->uv()[2], Vector2(1, 0));
    EXPECT_TRUE(corner->colors().empty());
    engine::Mesh* gradient = MeshUtils::cornerQuadVerticalAlphaGradient();
    ASSERT_EQ(gradient->colors().size(), 4u);
    EXPECT_EQ(gradient->colors()[0], Color(1, 1, 1, 1));
    EXPECT_EQ(gradient->colors()[1], Color(1, 1, 1, 0));
    // The gradient is a mesh of its own; sharing one with the plain corner quad would give that
    // quad vertex colours too.
    EXPECT_NE(gradient, corner);
}

TEST_F(GraphicsUtilsTest, FrustumCornersFollowFieldOfViewAndAspect) {
    auto* cam = Make("cam")->AddComponent<engine::Camera>();
    cam->fieldOfView = 90.0f;
    cam->SetAspect(2.0f);
    cam->transform()->SetEulerAngles(Vector3(30, 40, 0));  // orientation is ignored
    const engine::Matrix4x4 m = CameraUtils::GetFrustumCorners(*cam);
    // A 90 degree field of view gives a half height of tan(45) = 1, and the aspect of 2 a half
    // width of 2. The rows run top left, top right, bottom right, bottom left at a depth of -1,
    // and w is 0. Shaders that index the rows depend on this order.
    const engine::Vector4 expected[] = {{-2, 1, -1, 0}, {2, 1, -1, 0}, {2, -1, -1, 0}, {-2, -1, -1, 0}};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(m.GetRow(r), expected[r]) << r;

    EXPECT_FALSE(CameraUtils::IsSceneViewCamera(cam));
    EXPECT_FALSE(CameraUtils::IsSceneViewCamera(nullptr));
    EXPECT_TRUE(CameraUtils::IsCameraPartOfSceneOrSceneView(cam));
    EXPECT_FALSE(CameraUtils::IsCameraPartOfSceneOrSceneView(nullptr));
    // A detached object belongs to no scene, so a valid camera on it still gives false. The test
    // destroys the object itself.
    auto* detached = engine::GameObject::CreateDetached("template")->AddComponent<engine::Camera>();
    EXPECT_FALSE(CameraUtils::IsCameraPartOfSceneOrSceneView(detached));
    engine::DestroyImmediate(detached->gameObject());
}

TEST_F(GraphicsUtilsTest, ToTexture2DReadsTheRenderTextureIntoANewTexture) {
    auto recorder = std::make_shared<engine::RecordingRenderBackend>();
    // Must come before the command buffer runs, since the clear and the later read go through the
    // installed backend.
    engine::Graphics::Install(recorder);
    engine::RenderTexture rt(4, 2);
    engine::CommandBuffer cb;
    cb.SetRenderTarget(&rt);
    cb.ClearRenderTarget(true, true, Color::red);
    engine::Graphics::ExecuteCommandBuffer(cb);

    auto texture = TextureUtils::ToTexture2D(rt);
    // The size is fixed at 512 by 512 and does not follow the 4 by 2 render texture.
    EXPECT_EQ(texture->width(), 512);
    EXPECT_EQ(texture->height(), 512);
    EXPECT_EQ(texture->format(), engine::TextureFormat::RGBA32);
    EXPECT_FALSE(texture->mipChain());
    EXPECT_TRUE(texture->isReadable());
    // Pixels are copied one to one, without stretching: (3, 1) is the last pixel of the source and
    // (4, 1) lies one past its width.
    EXPECT_EQ(texture->GetPixel(3, 1), Color::red);
    EXPECT_EQ(texture->GetPixel(4, 1), Color(0, 0, 0, 0));  // outside the render texture
    EXPECT_EQ(engine::RenderTexture::active(), &rt);
    engine::Graphics::Remove(recorder.get());
    // rt is a local and is still the active render texture, so it is unset before it goes out of
    // scope.
    engine::RenderTexture::SetActive(nullptr);
}

TEST(TextureUtilsTest, ScaleTextureSamplesShortOfTheFarEdges) {
    engine::Texture2D source(2, 2, engine::TextureFormat::RGB24);
    source.SetPixel(0, 0, Color::red);
    source.SetPixel(1, 0, Color::green);
    source.SetPixel(0, 1, Color::blue);
    source.SetPixel(1, 1, Color::white);
    // The sample position is the pixel index over the size plus one. A single pixel therefore
    // samples at 0 and takes the first texel, with no averaging of the four.
    auto one = TextureUtils::ScaleTexture(source, 1, 1);
    EXPECT_EQ(one->format(), engine::TextureFormat::RGB24);
    EXPECT_TRUE(one->mipChain());
    EXPECT_EQ(one->GetPixel(0, 0), Color::red);
    auto larger = TextureUtils::ScaleTexture(source, 3, 3);
    // (2 / 4, 0) lies halfway between the two bottom texels.
    const Color c = larger->GetPixel(2, 0);
    // The tolerance allows for 8-bit channels, which cannot hold 0.5 exactly.
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.g, 0.5f, 0.01f);
    EXPECT_EQ(larger->GetPixel(0, 0), Color::red);
}

TEST(MaterialUtilsTest, SetKeywordEnabledTogglesAndIgnoresMissing) {
    engine::Material material("m");
    MaterialUtils::SetKeywordEnabled(&material, "_FOG", true);
    EXPECT_TRUE(material.IsKeywordEnabled("_FOG"));
    MaterialUtils::SetKeywordEnabled(&material, "_FOG", false);
    EXPECT_FALSE(material.IsKeywordEnabled("_FOG"));
    // Has no expectation of its own; the test passes if the call returns without crashing.
    MaterialUtils::SetKeywordEnabled(nullptr, "_FOG", true);
}

} // namespace
} // namespace vurn
