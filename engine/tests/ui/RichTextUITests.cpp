// Tests of interface rich text: what its canvas renderers draw, its sub-mesh
// children, preferred sizes, and a golden image of Chinese text drawn through
// the CJK fallback.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/ObjectTemplate.h"
#include "engine/render/RenderPipeline.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/tests/ui/UITestSupport.h"
#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RichTextSubMeshUI.h"
#include "engine/ui/RichTextUI.h"

namespace engine::testing {
namespace {

// Drives a RichTextUI through frames and checks the canvas renderers it fills, its sub-mesh
// children and its measured sizes. The fixture gives each test a canvas with one 300 x 100 text in
// the default font at size 20. A test sets properties, calls Step so that the canvas rebuild
// generates the mesh, then reads vertices, textures or text info. Glyphs of a fallback font or a
// sprite sheet go to a child object, which needs a second frame before it draws. The last test
// renders the overlay canvas off screen and compares its pixels with a stored image.
class RichTextUITest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        font = RichTextFontAsset::Default();
        // A skip in SetUp returns at once and keeps the test body from running, so no test sees
        // the null canvas and text that this leaves behind.
        if (!font || !font->face()) GTEST_SKIP() << "no default font (the build copies DejaVu into the streaming assets)";
        canvas = MakeCanvas();
        text = MakeGraphic<RichTextUI>(canvas->transform(), Vector2(300, 100));
        text->SetFontSize(20.0f);
    }
    RichTextSubMeshUI* Child(int i) const {
        auto* t = text->transform()->GetChild(i);
        // Null both when there is no such child and when the child is not a sub-mesh, so callers
        // assert before they dereference.
        return t ? t->gameObject()->GetComponent<RichTextSubMeshUI>() : nullptr;
    }
    RichTextFontAsset* font = nullptr;
    Canvas* canvas = nullptr;
    RichTextUI* text = nullptr;
};

TEST_F(RichTextUITest, TheOwnFontDrawsOnTheTextAndEachFallbackOnAHiddenChild) {
    text->SetText("Hi \u4E2D\u6587");
    text->SetColor(Color::green);
    Step();
    const CanvasRenderer* r = text->canvasRenderer();
    // A visible glyph is one quad of four vertices. H and i make eight; the space adds none, and
    // the two Chinese characters are counted on the child below.
    EXPECT_EQ(r->vertices().size(), 2u * 4u);
    EXPECT_EQ(r->GetTexture(), font->face()->atlas());
    EXPECT_EQ(r->vertices()[0].color, Color32(Color::green));
    // Made during the graphic rebuild, the child shows from the next frame.
    ASSERT_EQ(text->transform()->childCount(), 1);
    RichTextSubMeshUI* child = Child(0);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(HasFlag(child->gameObject()->hideFlags(), HideFlags::DontSave));
    Step();
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_EQ(child->canvasRenderer()->vertices().size(), 2u * 4u);
    // Entry 0 of the material references belongs to the text's own font, so the first fallback is
    // entry 1.
    EXPECT_EQ(child->canvasRenderer()->GetTexture(), text->textInfo().materialReferences[1].texture.Get());
    EXPECT_FALSE(child->raycastTarget());
    // Back to Latin only: the child draws nothing but stays for later.
    text->SetText("Hi");
    Step();
    EXPECT_TRUE(child->canvasRenderer()->vertices().empty());
    EXPECT_EQ(text->subMeshObjectCount(), 1);
    // A disabled text takes its children's drawing with it.
    text->SetText("\u4E2D");
    Step();
    text->SetEnabled(false);
    // Checked without a Step: the child is switched off within SetEnabled itself, not at the next
    // rebuild.
    EXPECT_FALSE(child->enabled());
    text->SetEnabled(true);
    Step();
    EXPECT_EQ(child->canvasRenderer()->vertices().size(), 4u);
}

TEST_F(RichTextUITest, AnUnchangedTextIsNotGeneratedAgain) {
    text->SetText("Level <color=#FFCC00>12</color>");
    Step();
    // Counts are compared with this starting value, so it does not matter how many generations the
    // first frame took.
    const std::uint64_t made = text->generationCount();
    Step(5);
    text->SetText("Level <color=#FFCC00>12</color>");
    Step();
    EXPECT_EQ(text->generationCount(), made);
    text->SetText("Level <color=#FFCC00>13</color>");
    Step();
    // One changed digit costs exactly one generation, made in the frame after SetText.
    EXPECT_EQ(text->generationCount(), made + 1);
}

TEST_F(RichTextUITest, PreferredSizesAreTheUnwrappedWidthAndTheWrappedHeight) {
    text->SetText("one two three four");
    // Asked before any Step: measuring does not wait for the mesh to be generated.
    const float width = text->preferredWidth();
    EXPECT_GT(width, 100.0f);
    // Less than the rect's width of 300, so the text fits on one line and the next height is that
    // of a single line.
    EXPECT_LT(width, 300.0f);
    const float oneLine = text->preferredHeight();
    // The face's line height is per unit of font size, so it is multiplied by the 20 set in SetUp.
    EXPECT_NEAR(oneLine, font->face()->metrics().lineHeight * 20.0f, 1.0f);
    // At 60% of its unwrapped width the text must break once, which doubles the height. The
    // preferred width has to stay as it was, since it ignores wrapping.
    text->rectTransform()->SetSizeDelta(Vector2(width * 0.6f, 100));
    EXPECT_NEAR(text->preferredHeight(), oneLine * 2.0f, 1.0f);
    EXPECT_NEAR(text->preferredWidth(), width, 1e-3f);
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(text->rectTransform()), width, 1e-3f);
    // Measuring leaves the text info alone.
    Step();
    const int lines = text->textInfo().lineCount;
    // The width is measured unwrapped, while the generated text is wrapped; a measurement that
    // wrote to the text info would show in the line count.
    text->preferredWidth();
    EXPECT_EQ(text->textInfo().lineCount, lines);
}

TEST_F(RichTextUITest, ALinkIsFoundUnderAScreenPoint) {
    ScriptedTouches screen(640, 480);
    Step();
    text->SetText("<link=\"rate\">Rate us</link>");
    Step();
    const RichTextCharacterInfo& r = text->textInfo().characterInfo[0];
    // Half way along the first character and 4 units above its baseline, so the point falls within
    // the link's line.
    const Vector3 local((r.bottomLeft.x + r.bottomRight.x) * 0.5f, r.baseLine + 4.0f, 0.0f);
    const Vector3 world = text->transform()->localToWorldMatrix().MultiplyPoint3x4(local);
    // On this overlay canvas world x and y are screen pixels, hence no camera. The result is an
    // index into linkInfo, with -1 for no link.
    EXPECT_EQ(text->FindLinkAtScreenPoint(Vector2(world.x, world.y), nullptr), 0);
    EXPECT_EQ(text->FindLinkAtScreenPoint(Vector2(world.x, world.y - 60.0f), nullptr), -1);
    ASSERT_EQ(text->textInfo().linkCount, 1);
    EXPECT_EQ(text->textInfo().linkInfo[0].linkId, "rate");
}

TEST_F(RichTextUITest, RegisteredSoACopyKeepsItsSettingsAndItsOriginalsChild) {
    const TypeInfo* type = TypeRegistry::Find("engine::RichTextUI");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsA<MaskableGraphic>());
    text->SetText("\u4E2D x");
    text->SetAlignment(TextAlignmentOptions::BottomRight);
    text->SetColor(Color::red);
    Step(2);
    // One Chinese character gives the original one child, which Instantiate then copies along with
    // the text.
    ASSERT_EQ(text->transform()->childCount(), 1);
    GameObject* copy = Instantiate(text->gameObject(), canvas->transform());
    ASSERT_NE(copy, nullptr);
    auto* other = copy->GetComponent<RichTextUI>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->text(), text->text());
    EXPECT_EQ(other->alignment(), TextAlignmentOptions::BottomRight);
    EXPECT_EQ(other->color(), Color::red);
    Step(2);
    // The copied child is taken up, not joined by another.
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(other->subMeshObjectCount(), 1);
    const auto* child = copy->transform()->GetChild(0)->gameObject()->GetComponent<RichTextSubMeshUI>();
    // The copied child must point at the new text; if it still named the original, two texts would
    // share one child.
    EXPECT_EQ(child->owner(), other);
    EXPECT_EQ(child->canvasRenderer()->vertices().size(), 4u);
}

// Points every sprite material of its text at another texture once its mesh is made.
class RebindingText : public RichTextUI {
public:
    // Not owned. Set it before the first Step, because the hook below hands it to the material
    // during generation.
    Texture* rendered = nullptr;

protected:
    void OnPostGenerateMesh() override {
        // Only references that have both a material and a sprite asset are changed, so the font's
        // own entry keeps its atlas.
        for (int i = 0; i < textInfo().materialCount; ++i)
            if (Material* m = textInfo().materialReferences[static_cast<std::size_t>(i)].material.Get();
                m && textInfo().materialReferences[static_cast<std::size_t>(i)].spriteAsset)
                m->SetTexture("_MainTex", rendered);
    }
};

TEST_F(RichTextUITest, ASpriteDrawsTheTextureItsMaterialWasPointedAtAfterGeneration) {
    RichTextSpriteAsset icons("Icons");
    icons.spriteSheet = MakeTexture(32, 32);
    icons.spriteCharacterTable = {{"Disc", Rect(0, 0, 32, 32), Vector2(0, 28), 32.0f, 1.0f}};
    auto* own = MakeGraphic<RebindingText>(canvas->transform(), Vector2(200, 50));
    own->rendered = MakeTexture(8, 8, Color::red);
    own->SetSpriteAsset(&icons);
    own->SetText("a<sprite name=\"Disc\">");
    Step(2);
    ASSERT_EQ(own->subMeshObjectCount(), 1);
    const auto* child = own->transform()->GetChild(0)->gameObject()->GetComponent<RichTextSubMeshUI>();
    // The texture has to be read from the material after the hook has run; taken from the sprite
    // sheet earlier, it would be the 32 x 32 one.
    EXPECT_EQ(child->canvasRenderer()->GetTexture(), own->rendered);
    EXPECT_EQ(child->canvasRenderer()->vertices().size(), 4u);
}

// Renders the overlay canvas into a render texture.
std::vector<Color> RenderOverlay(RenderTexture* target) {
    // The target must be active for both the clear and the draw, and the clear comes first so that
    // nothing but the canvas shows in the pixels read back.
    RenderTexture::SetActive(target);
    CommandBuffer clear;
    clear.ClearRenderTarget(true, true, Color::black);
    Graphics::ExecuteCommandBuffer(clear);
    RenderPipeline::RenderCameras();
    RenderTexture::SetActive(nullptr);
    auto pixels = Graphics::backend()->ReadPixels(target, RectInt(0, 0, target->width(), target->height()));
    return pixels.value;
}

TEST_F(RichTextUITest, ChineseDrawsThroughTheCjkFallbackLikeTheGoldenImage) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    constexpr int kWidth = 128, kHeight = 48;
    ScriptedTouches screen(kWidth, kHeight);
    text->rectTransform()->SetSizeDelta(Vector2(kWidth, kHeight));
    text->SetFontSize(24.0f);
    text->SetAlignment(TextAlignmentOptions::Center);
    text->SetText("\u4F60\u597D Vurn");
    // Two frames, since the child with the Chinese glyphs is made in the first and draws from the
    // second.
    Step(2);
    auto target = std::make_unique<RenderTexture>(kWidth, kHeight);
    const std::vector<Color> pixels = RenderOverlay(target.get());
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
    int w = 0, h = 0;
    const std::vector<Color> golden = ReadGolden("tests/ui/golden/rich_text_chinese_128x48.ppm", w, h);
    // Fatal, because the loop below indexes both images with the same i.
    ASSERT_EQ(golden.size(), pixels.size()) << "golden image missing";
    int wrong = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        Color p = pixels[i];
        // A PPM file stores no alpha, so the rendered alpha is left out of the comparison.
        p.a = 1.0f;
        if (!Near(p, golden[i], 8.0f / 255.0f)) ++wrong;
    }
    // Up to 4 of the 128 x 48 = 6144 pixels may differ by more than 8/255, which leaves room for
    // small differences in rasterising.
    EXPECT_LE(wrong, 4) << "pixels unlike the golden image";
}

} // namespace
} // namespace engine::testing
