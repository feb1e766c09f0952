// Tests of canvas batching and drawing: merged runs, rebuilds only on change,
// inherited alpha, which camera draws which canvas, and a drawn fill.
#include <gtest/gtest.h>

#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/tests/ui/UITestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::testing {
namespace {

// Places 100 by 100 images on canvases and checks how they are grouped into meshes, when those are
// rebuilt and who draws them. Batches gives direct access to a canvas's batcher, for its runs,
// vertices and rebuild count. Where the question is which camera draws what, a recording backend
// is installed first and its draws are counted between resets. The last test draws through OpenGL
// instead and compares the pixels with a stored picture.
class BatchTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        canvas = MakeCanvas();
        red = MakeTexture(4, 4, Color::red);
        blue = MakeTexture(4, 4, Color::blue);
    }
    // Without a parent the image goes on the fixture's own canvas. Images are added as siblings in
    // call order, which is also their drawing order.
    Image* Add(Texture2D* t, Vector2 position, Transform* parent = nullptr) {
        Image* image = MakeGraphic<Image>(parent ? parent : canvas->transform(), Vector2(100, 100), position);
        image->SetSprite(MakeSprite(t));
        return image;
    }
    // Counts by mesh name, so other draws that the backend recorded do not matter.
    int DrawnBatches(const RecordingRenderBackend& r) const {
        int n = 0;
        for (const RecordedDraw& d : r.draws())
            if (d.draw.mesh && d.draw.mesh->GetName() == "Canvas batch") ++n;
        return n;
    }
    Canvas* canvas = nullptr;
    Texture2D* red = nullptr;
    Texture2D* blue = nullptr;
};

TEST_F(BatchTest, RunsOfTheSameTextureMergeInOrderInTheCanvasSpace) {
    Image* a = Add(red, Vector2(0, 0));
    Add(red, Vector2(200, 0));
    Add(blue, Vector2(0, 200));
    Add(red, Vector2(0, -200));
    Step();
    const CanvasBatcher& b = Batches(canvas);
    // Red, red, blue, red makes three runs. The last red cannot join the first two, because it
    // would then be drawn before the blue one.
    ASSERT_EQ(b.batchCount(), 3);
    EXPECT_EQ(b.batch(0).texture.Get(), red);
    EXPECT_EQ(b.batch(0).rendererCount, 2);
    EXPECT_EQ(b.batch(1).texture.Get(), blue);
    EXPECT_EQ(b.batch(2).firstRenderer, 3);
    const Mesh& first = *b.batch(0).mesh;
    // Two quads of four vertices, with six indices each. The second image is centred at x = 200
    // and is 100 wide, so it spans 150 to 250.
    ASSERT_EQ(first.vertexCount(), 8);
    EXPECT_EQ(first.triangles().size(), 12u);
    // The second image's corners, moved by its place in the canvas.
    EXPECT_EQ(first.vertices()[4], Vector3(150, -50, 0));
    EXPECT_EQ(first.vertices()[6], Vector3(250, 50, 0));
    // Index 6 starts the second quad, whose indices are moved on by the four vertices of the
    // first.
    EXPECT_EQ(first.triangles()[6], 4);

    // A culled or disabled renderer is left out; the run around it merges.
    a->canvasRenderer()->SetCull(true);
    Step();
    // The first run held two images; with one culled, the other is still batched.
    EXPECT_EQ(Batches(canvas).batch(0).rendererCount, 1);
}

TEST_F(BatchTest, AnUnchangedCanvasIsNotRebuilt) {
    Image* a = Add(red, Vector2(0, 0));
    Add(blue, Vector2(200, 0));
    Step(2);
    // The checks below count from this value, so it does not matter how many builds the setup
    // took.
    const std::uint64_t built = Batches(canvas).rebuildCount();
    Step(3);
    EXPECT_EQ(Batches(canvas).rebuildCount(), built);

    // A renderer's colour: rebuilt once, with the colour in the vertices.
    a->canvasRenderer()->SetColor(Color(1, 1, 1, 0.5f));
    Step(2);
    EXPECT_EQ(Batches(canvas).rebuildCount(), built + 1);
    EXPECT_FLOAT_EQ(Batches(canvas).batch(0).mesh->colors()[0].a, 0.5f);

    // Moving a graphic changes no mesh of its own but its place in the canvas.
    a->rectTransform()->SetAnchoredPosition(Vector2(-300, 0));
    Step();
    EXPECT_EQ(Batches(canvas).rebuildCount(), built + 2);
    // The centre at -300 less half the width of 100.
    EXPECT_EQ(Batches(canvas).batch(0).mesh->vertices()[0].x, -350.0f);

    // Moving the canvas moves no renderer within it.
    canvas->SetScaleFactor(2.0f);
    Step();
    // Batch vertices are in the canvas's own space, so a new scale changes where the canvas is
    // drawn but leaves the mesh valid.
    EXPECT_EQ(Batches(canvas).rebuildCount(), built + 2);

    // A new order: the second drawn first.
    a->transform()->SetAsLastSibling();
    Step();
    EXPECT_EQ(Batches(canvas).rebuildCount(), built + 3);
    EXPECT_EQ(Batches(canvas).batch(0).texture.Get(), blue);
}

TEST_F(BatchTest, CanvasGroupAlphasMultiplyDownTheHierarchy) {
    RectTransform* outer = MakeRect("Outer", canvas->transform());
    RectTransform* inner = MakeRect("Inner", outer);
    CanvasGroup* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    CanvasGroup* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    Image* image = Add(red, Vector2(), inner);
    image->SetColor(Color(1, 1, 1, 0.8f));
    Step();
    // Fetches the batch again on each call, because the groups' changes alter the vertex colours
    // between checks.
    const auto alpha = [&] { return Batches(canvas).batch(0).mesh->colors()[0].a; };
    // The image's 0.8 times 0.5 for each of the two groups, which is 0.2.
    EXPECT_NEAR(alpha(), 0.8f * 0.25f, 2e-3f);

    // Cuts off the outer group, so one factor of 0.5 drops out and 0.4 is left.
    innerGroup->SetIgnoreParentGroups(true);
    Step();
    EXPECT_NEAR(alpha(), 0.8f * 0.5f, 2e-3f);
    innerGroup->SetIgnoreParentGroups(false);
    // The outer group counts again but now multiplies by 1, so the same 0.4 is reached by the
    // other path.
    outerGroup->SetAlpha(1.0f);
    Step();
    EXPECT_NEAR(alpha(), 0.8f * 0.5f, 2e-3f);
    // Groups above the root canvas are not the interface's.
    canvas->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* above = MakeRect("Above");
    // If this group were counted, the alpha would fall from 0.4 to 0.04.
    above->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.1f);
    canvas->transform()->SetParent(above, false);
    Step();
    EXPECT_NEAR(alpha(), 0.8f * 0.5f, 2e-3f);
}

TEST_F(BatchTest, EachCanvasIsDrawnByTheCamerasThatShowIt) {
    auto recorder = std::make_shared<RecordingRenderBackend>();
    backend = recorder;
    Graphics::Install(recorder);
    Add(red, Vector2());

    Canvas* world = MakeCanvas(RenderMode::WorldSpace);
    world->gameObject()->SetLayer(5);
    Add(blue, Vector2(), world->transform());
    auto target = std::make_unique<RenderTexture>(256, 1024);
    Camera* sees = MakeOrthoCamera(target.get(), 512.0f);
    Camera* blind = MakeOrthoCamera(target.get(), 512.0f);
    // Clears the bit of layer 5, the world canvas's layer, and leaves the other layers visible.
    blind->cullingMask = ~(1 << 5);

    Canvas* onCamera = MakeCanvas(RenderMode::ScreenSpaceCamera);
    onCamera->SetWorldCamera(blind);
    Add(blue, Vector2(), onCamera->transform());
    Step();

    sees->Render();
    // The overlay is not drawn by a single camera's Render, and the camera canvas belongs to the
    // other camera.
    EXPECT_EQ(DrawnBatches(*recorder), 1);  // the world canvas
    // Drops the draws recorded so far, so that the next count covers one camera alone.
    recorder->Reset();
    blind->Render();
    ASSERT_EQ(DrawnBatches(*recorder), 1);  // its own camera canvas
    // The canvas's matrix goes with the draw, as the batch's vertices are relative to the canvas.
    EXPECT_EQ(recorder->draws()[0].draw.matrices[0], onCamera->transform()->localToWorldMatrix());
    recorder->Reset();

    // The overlay, last, with one world unit to a screen pixel.
    RenderPipeline::RenderCameras();
    // The world canvas through the camera that sees it, the camera canvas through its own, and the
    // overlay once.
    ASSERT_EQ(DrawnBatches(*recorder), 3);
    const RecordedDraw& overlay = recorder->draws().back();
    EXPECT_EQ(overlay.draw.material.Get(), Graphic::defaultGraphicMaterial());
    EXPECT_EQ(std::get<Handle<Texture>>(*overlay.Value("_MainTex")).Get(), red);
    // The point 1280, 720 must land on the top right corner of clip space, 1, 1, which fixes the
    // overlay's scale and its origin at the bottom left.
    const Vector3 corner = (overlay.projection * overlay.view).MultiplyPoint(Vector3(1280, 720, 0));
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
}

TEST_F(BatchTest, ACanvasNothingDrawsIsNeitherPutInOrderNorBatched) {
    auto recorder = std::make_shared<RecordingRenderBackend>();
    backend = recorder;
    Graphics::Install(recorder);
    Image* overlay = Add(red, Vector2());
    Canvas* world = MakeCanvas(RenderMode::WorldSpace);
    world->gameObject()->SetLayer(5);
    Image* inWorld = Add(blue, Vector2(), world->transform());
    auto target = std::make_unique<RenderTexture>(256, 1024);
    Camera* blind = MakeOrthoCamera(target.get(), 512.0f);
    blind->cullingMask = ~(1 << 5);

    // Headless frames lay out and build the graphics' meshes, and no more.
    Step(3);
    EXPECT_FALSE(overlay->canvasRenderer()->vertices().empty());
    // A depth of -1 means that the renderer has not been put in order yet, although its vertices
    // exist.
    EXPECT_EQ(overlay->canvasRenderer()->absoluteDepth(), -1);
    EXPECT_EQ(inWorld->canvasRenderer()->absoluteDepth(), -1);
    // A camera that does not show the world canvas draws neither it nor the overlay.
    blind->Render();
    EXPECT_EQ(DrawnBatches(*recorder), 0);
    EXPECT_EQ(overlay->canvasRenderer()->absoluteDepth(), -1);
    EXPECT_EQ(inWorld->canvasRenderer()->absoluteDepth(), -1);

    // Drawn: put in order and batched once a frame, and only when something changed.
    CommandBuffer commands;
    // This call, not the stepped frames, orders and batches the overlay canvas.
    RenderPipeline::BuildOverlayCommands(commands);
    EXPECT_EQ(overlay->canvasRenderer()->absoluteDepth(), 0);
    EXPECT_EQ(Batches(canvas).rebuildCount(), 1u);
    RenderPipeline::BuildOverlayCommands(commands);
    Step();
    RenderPipeline::BuildOverlayCommands(commands);
    // Three builds of the commands, with a frame in between, share the one batch rebuild because
    // nothing changed.
    EXPECT_EQ(Batches(canvas).rebuildCount(), 1u);
    // Drawing the overlay leaves the world canvas unordered; the depth call below has to order it
    // on demand.
    EXPECT_EQ(inWorld->canvasRenderer()->absoluteDepth(), -1);
    // A raycast's depth asks for the order.
    EXPECT_EQ(inWorld->depth(), 0);
}

TEST_F(BatchTest, ARadialQuarterFromTheTopClockwiseDrawsTheTopRightQuarter) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    ScriptedTouches screen(64, 64);
    auto target = std::make_unique<RenderTexture>(64, 64);
    // As large as the target, so the full image would cover the 64 by 64 pixels and a quarter of
    // it covers 32 by 32.
    Image* image = MakeGraphic<Image>(canvas->transform(), Vector2(64, 64));
    image->SetSprite(MakeSprite(MakeTexture(4, 4)));
    image->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    image->SetFillClockwise(true);
    image->SetFillAmount(0.25f);
    Step();
    RenderTexture::SetActive(target.get());
    CommandBuffer clear;
    // Black has no red, so pixels that the image leaves alone read as unlit below.
    clear.ClearRenderTarget(true, true, Color::black);
    Graphics::ExecuteCommandBuffer(clear);
    RenderPipeline::RenderCameras();
    // The target is local to this test, so it must not stay active after it.
    RenderTexture::SetActive(nullptr);
    const std::vector<Color> pixels = Read(target.get());
    ASSERT_EQ(pixels.size(), 64u * 64u);
    int w = 0, h = 0;
    const std::vector<Color> golden = ReadGolden("tests/ui/golden/radial_quarter_64.ppm", w, h);
    ASSERT_EQ(golden.size(), 64u * 64u);
    int wrong = 0, lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color p = pixels[static_cast<std::size_t>(y * 64 + x)];
            // The stored picture is a PPM, which has no alpha, so alpha is taken out of the
            // comparison.
            p.a = 1.0f;
            if (!Near(p, golden[static_cast<std::size_t>(y * 64 + x)], 3.0f / 255.0f)) ++wrong;
            // The image's red is 1 and the background's 0, so one half separates them clearly.
            const bool on = p.r > 0.5f;
            if (on) ++lit;
            // Rows and columns 31 and 32 lie along the cut edges. These two checks leave the
            // pixels there undecided; the comparison with the stored picture and the exact count
            // still cover them.
            if (x >= 33 && y >= 33) {
                EXPECT_TRUE(on) << x << ", " << y;
            }
            if (x < 31 || y < 31) {
                EXPECT_FALSE(on) << x << ", " << y;
            }
        }
    EXPECT_EQ(wrong, 0);
    // A quarter of the 4096 pixels, 1024, so the edge may neither gain nor lose a pixel overall.
    EXPECT_EQ(lit, 32 * 32);
}

} // namespace
} // namespace engine::testing
