// Tests of the game's rich texts: icon sizes and scales, reference counting
// of shown icons, icons without a template, and the right-to-left setter.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Asset.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/RichText.h"
#include "engine/text/RightToLeftText.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "text/icons/CustomRichText.h"
#include "text/icons/CustomRichTextExtensions.h"
#include "text/icons/CustomRichTextUI.h"
#include "text/tests/icons/RenderTextureTestSupport.h"

namespace vurn {
namespace {

using Helper = CustomRichTextHelper;

// The "Objects" sprite asset with a "Disc" that has a template and a
// "Nothing" that has none; texts on a camera-mode canvas of scale 2.
class CustomRichTextTest : public testing::RenderTextureTest {
protected:
    // The order of the table fixes the sprite indices used throughout: Disc is 0 and Nothing is 1.
    // Sprite asset and template are in place before Start, and the canvas follows.
    void SetUp() override {
        RenderTextureTest::SetUp();
        objects = engine::CreateAsset<engine::RichTextSpriteAsset>();
        objects->SetName("Objects");
        objects->spriteCharacterTable.push_back({"Disc", engine::Rect(0, 0, 32, 32), engine::Vector2(0, 28), 32, 1});
        objects->spriteCharacterTable.push_back({"Nothing", engine::Rect(0, 0, 32, 32), engine::Vector2(0, 28), 32, 1});
        SceneObjectsToRenderTexture::SetSpriteAsset(objects.get());
        settings->namedObjects.push_back({"Disc", MakeTemplate("Disc")});
        Start();
        canvas = engine::GameObject::Create("Texts", nullptr, engine::TransformKind::Rect)->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetScaleFactor(2.0f);
    }
    void TearDown() override {
        // The shared sprite asset is held as a plain pointer, so it is cleared first. The asset
        // itself is freed last, after the base teardown, because the texts point at it too.
        SceneObjectsToRenderTexture::SetSpriteAsset(nullptr);
        RenderTextureTest::TearDown();
        objects.reset();
    }
    CustomRichTextUI* MakeText(const std::string& text) {
        auto* go = engine::GameObject::Create("Text", canvas->transform(), engine::TransformKind::Rect);
        auto* ui = go->AddComponent<CustomRichTextUI>();
        ui->SetSpriteAsset(objects.get());
        ui->SetFontSize(20.0f);
        ui->SetText(text);
        return ui;
    }
    // A mesh of three Disc icons of these widths, written straight through the helper.
    static void WriteIcons(Helper& helper, std::initializer_list<float> widths, const engine::RichTextInfo& info) {
        // Follows the order of a real mesh generation: begin, one call per icon, end. The need for
        // each sprite is gathered from the icon calls in between.
        helper.BeforeGenerateMesh();
        int index = 0;
        for (float width : widths) {
            engine::RichTextCharacterInfo c;
            c.spriteAsset = SceneObjectsToRenderTexture::SpriteAsset();
            c.spriteIndex = 0;
            // An icon's width is the distance between its two lower corners. Starting at 100 and
            // not at 0 makes a reading of the right corner alone give a wrong size.
            c.bottomLeft = engine::Vector3(100, 0, 0);
            c.bottomRight = engine::Vector3(100 + width, 0, 0);
            helper.WillWriteSpriteVertices(c, index++);
        }
        helper.AfterGenerateMesh(info);
    }
    ObjectRenderedToTextureHandle* DiscHandle() { return system->GetOrAddUniqueRenderHandleForSpriteIndex(0); }

    std::unique_ptr<engine::RichTextSpriteAsset> objects;
    engine::Canvas* canvas = nullptr;
};

TEST_F(CustomRichTextTest, AnIconAsksForItsWidestUseScaledAndNeverBelow24) {
    CustomRichTextUI* ui = MakeText("");
    EXPECT_FLOAT_EQ(ui->SpriteResolutionScale(), 2.0f);
    // The widest icon sits in the middle, so neither the first nor the last one written can win by
    // its position.
    WriteIcons(ui->Helper(), {10.0f, 12.0f, 11.0f}, ui->textInfo());
    EXPECT_EQ(ui->Helper().PreferredSizeForSprite(0), 30);  // round(2 x 12 x 1.25)
    // Nothing was not part of the mesh, so it asks for no size at all, not even the minimum.
    EXPECT_EQ(ui->Helper().PreferredSizeForSprite(1), 0);
    EXPECT_EQ(Helper::GetSpriteUsage(0).PreferredResolution(), 30);
    // 2 x 4 x 1.25 is 10, which is raised to 24. The drop from 30 also shows that a new mesh
    // replaces the text's earlier need and does not keep the maximum.
    WriteIcons(ui->Helper(), {4.0f}, ui->textInfo());
    EXPECT_EQ(Helper::GetSpriteUsage(0).PreferredResolution(), 24);

    auto* world = engine::GameObject::Create("World")->AddComponent<CustomRichText>();
    // The odd scale of 7 shows that a world text's resolution scale does not follow its transform.
    world->transform()->SetLocalScale(engine::Vector3(7, 7, 7));
    EXPECT_FLOAT_EQ(world->SpriteResolutionScale(), 2.0f);
    // 2 x 20 x 1.25 is 50 for the world text, against 24 for the canvas text, and the shared
    // record reports the larger.
    WriteIcons(world->Helper(), {20.0f}, world->textInfo());
    EXPECT_EQ(Helper::GetSpriteUsage(0).PreferredResolution(), 50) << "the larger of both texts";
}

TEST_F(CustomRichTextTest, AnIconIsRenderedWhileAnyEnabledTextShowsItAndPointsAtItsRectangle) {
    CustomRichTextUI* a = MakeText("A <sprite name=\"Disc\"> B");
    CustomRichTextUI* b = MakeText("<sprite name=\"Disc\">");
    Step();  // the texts generate and register; the icon is packed
    Step();  // and the texts redraw with its rectangle
    ObjectRenderedToTextureHandle* disc = DiscHandle();
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->renderTargets().size(), 1u) << "one usage record stands for every text";
    EXPECT_TRUE(disc->wasRendered);
    EXPECT_EQ(Helper::TextsWithRenderedSprites().size(), 2u);
    // A sprite tag counts as one character, so after "A" and the space the icon is at index 2.
    const auto& icon = a->textInfo().characterInfo[2];
    ASSERT_EQ(icon.spriteAsset, objects.get());
    EXPECT_FLOAT_EQ(icon.uvBottomLeft.x, disc->tightUvs.xMin());
    EXPECT_FLOAT_EQ(icon.uvTopRight.y, disc->tightUvs.yMax());
    EXPECT_GT(icon.uvTopRight.x, icon.uvBottomLeft.x);
    // Equal ids mean the text was drawn with the current packing, so its coordinates are not left
    // over from an older one.
    EXPECT_EQ(a->Helper().lastGeneratedWithRenderTextureGenerationId,
              SceneObjectsToRenderTexture::PackingGenerationId());
    EXPECT_EQ(objects->drawTexture(), SceneObjectsToRenderTexture::renderTexture());

    // The two texts leave in different ways, one by disabling the component and the other by
    // deactivating its object, and both must give up their use of the icon.
    a->SetEnabled(false);
    Step();
    EXPECT_TRUE(disc->wasRendered) << "the other text still shows it";
    // Read while the icon is still packed, so the step after the last text leaves can be shown to
    // repack exactly once.
    const int generation = SceneObjectsToRenderTexture::PackingGenerationId();
    b->gameObject()->SetActive(false);
    // The usage is withdrawn at once, without a frame; the rendered flag follows in the next step.
    EXPECT_TRUE(disc->renderTargets().empty());
    EXPECT_TRUE(Helper::TextsWithRenderedSprites().empty());
    Step();
    EXPECT_FALSE(disc->wasRendered);
    EXPECT_EQ(SceneObjectsToRenderTexture::PackingGenerationId(), generation + 1);
}

TEST_F(CustomRichTextTest, AnIconWithoutTemplateDrawsEmptyCoordinatesAndLeavesTheRestAlone) {
    CustomRichTextUI* text = MakeText("<sprite name=\"Nothing\">A<sprite name=\"Disc\">");
    Step();
    Step();
    const auto& info = text->textInfo();
    // The two tags and the letter A make three characters, so an icon without a template keeps its
    // place in the text.
    ASSERT_EQ(info.characterCount, 3);
    const auto& nothing = info.characterInfo[0];
    EXPECT_EQ(nothing.uvBottomLeft, engine::Vector2(0, 0));
    EXPECT_EQ(nothing.uvTopRight, engine::Vector2(0, 0));
    EXPECT_TRUE(info.characterInfo[1].isVisible);
    EXPECT_GT(info.characterInfo[2].uvTopRight.x, 0.0f);
    // Of the two icons shown, the one with a template is alone in getting a handle.
    EXPECT_EQ(system->handleCount(), 1);
}

TEST_F(CustomRichTextTest, ArabicTextIsJoinedReversedAndFlaggedUntilALatinTextClearsTheFlag) {
    CustomRichTextUI* text = MakeText("");
    CustomRichTextExtensions::SetTextWithOptionalRTLFix(*text, "سلام 12");
    EXPECT_TRUE(text->isRightToLeftText());
    // Joined into presentation forms (U+FExx), digits kept, in reversed reading order.
    std::string shaped;
    // The expected string comes from the same joining step, so the test checks the reversal and
    // the flag without spelling out joined letters.
    engine::RightToLeftText().Fix("سلام 12", shaped);
    std::u32string codePoints, reversed;
    // Next moves the index forward itself, hence the empty loop step. Decoding to code points
    // matters because reversing UTF-8 bytes would tear the Arabic letters apart.
    for (std::size_t i = 0; i < shaped.size();) codePoints.push_back(engine::utf8::Next(shaped, i));
    for (std::size_t i = 0; i < text->text().size();) reversed.push_back(engine::utf8::Next(text->text(), i));
    EXPECT_EQ(std::u32string(codePoints.rbegin(), codePoints.rend()), reversed);
    // The whole string is reversed, yet the number still reads "12" and not "21", so the joining
    // step must already have turned the digits round.
    EXPECT_NE(text->text().find("12"), std::string::npos);
    // The last code point is the first letter of the input. Joined forms lie at U+FE70 and above,
    // while a plain Arabic letter would be in the U+06xx range and fail here.
    EXPECT_GE(reversed.back(), U'\uFE70');

    // Reusing the same text shows that the flag is reset and not just left at its default.
    CustomRichTextExtensions::SetTextWithOptionalRTLFix(*text, "Hello");
    EXPECT_FALSE(text->isRightToLeftText());
    EXPECT_EQ(text->text(), "Hello");
}

} // namespace
} // namespace vurn
