// A golden image of a pie graph drawn through the canvas by the pie shader.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Shader.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "ui/graphs/AnimatedPieGraph.h"
#include "ui/tests/GoldenImageSupport.h"

namespace vurn {
namespace {

// A pie with the samples 2, 1, 1 is rendered through a canvas and the pie shader into a 64 by 64
// texture, whose pixels are probed at two spots and then compared with a stored image. The pie
// must have finished its reveal before the cameras render.
class PieGraphGoldenTest : public engine::testing::SceneTest {};

TEST_F(PieGraphGoldenTest, AHalfAndTwoQuartersPieWithItsHole) {
    testing::OffscreenGl gl;
    // Without a GL context the test is skipped instead of failing.
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    engine::testing::ScriptedTouches screen(64, 64);
    engine::Shader* shader = engine::Shader::Find("PieGraph");
    ASSERT_NE(shader, nullptr);
    engine::Material pie(shader);

    engine::RectTransform* canvas = MakeRect("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    engine::RectTransform* rect = MakeRect("Pie", canvas);
    rect->SetSizeDelta(engine::Vector2(64, 64));
    // Inactive until materialToUse and the colours are set, so activation finds them ready.
    rect->gameObject()->SetActive(false);
    auto* graph = rect->gameObject()->AddComponent<AnimatedPieGraph>();
    graph->materialToUse = &pie;
    graph->colors = {engine::Color(0.9f, 0.2f, 0.2f), engine::Color(0.2f, 0.8f, 0.3f), engine::Color(0.2f, 0.4f, 0.9f),
                     engine::Color(1, 1, 0)};
    rect->gameObject()->SetActive(true);
    std::vector<float> samples{2, 1, 1};
    graph->SetupRatio(samples, 1.0f);
    // 61 frames last just over the one second of the reveal.
    Step(61);  // the reveal has run its curve

    auto target = std::make_unique<engine::RenderTexture>(64, 64);
    engine::RenderTexture::SetActive(target.get());
    engine::CommandBuffer clear;
    clear.ClearRenderTarget(true, true, engine::Color::black);
    // Clearing to black lets the hole be checked as black below.
    engine::Graphics::ExecuteCommandBuffer(clear);
    engine::RenderPipeline::RenderCameras();
    // The target is unbound before its owner goes out of scope.
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<engine::Color> pixels = testing::OffscreenGl::Read(target.get());
    ASSERT_EQ(pixels.size(), 64u * 64u);
    // Right of the centre, in the first half: the first colour; the hole is clear.
    const engine::Color right = pixels[32 * 64 + 56];
    // Row 32, column 56 lies 24 pixels right of the centre, outside the hole and inside the rim at
    // 32.
    EXPECT_GT(right.r, 0.8f);
    EXPECT_LT(pixels[32 * 64 + 32].r + pixels[32 * 64 + 32].g + pixels[32 * 64 + 32].b, 0.01f);
    // A result of 0 means that the image matches.
    EXPECT_EQ(testing::CompareWithGolden("tests/golden/pie_2_1_1_64.ppm", pixels, 64, 64), 0);
}

} // namespace
} // namespace vurn
