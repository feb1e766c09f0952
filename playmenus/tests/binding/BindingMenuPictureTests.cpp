// The binding menu and its wizard drawn offscreen in English over a keyboard.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "playmenus/tests/binding/BindingMenuTestSupport.h"
#include "framework/game/StandardGameSystems.h"
#include "text/TranslationSystem.h"
#include "text/TranslationSystemSettings.h"
#include "ui/tests/GoldenImageSupport.h"

namespace vurn::testing {
namespace {

// Swaps the fixture's key-as-text provider for the real translation system, so the pictures show
// authored English, and compares each drawing with a stored one.
class BindingMenuPictureTest : public BindingMenuTest {
protected:
    void SetUp() override {
        BindingMenuTest::SetUp();
        // The base fixture has just installed its key texts as provider; they are taken out before
        // the real services go in.
        engine::ProcessInstance<ITranslationProvider>::Remove(&texts);
        // The path is relative, so the test depends on the directory it is run from.
        std::ifstream file("../assets/tour/settings_b/Translation System Settings.json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto read = engine::ReadAssetJson<TranslationSystemSettings>(text);
        ASSERT_TRUE(read.status.Ok()) << read.status.message;
        settings = std::move(read.value);
        TranslationSystem::InstallServices();
        translations = std::make_unique<TranslationSystem>();
        engine::ProcessInstance<TranslationSystem>::InstallSelf(translations.get());
        TranslationSystem::CurrentLanguage(SupportedLanguage::English);
        translations->Init(settings.get());
        // The start-up may take the machine's language: the pictures are of the English texts.
        TranslationSystem::CurrentLanguage(SupportedLanguage::English);
        TranslationSystem::RaiseGenerationId();
    }
    void TearDown() override {
        engine::ProcessInstance<TranslationSystem>::Remove(translations.get());
        engine::ProcessInstance<ITranslationProvider>::Clear();
        engine::ProcessInstance<ITranslationSystemAdder>::Clear();
        TranslationSystem::CurrentLanguage(SupportedLanguage::Unknown);
        // The base tear-down destroys the menu, so the translation system and its settings are
        // released only after it. The settings go last because Init was given a bare pointer to
        // them.
        BindingMenuTest::TearDown();
        translations.reset();
        settings.reset();
    }
    // Renders the cameras into a texture of its own size and reads that back. The clear to black
    // comes first so that pixels the menu leaves uncovered have a fixed colour.
    std::vector<engine::Color> Draw(int width, int height) {
        auto target = std::make_unique<engine::RenderTexture>(width, height);
        engine::RenderTexture::SetActive(target.get());
        engine::CommandBuffer clear;
        clear.ClearRenderTarget(true, true, engine::Color::black);
        engine::Graphics::ExecuteCommandBuffer(clear);
        engine::RenderPipeline::RenderCameras();
        // The active target is global state and is reset here, before the texture is destroyed at
        // the end of the function.
        engine::RenderTexture::SetActive(nullptr);
        return OffscreenGl::Read(target.get());
    }
    void Check(const std::string& name, int width, int height) {
        const std::vector<engine::Color> pixels = Draw(width, height);
        // A wrong pixel count ends the check before anything is written, so a failed read cannot
        // replace a golden picture. At 216 by 384 there must be 82944 pixels.
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
        const std::string golden = "tests/golden/" + name;
        // With this variable set the golden file is rewritten first, so the comparison below runs
        // against the picture just drawn.
        if (std::getenv("VURN_WRITE_GOLDEN")) WritePpm(golden, pixels, width, height);
        // Written before the comparison, so a picture that fails can still be looked at.
        WritePpm(::testing::TempDir() + name, pixels, width, height);
        EXPECT_EQ(CompareWithGolden(golden, pixels, width, height), 0);
    }

    std::unique_ptr<TranslationSystemSettings> settings;
    std::unique_ptr<TranslationSystem> translations;
};

TEST_F(BindingMenuPictureTest, TheMenuAndTheWizardDrawnOffscreen) {
    OffscreenGl gl;
    // Without an OpenGL context there is nothing to draw with, so the test is skipped, not failed.
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    constexpr int width = 216, height = 384;
    engine::testing::ScriptedTouches screen(width, height);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // 216 / 1080 and 384 / 1920 are both 0.2, so the layout shrinks evenly and keeps its authored
    // proportions.
    scaler->referenceResolution = {1080.0f, 1920.0f};
    KeyboardGameController keyboard;
    // Both wheel directions get a key before the menu opens, so its first picture already has
    // bindings to show.
    keyboard.BeginModifyingMapping();
    keyboard.AddMapping(Set::None, Cmd::ControllerWheelDelta_Right, std::make_shared<KeyboardKey>(engine::KeyCode::D, false));
    keyboard.AddMapping(Set::None, Cmd::ControllerWheelDelta_Left, std::make_shared<KeyboardKey>(engine::KeyCode::A, false));
    keyboard.EndModifyingMapping();
    Connect({&keyboard});
    InteractiveInputBindingMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step(3);
    Check("binding_menu_216x384.ppm", width, height);

    ControlMappingGroup* right = GroupFor(menu, Cmd::ControllerWheelDelta_Right);
    ASSERT_NE(right, nullptr);
    // Started on the group directly, not by a scripted touch, so the picture does not depend on
    // where the button lies.
    right->StartAddInputWizard();
    Step(30);
    Check("binding_wizard_216x384.ppm", width, height);
}

} // namespace
} // namespace vurn::testing
