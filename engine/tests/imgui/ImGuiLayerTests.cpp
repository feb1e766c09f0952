// ImGuiLayer: draw lists as recorded draws with their clip rectangles, and a golden window.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdio>

#include "engine/imgui/ImGuiLayer.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/Texture2D.h"
#include "engine/tests/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

// A window at a fixed place with a clipped child, the same every frame.
void DrawSample() {
    // ImGui measures from the top left, so the window covers x 8 to 120 and y 8 to 80. The clip
    // check and the golden image both depend on these numbers.
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowSize(ImVec2(112, 72));
    // Without saved settings, no stored position or size from an earlier run can override the
    // fixed ones.
    ImGui::Begin("Sample", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    ImGui::Text("Vurn");
    ImGui::Button("Go");
    // ImGui wants End after every Begin, whatever Begin returned, so it stands outside any
    // condition.
    ImGui::End();
}

class ImGuiLayerTest : public RenderTest {};

TEST_F(ImGuiLayerTest, DrawListsBecomeDrawsClippedToTheirRectanglesOverTheAtlas) {
    auto recording = std::make_shared<RecordingRenderBackend>();
    Graphics::Install(recording);
    ImGuiLayer layer;
    layer.AddDrawer(DrawSample);
    CommandBuffer buffer;
    layer.Frame(1.0f / 60.0f, Vector2(200, 100), buffer);
    // The first frame only lets ImGui set the window up; its commands are dropped so that the
    // recorded draws belong to the second frame alone.
    buffer.Clear();
    layer.Frame(1.0f / 60.0f, Vector2(200, 100), buffer);
    Graphics::ExecuteCommandBuffer(buffer);

    ASSERT_FALSE(recording->draws().empty());
    int insideWindow = 0;
    for (const RecordedDraw& d : recording->draws()) {
        EXPECT_TRUE(d.draw.scissor);
        // The window's frame clips to the screen, its content to the window,
        // turned to pixels from the bottom left.
        const RectInt& r = d.draw.scissorRect;
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, 200);
        EXPECT_LE(r.y + r.height, 100);
        // Scissor rectangles count y from the bottom, so on a screen 100 high the window spans y
        // 20 (100 - 8 - 72) to 92 (100 - 8). A rectangle covering the full 200 by 100 screen
        // passes the checks above but is not counted here.
        if (r.x >= 8 && r.x + r.width <= 8 + 112 && r.y >= 100 - 8 - 72 && r.y + r.height <= 100 - 8) ++insideWindow;
        const ShaderValue* texture = d.Value("_MainTex");
        ASSERT_NE(texture, nullptr);
        const auto* handle = std::get_if<Handle<Texture>>(texture);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->Get(), static_cast<Texture*>(layer.fontTexture()));
    }
    EXPECT_GT(insideWindow, 0);
    Graphics::Remove(recording.get());
}

TEST_F(ImGuiLayerTest, NoDrawerDrawsNothingAndARemovedDrawerStops) {
    ImGuiLayer layer;
    CommandBuffer buffer;
    layer.Frame(0.016f, Vector2(200, 100), buffer);
    EXPECT_EQ(buffer.sizeInCommands(), 0);
    const int id = layer.AddDrawer(DrawSample);
    layer.Frame(0.016f, Vector2(200, 100), buffer);
    EXPECT_GT(buffer.sizeInCommands(), 0);
    layer.RemoveDrawer(id);
    // Frame adds to the buffer without emptying it, so the sample's commands must go before a
    // count of zero can mean anything.
    buffer.Clear();
    layer.Frame(0.016f, Vector2(200, 100), buffer);
    EXPECT_EQ(buffer.sizeInCommands(), 0);
}

TEST_F(ImGuiLayerTest, AWindowOverAFrameMatchesTheGoldenImage) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL";
    // The target leaves a margin of 8 pixels on each side of the window: 8 + 112 + 8 = 128 and 8 +
    // 72 + 8 = 88.
    RenderTexture target(128, 88, 24);
    ImGuiLayer layer;
    layer.AddDrawer(DrawSample);
    CommandBuffer buffer;
    for (int frame = 0; frame < 2; ++frame) {
        buffer.Clear();
        buffer.SetRenderTarget(&target);
        // Clearing in both passes wipes the first frame's picture, so blended edges are not drawn
        // twice over each other.
        buffer.ClearRenderTarget(true, true, Color(0.1f, 0.3f, 0.2f, 1.0f));
        layer.Frame(1.0f / 60.0f, Vector2(128, 88), buffer);
        Graphics::ExecuteCommandBuffer(buffer);
    }
    const std::vector<Color> pixels = Read(&target);
    int w = 0;
    int h = 0;
    const std::vector<Color> golden = ReadGolden("tests/render/golden/imgui_window_128x88.ppm", w, h);
    // Equal sizes are also what makes golden[i] valid in the loop below.
    if (golden.size() != pixels.size()) {
        WriteGolden(std::string(VURN_TEST_DATA_ROOT) + "/imgui_window_128x88.ppm", pixels, 128, 88);
        FAIL() << "no golden image; the frame was written to the test data folder";
    }
    // Up to 20 of the 11264 pixels may differ by more than 6/255, about 0.024, which leaves room
    // for small differences between OpenGL drivers.
    int wrong = 0;
    // Colour only: blending leaves the target's alpha as it likes.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (!Near(Color(pixels[i].r, pixels[i].g, pixels[i].b), golden[i], 6.0f / 255.0f)) ++wrong;
    if (wrong > 20) WriteGolden(std::string(VURN_TEST_DATA_ROOT) + "/imgui_window_128x88.ppm", pixels, 128, 88);
    EXPECT_LE(wrong, 20);
}

} // namespace
} // namespace engine::testing
