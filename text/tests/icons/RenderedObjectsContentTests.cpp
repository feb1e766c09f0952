// Tests of the authored icon objects: the settings template and the "Objects"
// sprite asset agree, and golden images (offscreen OpenGL) of a line of text
// with an inline icon, in English and in Simplified Chinese.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/tests/render/RenderTestSupport.h"
#include "engine/text/RichText.h"
#include "engine/text/RichTextMesh.h"
#include "engine/ui/Canvas.h"
#include "text/TranslationSystem.h"
#include "text/TranslationSystemSettings.h"
#include "text/components/TranslatedRichTextUI.h"
#include "text/icons/CustomRichTextUI.h"
#include "text/icons/SceneObjectsToRenderTexture.h"
#include "text/tests/TranslationTestSupport.h"

namespace vurn {
namespace {


// Returns null after recording a failure, so the caller has to check the result. EXPECT is used
// because the ASSERT macros return without a value and do not compile in a function that returns
// one. The path is relative to the working directory, and a file that cannot be opened leaves the
// text empty for the reader to judge.
std::unique_ptr<engine::ObjectTemplate> ReadSettingsTemplate() {
    std::ifstream in("../assets/tour/settings_b/Scene Objects To Render Texture Settings.json");
    std::stringstream text;
    text << in.rdbuf();
    auto read = engine::ReadAssetJson<engine::ObjectTemplate>(text.str());
    EXPECT_TRUE(read.Ok()) << read.status.message;
    return read.Ok() ? std::move(read.value) : nullptr;
}

// Leaves the system constructed but not initialised, so that each test can first make the canvas
// and then call Init.
class RenderedObjectsContentTest : public engine::testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        settingsTemplate = ReadSettingsTemplate();
        ASSERT_NE(settingsTemplate, nullptr);
        // Points into the tree owned by settingsTemplate and is valid only as long as that tree.
        settings = settingsTemplate->Root()->GetComponent<SceneObjectsToRenderTextureSettings>();
        ASSERT_NE(settings, nullptr);
        objects = SceneObjectsToRenderTexture::SpriteAsset();
        ASSERT_NE(objects, nullptr) << "the built-in Objects sprite asset";
        system = std::make_unique<SceneObjectsToRenderTexture>();
    }
    void TearDown() override {
        // Init received the raw settings pointer, so the system is dropped before the template
        // that owns the settings.
        system.reset();
        settingsTemplate.reset();
        RenderTest::TearDown();
    }

    std::unique_ptr<engine::ObjectTemplate> settingsTemplate;
    SceneObjectsToRenderTextureSettings* settings = nullptr;
    engine::RichTextSpriteAsset* objects = nullptr;
    std::unique_ptr<SceneObjectsToRenderTexture> system;
};

TEST_F(RenderedObjectsContentTest, TheNamedObjectsAreTheSpriteCharactersAndRenderOnTheirLayer) {
    // A fatal check, because the loop indexes both tables with one counter. Entries are paired by
    // position, so the same names in a different order fail as well.
    ASSERT_EQ(settings->namedObjects.size(), objects->spriteCharacterTable.size());
    for (std::size_t i = 0; i < settings->namedObjects.size(); ++i) {
        EXPECT_EQ(settings->namedObjects[i].name, objects->spriteCharacterTable[i].name);
        ASSERT_NE(settings->namedObjects[i].sceneObject.Get(), nullptr) << settings->namedObjects[i].name;
    }
    // A canvas makes the per-frame notice run.
    engine::GameObject::Create("Canvas", nullptr, engine::TransformKind::Rect)->AddComponent<engine::Canvas>();
    system->Init(settings);
    engine::Camera* camera = system->RenderCam.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    const int layer = engine::LayerMask::NameToLayer("RenderTexture");
    // The layer is used as a shift count below, and shifting by a negative number is undefined.
    ASSERT_GE(layer, 0);
    // Equality demands that this is the only bit set: layer 5, for example, would need a mask of
    // exactly 32.
    EXPECT_EQ(camera->cullingMask, 1 << layer);
    auto* disc = system->GetOrAddUniqueRenderHandleForSpriteIndex(objects->FindSprite("Disc"));
    ASSERT_NE(disc, nullptr);
    // The copy has to sit on the one layer in the camera's mask, or the camera would pass over it.
    EXPECT_EQ(disc->ObjectBeingRendered.Get()->layer(), layer);
    EXPECT_NE(disc->ObjectBeingRendered.Get()->GetComponent<engine::RichTextMesh>(), nullptr);
}

// The golden images: a line with the Disc icon, through the translated text.
class InlineIconGoldenTest : public RenderedObjectsContentTest {
protected:
    // One size serves the screen, the text box, the target and the golden files. Changing it means
    // writing both golden images again, as the pixel counts must match.
    static constexpr int kWidth = 160, kHeight = 48;

    void SetUp() override {
        RenderedObjectsContentTest::SetUp();
        TranslationSystem::InstallServices();
        translationSettings = engine::CreateAsset<TranslationSystemSettings>();
        translationSettings->languageSettings = std::make_shared<LanguageSettings>();
        (void)translationSettings->languageSettings->EnsureEveryLanguageInOrder();
        // One entry holds both languages. The sprite tag is the same in each, so the two images
        // differ in the words around the icon and not in the icon asked for.
        translationSettings->translations = {
            testing::MakeTable({{"DiscLine", "Disc <sprite name=\"Disc\"> 12", "光盘 <sprite name=\"Disc\"> 12"}})};
        translations = std::make_unique<TranslationSystem>();
        translations->Init(translationSettings.get());
    }
    void TearDown() override {
        // The translation system was initialised with a raw pointer to the settings, so it is
        // released before them.
        translations.reset();
        translationSettings.reset();
        RenderedObjectsContentTest::TearDown();
    }
    // Draws the line in `language` and compares it with the golden image at `path`.
    void ExpectGolden(SupportedLanguage language, const std::string& path) {
        // The skip returns from this helper only. That is enough while the callers do nothing
        // after the call.
        if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
        TranslationSystem::CurrentLanguage(language);
        engine::testing::ScriptedTouches screen(kWidth, kHeight);
        auto* canvas =
            engine::GameObject::Create("Canvas", nullptr, engine::TransformKind::Rect)->AddComponent<engine::Canvas>();
        system->Init(settings);
        auto* go = engine::GameObject::Create("Line", canvas->transform(), engine::TransformKind::Rect);
        auto* text = go->AddComponent<CustomRichTextUI>();
        text->rectTransform()->SetSizeDelta(engine::Vector2(kWidth, kHeight));
        text->SetFontSize(24.0f);
        text->SetAlignment(engine::TextAlignmentOptions::Center);
        text->SetSpriteAsset(objects);
        go->AddComponent<TranslatedRichTextUI>()->translation = TranslationReference("DiscLine", false);
        Step(3);  // generate and register, pack and redraw, draw
        ASSERT_NE(SceneObjectsToRenderTexture::renderTexture(), nullptr);

        auto target = std::make_unique<engine::RenderTexture>(kWidth, kHeight);
        // The clear is executed while this target is active, so it lands here. Black gives the
        // pixels that the text does not cover a known value.
        engine::RenderTexture::SetActive(target.get());
        engine::CommandBuffer clear;
        clear.ClearRenderTarget(true, true, engine::Color::black);
        engine::Graphics::ExecuteCommandBuffer(clear);
        engine::RenderPipeline::RenderCameras();
        engine::RenderTexture::SetActive(nullptr);
        const std::vector<engine::Color> pixels = Read(target.get());
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
        // Writing comes before reading, so a run with the variable set compares the picture with
        // the file it has just written. Only the presence of the variable counts, not its value.
        if (std::getenv("VURN_WRITE_GOLDEN")) WriteGolden(path, pixels);
        int w = 0, h = 0;
        const std::vector<engine::Color> golden = engine::testing::ReadGolden(path, w, h);
        // Fatal because the loop below indexes the golden image with the positions of the drawn
        // one.
        ASSERT_EQ(golden.size(), pixels.size()) << "golden image missing: " << path;
        int wrong = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            engine::Color p = pixels[i];
            // The file format stores red, green and blue only, so the drawn alpha is replaced by 1
            // before the comparison.
            p.a = 1.0f;
            // The tolerance is eight steps of an 8-bit channel, about 0.031. Rounding a colour to
            // a byte costs at most half a step, which is well inside it.
            if (!engine::testing::Near(p, golden[i], 8.0f / 255.0f)) ++wrong;
        }
        // Four of the 160 x 48 = 7680 pixels may differ by more than the tolerance before the test
        // fails.
        EXPECT_LE(wrong, 4) << "pixels unlike the golden image " << path;
    }
    static void WriteGolden(const std::string& path, const std::vector<engine::Color>& pixels) {
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
        // PPM stores the top row first, so the rows go out from last to first. At height 48 the
        // first one written is row 47, starting at index 47 x 160 = 7520. The comparison by index
        // relies on ReadGolden turning the rows back.
        for (int row = kHeight - 1; row >= 0; --row)
            for (int x = 0; x < kWidth; ++x) {
                const engine::Color& c = pixels[static_cast<std::size_t>(row * kWidth + x)];
                for (float v : {c.r, c.g, c.b}) out.put(static_cast<char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
            }
    }

    std::unique_ptr<TranslationSystemSettings> translationSettings;
    std::unique_ptr<TranslationSystem> translations;
};

TEST_F(InlineIconGoldenTest, AnEnglishLineWithTheDiscIconLooksLikeTheGoldenImage) {
    ExpectGolden(SupportedLanguage::English, "tests/icons/golden/inline_icon_english_160x48.ppm");
}

TEST_F(InlineIconGoldenTest, TheSameLineInSimplifiedChineseLooksLikeTheGoldenImage) {
    ExpectGolden(SupportedLanguage::ChineseSimplified, "tests/icons/golden/inline_icon_chinese_160x48.ppm");
}

} // namespace
} // namespace vurn
