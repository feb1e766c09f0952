// A golden image of the hint overlay: the screen dimmed but for a round-cornered spotlight on the control.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"
#include "ui/tests/GoldenImageSupport.h"
#include "ui/tutorials/TutorialSeams.h"
#include "ui/tutorials/UITutorialManager.h"

namespace vurn {
namespace {

class ShieldOnly : public ITutorialMenuServices {
public:
    engine::Toggle* toggle = nullptr;
    engine::Toggle* ShieldToggle() override { return toggle; }
};

class TutorialMaskGoldenTest : public engine::testing::SceneTest {
protected:
    void TearDown() override {
        // The services hold a bare pointer to a toggle owned by the scene, so they are cleared
        // before the scene is torn down. This runs after a skipped test too.
        engine::ProcessInstance<ITutorialMenuServices>::Clear();
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }
};

TEST_F(TutorialMaskGoldenTest, TheSpotlightAroundTheShieldToggle) {
    testing::OffscreenGl gl;
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    PlayerServiceManager::PlatformServiceTypes() = {
        PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
    PlayerServiceManager::CreateInstance();
    auto menus = std::make_shared<ShieldOnly>();
    engine::ProcessInstance<ITutorialMenuServices>::Install(menus);
    engine::testing::ScriptedTouches screen(64, 64);

    engine::RectTransform* canvas = MakeRect("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    engine::RectTransform* overlay = MakeRect("Overlay", canvas);
    overlay->SetAnchorMin({0, 0});
    overlay->SetAnchorMax({1, 1});
    auto* mask = overlay->gameObject()->AddComponent<engine::Image>();
    mask->SetColor(engine::Color(0, 0, 0, 1));
    auto* manager = overlay->gameObject()->AddComponent<UITutorialManager>();
    manager->tutorialMask = mask;
    // Delay and duration add up to 0.1 s, about 6 frames at 60 per second, so the 12 frames
    // stepped below leave the radius at its final 6.
    manager->hintMaskSettings = {{TutorialHintName::Shield, 6, 0, 0.1f, {8, 4}}};
    engine::RectTransform* shield = MakeRect("Shield", canvas);
    shield->SetSizeDelta({16, 8});
    shield->SetAnchoredPosition({10, 6});
    menus->toggle = shield->gameObject()->AddComponent<engine::Toggle>();
    // The manager hides its overlay when it starts, so that frame has to pass before the hint is
    // shown.
    Step();
    manager->ShowTutorialMask(TutorialHintName::Shield);
    Step(12);
    ASSERT_FLOAT_EQ(manager->currentRadius, 6.0f);

    auto target = std::make_unique<engine::RenderTexture>(64, 64);
    engine::RenderTexture::SetActive(target.get());
    engine::CommandBuffer clear;
    // White makes the dimming measurable: under black at alpha 0.6 it becomes 1 - 0.6 = 0.4.
    clear.ClearRenderTarget(true, true, engine::Color::white);
    engine::Graphics::ExecuteCommandBuffer(clear);
    engine::RenderPipeline::RenderCameras();
    // The texture is released as the active target before it is read, and long before its owner
    // frees it at the end of the test.
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<engine::Color> pixels = testing::OffscreenGl::Read(target.get());
    ASSERT_EQ(pixels.size(), 64u * 64u);
    // The control's centre shows through; a far corner is dimmed to 0.4.
    const engine::Color lit = pixels[(32 + 6) * 64 + 32 + 10];
    // Pixels lie row by row, 64 to a row. The lit sample is row 32 + 6 = 38, column 32 + 10 = 42,
    // index 2474, which is the middle of the screen plus the toggle's offset. This one is row 2,
    // column 2, index 130.
    const engine::Color dim = pixels[2 * 64 + 2];
    EXPECT_GT(lit.r, 0.95f);
    EXPECT_NEAR(dim.r, 0.4f, 0.02f);
    EXPECT_EQ(testing::CompareWithGolden("tests/golden/tutorial_spotlight_64.ppm", pixels, 64, 64), 0);
}

} // namespace
} // namespace vurn
