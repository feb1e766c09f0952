// Tests of rect masks: clip rectangles, culling, nesting, release, rays, and a clipped draw.
#include <gtest/gtest.h>

#include "engine/render/RenderPipeline.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/tests/ui/UITestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

namespace engine::testing {
namespace {

// Puts one 100 x 100 rect mask in the middle of a canvas and checks what it does to the images
// below it: the clip rectangle their renderers receive, culling, pointer rays, and the pixels
// drawn. Clip rectangles, culling and batches are read after Step(), which brings them up to date,
// while the ray checks see a changed or disabled mask without one. Expected rectangles are in
// canvas space, with the origin at the canvas's centre.
class MaskTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        canvas = MakeCanvas();
        maskRect = MakeRect("Mask", canvas->transform());
        maskRect->SetSizeDelta(Vector2(100, 100));
        mask = maskRect->gameObject()->AddComponent<RectMask2D>();
    }
    // The position counts from the middle of the parent, so with the default size an image at (0,
    // 0) lies wholly inside the 100 x 100 mask.
    Image* AddImage(Transform* parent, Vector2 position, Vector2 size = Vector2(50, 50)) {
        return MakeGraphic<Image>(parent, size, position);
    }
    Canvas* canvas = nullptr;
    RectTransform* maskRect = nullptr;
    RectMask2D* mask = nullptr;
};

TEST_F(MaskTest, GraphicsBelowTakeThePaddedClipRectInCanvasSpace) {
    maskRect->SetAnchoredPosition(Vector2(20, 0));
    mask->SetPadding(Vector4(10, 0, 5, 20));
    Image* inside = AddImage(maskRect, Vector2());
    Image* unmaskable = AddImage(maskRect, Vector2());
    unmaskable->SetMaskable(false);
    Step();
    // The mask spans -30 to 70 across and -50 to 50 up. The padding, in the order left, bottom,
    // right, top, moves the edges inwards: -30 + 10, -50 + 0, 70 - 5, 50 - 20.
    const Rect expected = Rect::MinMaxRect(-20, -50, 65, 30);
    ASSERT_TRUE(inside->canvasRenderer()->hasRectClipping());
    EXPECT_EQ(inside->canvasRenderer()->clipRect(), expected);
    EXPECT_FALSE(unmaskable->canvasRenderer()->hasRectClipping());
    const CanvasBatcher& b = Batches(canvas);
    ASSERT_EQ(b.batchCount(), 2);  // a different clip breaks the run
    EXPECT_TRUE(b.batch(0).clipped);
    EXPECT_EQ(b.batch(0).clipRect, expected);
    EXPECT_FALSE(b.batch(1).clipped);

    // A mask inside another: the two rectangles' overlap.
    RectTransform* innerRect = MakeRect("Inner", maskRect);
    // Wider but lower than the outer mask: it spans -80 to 120 and -10 to 10, so the overlap takes
    // its sides from the outer clip and its top and bottom from this one.
    innerRect->SetSizeDelta(Vector2(200, 20));
    innerRect->gameObject()->AddComponent<RectMask2D>();
    Image* deeper = AddImage(innerRect, Vector2());
    Step();
    // The clip parent is the nearest mask, although the clip rectangle also takes in the outer
    // one.
    EXPECT_EQ(deeper->clipParent(), innerRect->gameObject()->GetComponent<RectMask2D>());
    EXPECT_EQ(deeper->canvasRenderer()->clipRect(), Rect::MinMaxRect(-20, -10, 65, 10));

    // Without the mask nothing is clipped, and graphics find an outer mask again.
    innerRect->gameObject()->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(deeper->clipParent(), mask);
    mask->SetEnabled(false);
    // The clip parent is looked up again on disabling, but the renderers are checked for lost
    // clipping only after this step.
    Step();
    EXPECT_EQ(deeper->clipParent(), nullptr);
    EXPECT_FALSE(inside->canvasRenderer()->hasRectClipping());
    EXPECT_FALSE(deeper->canvasRenderer()->hasRectClipping());
}

TEST_F(MaskTest, AGraphicWhollyOutsideIsCulledUntilItComesBack) {
    // Spans 275 to 325 across, well past the mask's right edge at 50.
    Image* image = AddImage(maskRect, Vector2(300, 0));
    std::vector<bool> changes;
    // Subscribed before the first step, so that the first change to culled is recorded too.
    image->onCullStateChanged.Subscribe([&](bool culled) { changes.push_back(culled); });
    Step();
    EXPECT_TRUE(image->canvasRenderer()->cull());
    EXPECT_EQ(Batches(canvas).batchCount(), 0);
    image->SetColor(Color::red);  // not rebuilt while culled
    Step(2);
    // Two more steps while culled add no entry: the event reports changes, not states.
    EXPECT_EQ(changes, std::vector<bool>{true});

    // Half inside: drawn, with its new colour.
    image->rectTransform()->SetAnchoredPosition(Vector2(60, 0));
    Step();
    EXPECT_FALSE(image->canvasRenderer()->cull());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    ASSERT_EQ(Batches(canvas).batchCount(), 1);
    EXPECT_EQ(Batches(canvas).batch(0).mesh->colors()[0], Color::red);

    // Culled again, then the mask goes: drawn whole.
    image->rectTransform()->SetAnchoredPosition(Vector2(0, -400));
    Step();
    EXPECT_TRUE(image->canvasRenderer()->cull());
    mask->SetEnabled(false);
    Step();
    EXPECT_FALSE(image->canvasRenderer()->cull());
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Batches(canvas).batchCount(), 1);

    // A mask of no size culls everything below it.
    mask->SetEnabled(true);
    image->rectTransform()->SetAnchoredPosition(Vector2());
    // Zero width alone is enough, even with the image back at the mask's centre.
    maskRect->SetSizeDelta(Vector2(0, 100));
    Step();
    EXPECT_TRUE(image->canvasRenderer()->cull());
}

TEST_F(MaskTest, PointerRaysOutsideTheMaskMissWhatIsBelow) {
    // The overlay canvas's centre is the screen's (1280 x 720 headless).
    Image* image = AddImage(maskRect, Vector2(), Vector2(300, 50));
    Step();
    // On screen the image spans 490 to 790 and the mask 590 to 690, so 680 hits, while 740 is on
    // the image but outside the mask. The right padding of 60 below pulls the mask's edge in to
    // 630, and 680 misses as well.
    EXPECT_TRUE(image->Raycast(Vector2(640 + 40, 360), nullptr));
    EXPECT_FALSE(image->Raycast(Vector2(640 + 100, 360), nullptr));
    mask->SetPadding(Vector4(0, 0, 60, 0));
    EXPECT_FALSE(image->Raycast(Vector2(640 + 40, 360), nullptr));
    mask->SetEnabled(false);
    EXPECT_TRUE(image->Raycast(Vector2(640 + 100, 360), nullptr));
}

TEST_F(MaskTest, TheDrawLeavesOutWhatLiesOutsideTheClipRect) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    ScriptedTouches screen(64, 64);
    Step();  // the canvas takes the screen's size
    maskRect->SetSizeDelta(Vector2(64, 64));
    mask->SetPadding(Vector4(0, 0, 32, 16));  // the left half, less its top quarter
    AddImage(maskRect, Vector2(), Vector2(64, 64));
    Step();
    auto target = std::make_unique<RenderTexture>(64, 64);
    // Cameras draw into the active target; it is reset after drawing, before the pixels are read.
    RenderTexture::SetActive(target.get());
    CommandBuffer clear;
    // Cleared to black, so a red value above 0.5 can only come from the image.
    clear.ClearRenderTarget(true, true, Color::black);
    Graphics::ExecuteCommandBuffer(clear);
    RenderPipeline::RenderCameras();
    RenderTexture::SetActive(nullptr);
    const std::vector<Color> pixels = Read(target.get());
    ASSERT_EQ(pixels.size(), 64u * 64u);
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool on = pixels[static_cast<std::size_t>(y * 64 + x)].r > 0.5f;
            lit += on;
            // Row 0 is the bottom one. Pixels next to the clip edges, at x 31 and 32 or y 47 and
            // 48, escape the per-pixel checks where rounding could go either way.
            if (x < 31 && y < 47) {
                EXPECT_TRUE(on) << x << ", " << y;
            }
            if (x > 32 || y > 48) {
                EXPECT_FALSE(on) << x << ", " << y;
            }
        }
    // The inner check covers 31 * 47 = 1457 pixels; the exact total of 1536 makes the edge pixels
    // supply the other 79.
    EXPECT_EQ(lit, 32 * 48);
}

} // namespace
} // namespace engine::testing
