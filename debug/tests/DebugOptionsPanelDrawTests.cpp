// The debug options panel drawn through the engine's ImGui layer: its draws
// reach the backend with their clip rectangles, and it looks as it did.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "debug/VurnDebugPanelWrapper.h"
#include "debug/panel/DebugOptionsPanel.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/tests/render/RenderTestSupport.h"

namespace vurn::testing {
namespace {

using namespace engine;
using engine::testing::RenderTest;

// Draws the debug options panel through an ImGuiLayer into a command buffer and checks what comes
// out, either as recorded draws or as pixels read back from a render texture. SetUp registers the
// panel's Draw as a drawer of the layer, so a test only sets the panel's visibility and calls
// Frames. Frames rebuilds and executes the buffer twice, with an optional target bound and cleared
// first. The layer's drawer captures the fixture, which ties the layer's life to the panel's.
class PanelDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        layer = std::make_unique<ImGuiLayer>();
        panel.AddOptionContainer(wrapper);
        layer->AddDrawer([this] { panel.Draw(); });
    }
    void TearDown() override {
        // The layer goes while the base fixture is still set up, and before the panel its drawer
        // refers to.
        layer.reset();
        RenderTest::TearDown();
    }
    void Frames(CommandBuffer& buffer, RenderTexture* target, Vector2 size) {
        // ImGui can need a first frame to settle the layout of a newly shown window, so the checks
        // rely on a second one. Clearing the buffer keeps the first frame's commands out of the
        // second submission.
        for (int frame = 0; frame < 2; ++frame) {
            buffer.Clear();
            if (target) {
                buffer.SetRenderTarget(target);
                buffer.ClearRenderTarget(true, true, Color(0.2f, 0.1f, 0.3f, 1.0f));
            }
            layer->Frame(1.0f / 60.0f, size, buffer);
            Graphics::ExecuteCommandBuffer(buffer);
        }
    }

    VurnDebugPanelWrapper wrapper;
    DebugOptionsPanel panel;
    std::unique_ptr<ImGuiLayer> layer;
};

TEST_F(PanelDrawTest, AHiddenPanelDrawsNothingAndAShownOneIsClippedToItsWindow) {
    auto recording = std::make_shared<RecordingRenderBackend>();
    Graphics::Install(recording);
    CommandBuffer buffer;
    Frames(buffer, nullptr, Vector2(640, 480));
    EXPECT_TRUE(recording->draws().empty());
    panel.SetVisible(true);
    Frames(buffer, nullptr, Vector2(640, 480));
    ASSERT_FALSE(recording->draws().empty());
    int insideWindow = 0;
    for (const RecordedDraw& d : recording->draws()) {
        ASSERT_TRUE(d.draw.scissor);
        const RectInt& r = d.draw.scissorRect;
        // The frame around the window clips to the screen, its content to the
        // window at (20, 20) of 460 x 560 (from the top), cut by the screen.
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, 640);
        EXPECT_LE(r.y + r.height, 480);
        // Scissor rectangles count y from the bottom: the window's top edge, 20 below the top of a
        // 480 high screen, is at y = 460. Its right edge is 20 + 460 = 480, and its lower part
        // falls off the screen, so only the screen bounds limit r.y.
        if (r.x >= 20 && r.x + r.width <= 480 && r.y + r.height <= 460) ++insideWindow;
    }
    EXPECT_GT(insideWindow, 0);
    Graphics::Remove(recording.get());
}

TEST_F(PanelDrawTest, ThePanelOpenOverAFrameMatchesTheGoldenImage) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL";
    RenderTexture target(320, 240, 24);
    panel.SetVisible(true);
    CommandBuffer buffer;
    Frames(buffer, &target, Vector2(320, 240));
    const std::vector<Color> pixels = Read(&target);
    int w = 0;
    int h = 0;
    const std::vector<Color> golden = engine::testing::ReadGolden("tests/golden/debug_panel_320x240.ppm", w, h);
    // Both sides must hold 320 x 240 = 76800 pixels, since the loop below indexes them with the
    // same i. FAIL leaves the test here.
    if (golden.size() != pixels.size()) {
        engine::testing::WriteGolden(std::string(VURN_TEST_DATA_ROOT) + "/debug_panel_320x240.ppm", pixels, 320, 240);
        FAIL() << "no golden image; the frame was written to the test data folder";
    }
    // Up to 60 of the 76800 pixels may miss the 6/255 tolerance. Beyond that the drawn frame is
    // written out before the expectation fails, so it can be looked at.
    int wrong = 0;
    // Colour only: blending leaves the target's alpha as it likes.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (!engine::testing::Near(Color(pixels[i].r, pixels[i].g, pixels[i].b), golden[i], 6.0f / 255.0f)) ++wrong;
    if (wrong > 60) engine::testing::WriteGolden(std::string(VURN_TEST_DATA_ROOT) + "/debug_panel_320x240.ppm", pixels, 320, 240);
    EXPECT_LE(wrong, 60);
}

} // namespace
} // namespace vurn::testing
